"""The manual's translations: each po/man/CODE.po is current with the manual the build makes and
translates all of it, and the page po4a made from it renders through man without a warning, with
no paragraph left in English and the install's own paths where the catalogue holds tokens.
usage: test_manual_translations.py SOURCE_DIR BUILD_DIR"""
import glob
import os
import re
import subprocess
import sys
import tempfile

source, build = sys.argv[1:3]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def msgids(po):
    """The texts of a catalogue, header left out."""
    out = subprocess.run(["msgcat", "--no-wrap", "--no-location", "--sort-output", po], capture_output=True,
                         text=True, check=True).stdout
    return set(re.findall(r'^msgid ((?:".*"\n)+)', out + "\n", re.M)) - {'""\n'}


# The languages groff has hyphenation patterns for, as the build gives them to a translation.
PATTERNS = {"cs": "hyphen.cs", "de": "hyphen.den", "fr": "hyphen.fr", "sv": "hyphen.sv"}


def allowed_breaks(words, code):
    """Where groff's patterns for `code` let each word break: a set of (word, offset) pairs. On a
    line as narrow as can be, groff breaks at every point its patterns allow, one piece a line."""
    document = f".hla {code}\n.hpf {PATTERNS[code]}\n.hy 1\n.ll 1u\n" + "".join(f"{w}\n.sp\n" for w in words)
    out = subprocess.run(["groff", "-k", "-Tutf8", "-P-c"], input=document, capture_output=True, text=True).stdout
    breaks = set()
    for block in re.split(r"\n\s*\n", out):
        pieces = [line.strip() for line in block.splitlines() if line.strip()]
        word, offset = "".join(p.rstrip("\u2010") for p in pieces), 0
        for piece in pieces[:-1]:
            offset += len(piece.rstrip("\u2010"))
            breaks.add((word, offset))
    return breaks


def hyphenated(rendered):
    """The words man broke at a line's end with a hyphen, as (word, offset) pairs."""
    found = []
    lines = rendered.splitlines()
    for line, after in zip(lines, lines[1:]):
        head, tail = re.search(r"(\w+)\u2010$", line), re.match(r"\s*(\w+)", after)
        if head and tail:
            found.append((head.group(1) + tail.group(1), len(head.group(1))))
    return found


def paragraphs(page):
    man = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                         env=dict(os.environ, MANWIDTH="80", MANPAGER="cat", PAGER="cat"))
    check(man.returncode == 0 and man.stderr == "", f"man -l {page}: {man.stderr}")
    # Joined again where man broke lines or hyphenated a word, so wrapping does not hide a paragraph.
    text = re.sub(r"\u2010\n\s*", "", man.stdout)
    return man.stdout, {" ".join(p.split()) for p in re.split(r"\n\s*\n", text)}


master = os.path.join(build, "man", "novalik.6.master")
with tempfile.TemporaryDirectory() as tmp:
    fresh = os.path.join(tmp, "novalik.6.pot")
    subprocess.run(["po4a-updatepo", "--format", "man", "--master", master, "--master-charset", "UTF-8", "--po", fresh],
                   capture_output=True, check=True)
    template = msgids(fresh)
check(template == msgids(os.path.join(source, "po/man/novalik.6.pot")),
      "po/man/novalik.6.pot is not current with the manual; run scripts/update_po.sh")

english, english_paragraphs = paragraphs(os.path.join(build, "novalik.6"))
catalogues = sorted(glob.glob(os.path.join(source, "po/man/*.po")))
check(catalogues, "no catalogue in po/man")
for po in catalogues:
    code = os.path.basename(po)[:-3]
    stats = subprocess.run(["msgfmt", "--check", "--statistics", "-o", "/dev/null", po], capture_output=True, text=True)
    check(stats.returncode == 0 and re.fullmatch(r"\d+ translated messages?\.\n", stats.stderr),
          f"{po}: {stats.stderr.strip()}")
    check(msgids(po) == template, f"{po} does not hold exactly the manual's texts; run scripts/update_po.sh")
    page = os.path.join(build, "man", code, "novalik.6")
    if not os.path.exists(page):
        check(False, f"the build made no {page}")
        continue
    with open(page, encoding="utf-8") as f:
        source_text = f.read()
    check(not re.search(r"@[A-Z]+@", source_text), f"{page} keeps a token: {re.findall(r'@[A-Z]+@', source_text)}")
    for path in ("bin/novalik", "xscreensaver/config/novalik.xml", "novalik/novalik-sdl"):
        check(re.search(r"^\\fI/\S*" + re.escape(path.replace("-", "\\-") + "\\fP") + "$", source_text, re.M),
              f"{page} names no installed {path}")
    rendered, own = paragraphs(page)
    # A paragraph of prose that reads as the English one was left untranslated; option names,
    # commands and examples are the same in every language and are too short to count, and a
    # line of a file to write is what it is.
    left = sorted(p for p in own & english_paragraphs if len(p.split()) >= 5 and not p.startswith("programs:"))
    check(not left, f"{page} has English paragraphs: {left}")
    check(rendered.splitlines()[0] != english.splitlines()[0], f"{page}'s header is the English one")
    # A word broken at the end of a line breaks where its own language allows, not at English
    # syllables ("dez-imal" for "de-zi-mal").
    if code in PATTERNS:
        broken = hyphenated(rendered)
        allowed = allowed_breaks(sorted({w for w, _ in broken}), code)
        wrong = [w[:at] + "-" + w[at:] for w, at in broken if (w, at) not in allowed]
        check(broken and not wrong, f"{page} breaks words against its language's rules: {wrong}")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
