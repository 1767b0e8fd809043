"""The ranges that the manual page, the README and the screensaver dialog's sliders state for each
display's settings are the ones its readout reaches: the replay tool presses each arrow hundreds
of times and the trace gives every readout. Each slider's default is where the display starts."""
# usage: test_doc_ranges.py NOVALIK_REPLAY SOURCE_DIR BUILD_DIR (which holds the built manual and settings page)
import re
import subprocess
import sys
import xml.dom.minidom

PRESSES = 600  # more than any setting has steps
ARROWS = {"right": "count", "left": "count", "up": "second", "down": "second"}
# The order of the runs of presses. Each setting goes down, up and down again; where one
# setting bounds the other, the bound moves out of the way first (Flonkering's stars stay at
# least the twinkling stars), and Bolletjes' radius belongs to the disc just regrown, so it
# is steered with a single disc. Every display the replay tool lists is checked.
SEQUENCE = ["left", "down", "right", "up", "left", "down"]
SEQUENCES = {
    "bolletjes": ["left", "down", "up", "right", "left", "down"],
    "flonkering": ["down", "left", "right", "up", "down", "left"],
}
# How a readout shows a value: rounded, halves away from zero.
KEY_TEXTS = {'"\\u0000M"': "right", '"\\u0000K"': "left", '"\\u0000H"': "up", '"\\u0000P"': "down"}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print(f"FAIL: {message}", file=sys.stderr)


def shown(value):
    v = float(value)
    return int(v + 0.5) if v >= 0 else -int(-v + 0.5)


def reached(replay, display, reads):
    """(lowest, highest) readout of each setting the display's arrows steer, from the trace of one long run."""
    keys = []
    for run, key in enumerate(k for k in SEQUENCES.get(display, SEQUENCE) if k in reads):
        keys += [f"{run * PRESSES + i + 1}:{key}" for i in range(PRESSES)]
    done = subprocess.run([replay, "--run", display, "--keys", ",".join(keys), "--max-polls",
                           str(len(keys) + 10), "--trace"], capture_output=True, text=True, check=True)
    values = {setting: [] for key, setting in ARROWS.items() if key in reads}
    last_key = None
    for line in done.stdout.splitlines():
        if line.startswith("poll_key -> "):
            last_key = KEY_TEXTS.get(line[12:], last_key)
        elif line.startswith("print_number_field ") and last_key:
            values[ARROWS[last_key]].append(shown(line.split()[1]))
    check(all(values.values()), f"{display}: no readouts in {list(map(len, values.values()))}")
    return {k: (min(v), max(v)) for k, v in values.items() if v}


def manual_ranges(text):
    """Per display subsection of KEYS, the ranges after Right/Left and Up/Down."""
    ranges = {}
    for m in re.finditer(r"^\.SS (\w+): .*?(?=^\.SS |^\.PP|^\.SH )", text, re.M | re.S):
        part = m.group(0)
        found = {}
        for arrows, setting in (("Right", "count"), ("Up", "second")):
            entry = re.search(r"^\.BR " + arrows + r' ", " \w+\n(.*?)(?=^\.TP|\Z)', part, re.M | re.S)
            numbers = entry and re.search(r"\((\d+) to (\d+)", entry.group(1))
            if numbers:
                found[setting] = (int(numbers.group(1)), int(numbers.group(2)))
        ranges[m.group(1).lower()] = found
    return ranges


def readme_ranges(text):
    """Per row of the displays table, the ranges after ←/→ and ↑/↓."""
    ranges = {}
    for m in re.finditer(r"^\| (\w+): .*?\| (.*?) \|", text, re.M):
        found = {}
        for arrows, setting in (("←/→", "count"), ("↑/↓", "second")):
            numbers = re.search(re.escape(arrows) + r"[^(]*\((\d+)°?–(\d+)", m.group(2))
            if numbers:
                found[setting] = (int(numbers.group(1)), int(numbers.group(2)))
        ranges[m.group(1).lower()] = found
    return ranges


