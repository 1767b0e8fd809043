"""`cmake --install` into a temporary DESTDIR: exactly the desktop files, each valid (the store
metadata too, naming no address that the build was not given), the screensaver where
xscreensaver looks for it, and a manual page that renders cleanly and has a line for every
option that --help lists."""
# usage: test_install.py BUILD_DIR
import datetime
import email.utils
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.dom.minidom


APP_ID = "nl.novalik.novalik"  # the desktop entry's name and the metadata's id


class Failure(AssertionError):
    pass


failures = []


# The icon theme's usual sizes, every one drawn by the program.
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def check(condition, message):
    if not condition:
        failures.append(message)
        print(f"FAIL: {message}", file=sys.stderr)


def manual_languages(build):
    """The languages of po/LINGUAS that the manual has a catalogue for, its own English aside."""
    source = cached(build, "CMAKE_HOME_DIRECTORY")
    with open(os.path.join(source, "po/LINGUAS")) as f:
        codes = [code for line in f if not line.startswith("#") for code in line.split()]
    return [c for c in codes if c != "en" and os.path.exists(os.path.join(source, "po/man", c + ".po"))]


def cached(build, name):
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        for line in f:
            if line.startswith(name + ":"):
                return line.split("=", 1)[1].strip()
    raise Failure(f"no {name} in the cache")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def help_options(novalik):
    """Option and argument name of each line of --help that starts an option."""
    usage = subprocess.run([novalik, "--help"], capture_output=True, text=True, check=True).stdout
    return [(m.group(1), m.group(2)) for m in re.finditer(r"^  (--[a-z-]+)(?: ([A-Z]+))?", usage, re.M)]


