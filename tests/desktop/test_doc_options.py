"""The option lists of --help, the manual page and the README are the same: every form of
every option (the screensaver hacks' one-dash forms too) with the same value name, and the
numbers that --help gives an option (its range, its default) stated for it in both documents.
Both documents give the user's one screensaver step word for word as the daemon test takes it."""
# usage: test_doc_options.py NOVALIK SOURCE_DIR MANUAL (the page as the build writes it)
import ast
import os
import re
import subprocess
import sys

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print(f"FAIL: {message}", file=sys.stderr)


def numbers(text):
    return set(re.findall(r"(?<![\w.])\d+(?![\w.]*\w)", text))


def from_help(novalik):
    """{form: (value name, text)} from --help: one entry a line "  --name VALUE  text", and the
    one-dash forms listed after "work too:", each with its double-dash twin's text."""
    usage = subprocess.run([novalik, "--help"], capture_output=True, text=True, check=True).stdout
    options = {}
    for m in re.finditer(r"^  (--[a-z-]+)(?: ([A-Z]+))?((?:.*\n)(?: {19}.*\n)*)", usage, re.M):
        options[m.group(1)] = (m.group(2) or "", " ".join(m.group(3).split()))
    hacks = re.search(r"work too: (.*?)\.\n", usage, re.S)
    for form in re.split(r", | and ", " ".join(hacks.group(1).split())) if hacks else []:
        name, _, value = form.partition(" ")
        options[name] = (value, options.get("-" + name, ("", ""))[1])
    return options


def from_manual(manual):
    """{form: (value name, text)} from the OPTIONS section: the line after each .TP names the
    forms (".BI \\-\\-scale " N"", ".BR \\-\\-fps ", " \\-fps"), the lines up to the next .TP
    are its text."""
    with open(manual) as f:
        page = f.read().replace("\\-", "-")
    section = re.search(r"^\.SH OPTIONS\n(.*?)^\.SH ", page, re.M | re.S).group(1)
    options = {}
    for entry in section.split(".TP\n")[1:]:
        tag, _, text = entry.partition("\n")
        words = re.findall(r'"[^"]*"|\S+', tag)[1:]
        forms = " ".join(w.strip('"') for w in words).replace(",", " ").split()
        value = ""
        for i, word in enumerate(forms):
            if word.startswith("-"):
                value = forms[i + 1] if i + 1 < len(forms) and not forms[i + 1].startswith("-") else ""
                options[word] = (value, text)
    return options


def from_readme(source):
    """{form: (value name, text)} from the README's table of options: `--scale N` in the first
    column, several forms separated by commas."""
    with open(f"{source}/README.md") as f:
        readme = f.read()
    table = re.search(r"^### Options\n(.*?)^#", readme, re.M | re.S).group(1)
    options = {}
    for row in re.findall(r"^\| (`-.*?) \| (.*) \|$", table, re.M):
        for form in re.findall(r"`(-[a-z-]+)(?: ([A-Z]+))?`", row[0]):
            options[form[0]] = (form[1], row[1])
    return options


def user_step():
    """USER_STEP of the daemon test, read without running it (it needs an X server)."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "test_xscreensaver.py")) as f:
        tree = ast.parse(f.read())
    for node in tree.body:
        if isinstance(node, ast.Assign) and getattr(node.targets[0], "id", "") == "USER_STEP":
            return ast.literal_eval(node.value)
    raise AssertionError("test_xscreensaver.py has no USER_STEP")


def test(novalik, source, manual_page):
    step = user_step().rstrip("\n")
    with open(f"{source}/README.md") as f:
        check(step in f.read().splitlines(), f"the README does not give the step {step!r} on a line of its own")
    with open(manual_page) as f:
        manual = f.read().replace("\\-", "-").replace("\\e", "\\")
    check(step in manual.splitlines(), f"the manual does not give the step {step!r} on a line of its own")

    listed = from_help(novalik)
    check(len(listed) >= 14, f"only {len(listed)} options read from --help")
    for document, options in (("the manual page", from_manual(manual_page)), ("the README", from_readme(source))):
        for name, (value, _) in sorted(listed.items()):
            check(name in options, f"{document} has no entry for {name}")
            if name in options:
                check(options[name][0] == value,
                      f"{document} gives {name} the value {options[name][0]!r}, --help {value!r}")
        for name in sorted(set(options) - set(listed)):
            check(False, f"{document} has {name}, which --help does not list")
        for name, (_, text) in sorted(listed.items()):
            missing = numbers(text) - numbers(options.get(name, ("", ""))[1])
            check(not missing, f"{document} does not state {sorted(missing)} for {name} as --help does: {text}")


test(sys.argv[1], sys.argv[2], sys.argv[3])
if failures:
    sys.exit(1)
print("ok: --help, the manual page and the README list the same options")