def slider_setting(name, reads):
    """Which arrows steer a slider's setting: the stars or discs are the horizontal arrows' where the
    display reads them, anything else the vertical arrows', or the horizontal ones' where it reads
    no vertical arrow."""
    display = name.split("-")[0]
    keys = reads.get(display, [])
    horizontal = "left" in keys or "right" in keys
    vertical = "up" in keys or "down" in keys
    return "count" if horizontal and (re.search(r"-(stars|discs)$", name) or not vertical) else "second"


def dialog_ranges(source, reads):
    """Per display, the ranges of the sliders in its group of the dialog: its stars or discs, then the other."""
    saver = xml.dom.minidom.parse(f"{source}/novalik.xml")
    ranges = {}
    for group in saver.getElementsByTagName("vgroup"):
        boxes = group.getElementsByTagName("boolean")
        sliders = group.getElementsByTagName("number")
        if not boxes or not sliders:
            continue
        found = {}
        for slider in sliders:
            setting = slider_setting(slider.getAttribute("id"), reads)
            low, high = float(slider.getAttribute("low")), float(slider.getAttribute("high"))
            # 0 at the default is no option at all: each disc its own random radius.
            if low == 0 and slider.getAttribute("default") == "0":
                low = 1
            found[setting] = (shown(low), shown(high))
        ranges[boxes[0].getAttribute("id")] = found
    return ranges


def start_readouts(replay, display, reads):
    """The first readout after one press of Right and of Up, from the display's own start."""
    out = {}
    for key, setting in (k for k in (("right", "count"), ("up", "second")) if k[0] in reads):
        done = subprocess.run([replay, "--run", display, "--keys", f"1:{key}", "--max-polls", "5", "--trace"],
                              capture_output=True, text=True, check=True)
        out[setting] = next(line.split()[1] for line in done.stdout.splitlines()
                            if line.startswith("print_number_field "))
    return out


def dialog_defaults_start(replay, source, display, reads):
    """Each slider's default given as the option reaches the same first readouts as the display's own start."""
    saver = xml.dom.minidom.parse(f"{source}/novalik.xml")
    own = start_readouts(replay, display, reads)
    for slider in saver.getElementsByTagName("number"):
        name = slider.getAttribute("id")
        if not name.startswith(display + "-") or slider.getAttribute("default") == "0":
            continue
        default = slider.getAttribute("default")
        setting = slider_setting(name, {display: reads})
        if setting not in own:
            continue
        done = subprocess.run([replay, "--run", display, "--" + name, default, "--keys",
                               "1:" + ("right" if setting == "count" else "up"), "--max-polls", "5", "--trace"],
                              capture_output=True, text=True)
        check(done.returncode == 0, f"{name} {default}: {done.stderr.strip()}")
        first = next((line.split()[1] for line in done.stdout.splitlines() if line.startswith("print_number_field ")),
                     None)
        check(first == own[setting], f"the dialog's default {name}={default} starts at {first}, the display at "
                                     f"{own[setting]}")


def test(replay, source, build):
    with open(f"{build}/novalik.6") as f:
        manual = manual_ranges(f.read())
    with open(f"{source}/README.md") as f:
        readme = readme_ranges(f.read())
    listed = subprocess.run([replay, "--list-displays"], capture_output=True, text=True, check=True).stdout
    reads = {line.split("\t")[0]: line.split("\t")[2].split(",") for line in listed.splitlines()}
    displays = list(reads)
    check(len(displays) > 0, "novalik-replay --list-displays lists no display")
    dialog = dialog_ranges(build, reads)
    for display in displays:
        program = reached(replay, display, reads[display])
        print(f"{display}: {program}")
        dialog_defaults_start(replay, build, display, reads[display])
        for where, stated in (("manual", manual), ("README", readme), ("dialog", dialog)):
            check(stated.get(display) == program,
                  f"{display}: the {where} states {stated.get(display)}, the readouts reach {program}")


test(sys.argv[1], sys.argv[2], sys.argv[3])
if failures:
    sys.exit(1)
print("ok")