def test(build):
    displays = subprocess.run([os.path.join(build, "novalik-replay"), "--list-displays"], capture_output=True,
                              text=True, check=True).stdout.splitlines()
    check(len(displays) > 0, "novalik-replay --list-displays lists no display")
    # As after a build of some targets only (scripts/run.sh builds two): the install makes them.
    for size in (48, 128):
        icon = os.path.join(build, "icons", f"novalik-{size}.png")
        if os.path.exists(icon):
            os.remove(icon)
    destdir = tempfile.mkdtemp(prefix="novalik-install-")
    try:
        env = dict(os.environ, DESTDIR=destdir)
        done = subprocess.run(["cmake", "--install", build], env=env, capture_output=True, text=True)
        check(done.returncode == 0, f"cmake --install failed: {done.stderr}")
        root = destdir + cached(build, "CMAKE_INSTALL_PREFIX")
        installed = sorted(os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(destdir) for f in fs)
        want = sorted(["bin/novalik", f"share/applications/{APP_ID}.desktop", f"share/metainfo/{APP_ID}.metainfo.xml",
                       "share/doc/novalik/copyright",
                       *(f"share/icons/hicolor/{size}x{size}/apps/novalik.png" for size in ICON_SIZES),
                       "share/man/man6/novalik.6", *(f"share/man/{code}/man6/novalik.6" for code in manual_languages(build)),
                       "share/xscreensaver/config/novalik.xml",
                       "libexec/xscreensaver/novalik", "libexec/novalik/novalik-sdl"])
        check(installed == want, f"installed {installed}, want {want}")
        if failures:
            return

        novalik = os.path.join(root, "bin/novalik")
        # The daemon's hack directory holds a link to the program, relative so it holds in any root.
        hack = os.path.join(root, "libexec/xscreensaver/novalik")
        check(os.path.islink(hack) and not os.path.isabs(os.readlink(hack)) and
              os.path.realpath(hack) == os.path.realpath(novalik), f"{hack} is no relative link to bin/novalik")
        version = subprocess.run([novalik, "--version"], capture_output=True, text=True)
        check(version.returncode == 0 and version.stdout.startswith("novalik "), "the installed program runs")

        entry = os.path.join(root, f"share/applications/{APP_ID}.desktop")
        done = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        check(done.returncode == 0 and not done.stdout.strip(), f"desktop-file-validate: {done.stdout}{done.stderr}")
        with open(entry) as f:
            text = f.read()
        for line in ["Name=NOVALIK", "Exec=novalik", "Icon=novalik", "Categories=Game;Amusement;"]:
            check(line in text.splitlines(), f"desktop entry lacks {line}")
        check(re.search(r"^Comment=.+", text, re.M) and re.search(r"^Comment\[nl\]=.+", text, re.M),
              "desktop entry lacks an English and a Dutch comment")

        for size in ICON_SIZES:
            icon = os.path.join(root, f"share/icons/hicolor/{size}x{size}/apps/novalik.png")
            check(png_size(icon) == (size, size), f"icon {icon} is {png_size(icon)}")

        metainfo = os.path.join(root, f"share/metainfo/{APP_ID}.metainfo.xml")
        done = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo],
                              capture_output=True, text=True)
        check(done.returncode == 0 and "Validation was successful." in done.stdout and
              not re.search(r"^[EWIP]: ", done.stdout, re.M), f"appstreamcli validate: {done.stdout}{done.stderr}")
        component = xml.dom.minidom.parse(metainfo)
        text_of = {tag: [e.firstChild.data.strip() for e in component.getElementsByTagName(tag) if e.firstChild]
                   for tag in ("id", "launchable", "release", "image", "url", "project_license", "control")}
        check(text_of["project_license"] == ["MIT"], f"metainfo licence {text_of['project_license']}")
        check(text_of["control"] == ["keyboard", "pointing"], f"metainfo controls {text_of['control']}")
        # Addresses only from the build's settings: none when no home page or screenshot base is given.
        homepage = cached(build, "NOVALIK_HOMEPAGE")
        shots = cached(build, "NOVALIK_SCREENSHOT_BASE") or (homepage + "docs/" if homepage else "")
        check(text_of["url"] == ([homepage] if homepage else []), f"metainfo URLs {text_of['url']}, home page "
              f"setting \"{homepage}\"")
        check(all(url.startswith(shots) for url in text_of["image"]) and bool(text_of["image"]) == bool(shots),
              f"screenshots {text_of['image']}, base \"{shots}\"")
        check(text_of["id"] == [APP_ID] and text_of["launchable"] == [f"{APP_ID}.desktop"],
              f"metainfo id {text_of['id']} and launchable {text_of['launchable']}")
        releases = component.getElementsByTagName("release")
        check(len(releases) == 1 and releases[0].getAttribute("version") == version.stdout.split()[1].strip()
              and re.fullmatch(r"\d{4}-\d{2}-\d{2}", releases[0].getAttribute("date")),
              "metainfo has one release, of the program's version, with its date")
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
        for url in text_of["image"]:
            check(os.path.exists(os.path.join(source, "docs", os.path.basename(url))), f"no docs/ picture for {url}")

        saver = xml.dom.minidom.parse(os.path.join(root, "share/xscreensaver/config/novalik.xml"))
        args = [e.getAttribute("arg") for tag in ("command", "number") for e in saver.getElementsByTagName(tag)]
        # The program's, then each display's start settings, named after their display.
        names = [line.split("\t")[0] for line in displays]
        check(args[:3] == ["--root", "--cycle %", "--speed %"]
              and all(re.fullmatch(r"--(" + "|".join(names) + r")-[a-z]+ %", a) for a in args[3:]),
              f"screensaver entry arguments {args}")
        # Every slider's ends and default are values the program takes.
        for slider in saver.getElementsByTagName("number"):
            for end in ("low", "high", "default"):
                value = slider.getAttribute(end)
                # A slider at its default passes nothing: a default outside the range stands for no option.
                if value == "0" and slider.getAttribute("default") == "0":
                    continue
                option = slider.getAttribute("arg").replace("%", value).split()
                done = subprocess.run([novalik, "--root", *option, "--scale", "0"], capture_output=True, text=True)
                check(done.returncode == 2 and "--scale" in done.stderr, f"{option} is refused: {done.stderr}")
        # A box for each display, ticked by default, and one for the order; each a real option.
        switches = {e.getAttribute("id"): (e.getAttribute("arg-set"), e.getAttribute("arg-unset"))
                    for e in saver.getElementsByTagName("boolean")}
        starts = {k: v for k, v in switches.items() if re.fullmatch(r"(" + "|".join(names) + r")-[a-z]+", k)}
        check(all(v == ("--" + k, "") for k, v in starts.items())
              and {k: v for k, v in switches.items() if k not in starts}
              == dict({"shuffle": ("--shuffle", ""), "fps": ("--fps", "")}, **{n: ("", f"--without {n}") for n in names}),
              f"screensaver entry switches {switches}")
        for extra in (["--shuffle", "--fps"], ["--without", "rotatie", "--without", "cockpit"], list(
                v[0] for v in starts.values())):
            done = subprocess.run([novalik, "--screensaver", "--cycle", "1", *extra, "--scale", "0"],
                                  capture_output=True, text=True)
            check(done.returncode == 2 and "--scale" in done.stderr and "--without" not in done.stderr
                  and "--shuffle" not in done.stderr and "--fps" not in done.stderr,
                  f"{extra} is not taken as it is: {done.stderr}")

        page = os.path.join(root, "share/man/man6/novalik.6")
        # -k: through preconv, as man reads the page, whose coding line says UTF-8.
        groff = subprocess.run(["groff", "-k", "-ww", "-man", "-Tutf8", "-z", page], capture_output=True, text=True)
        check(groff.returncode == 0 and groff.stderr == "", f"groff -ww: {groff.stderr}")
        man = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                             env=dict(os.environ, MANWIDTH="80", MANPAGER="cat", PAGER="cat"))
        check(man.returncode == 0 and man.stderr == "", f"man -l: {man.stderr}")
        rendered = man.stdout

        sections = re.split(r"^(?=[A-Z][A-Z ]+$)", rendered, flags=re.M)
        by_name = {s.splitlines()[0]: s for s in sections if s.strip()}
        for heading in ["OPTIONS", "KEYS", "SCREENSAVER", "ENVIRONMENT", "EXIT STATUS", "FILES"]:
            check(heading in by_name, f"the manual page has no {heading} section")
        # The replay tool is not installed, so the installed manual does not describe it.
        check(not re.search(r"novalik.replay", rendered), "the manual page describes novalik-replay, which is not installed")
        prefix = cached(build, "CMAKE_INSTALL_PREFIX")
        for path in ("bin/novalik", "share/xscreensaver/config/novalik.xml", "libexec/xscreensaver/novalik",
                     "libexec/novalik/novalik-sdl"):
            check(re.search(r"^ {7}" + re.escape(os.path.join(prefix, path)) + "$", by_name.get("FILES", ""), re.M),
                  f"the manual's FILES do not name {os.path.join(prefix, path)}")
        # What whatis and apropos show: the NAME line as the index reads it, without groff.
        whatis = subprocess.run(["lexgrog", page], capture_output=True, text=True)
        check(whatis.stdout.strip().endswith('"novalik - animated star fields in a 640\u00d7480, 16-colour screen"'),
              f"the whatis line reads {whatis.stdout.strip()}")
        with open(page, encoding="utf-8") as f:
            header = next(line for line in f if line.startswith(".TH "))
        # The release's date: SOURCE_DATE_EPOCH's where it is set, else that of the changelog's latest entry.
        if "SOURCE_DATE_EPOCH" in os.environ:
            released = datetime.datetime.fromtimestamp(int(os.environ["SOURCE_DATE_EPOCH"]), datetime.timezone.utc)
        else:
            with open(os.path.join(cached(build, "CMAKE_HOME_DIRECTORY"), "debian", "changelog")) as f:
                trailer = next(line for line in f if line.startswith(" -- "))
            released = email.utils.parsedate_to_datetime(trailer.split("  ")[-1].strip())
        want_header = f'.TH NOVALIK 6 "{released:%Y-%m-%d}" "NOVALIK {cached(build, "CMAKE_PROJECT_VERSION")}" "Games Manual"'
        check(header.strip() == want_header, f"the manual's header is {header.strip()}, want {want_header}")
        options = by_name.get("OPTIONS", "")
        listed = help_options(os.path.join(build, "novalik"))
        check(len(listed) >= 10, f"only {len(listed)} options found in --help")
        for option, argument in listed:
            entry_line = re.escape(option) + (r" " + argument if argument else "") + r"(\s|,|$)"
            check(re.search(r"^ {7}" + entry_line, options, re.M),
                  f"the manual's OPTIONS have no entry \"{option}{' ' + argument if argument else ''}\"")
        keys = by_name.get("KEYS", "")
        for display in [name.capitalize() for name in names] + ["The menu"]:
            check(re.search(r"^ {3}" + display, keys, re.M), f"the manual's KEYS have no part for {display}")
        status = by_name.get("EXIT STATUS", "")
        for code in ("0", "1", "2"):
            check(re.search(r"^ {7}" + code + r"\s", status, re.M), f"the manual gives no exit status {code}")
    finally:
        shutil.rmtree(destdir, ignore_errors=True)


test(sys.argv[1])
if failures:
    sys.exit(1)
print("ok")
