"""Whatever the settings dialog can save runs under the real xscreensaver daemon: every slider at
its low end, its high end and between, every box ticked and unticked, and twinkles above the
stars, which the saver brings down to the stars with one line said. Each command is made from
novalik.xml as xscreensaver-settings 6.06 makes it (a slider at its default adds nothing; a
whole-number slider writes whole numbers, a decimal one as few decimals as it needs: "4",
"0.25"), one programs entry each, and `-select N` starts entry N. The window program still
refuses the pair with status 2."""
# usage: test_dialog_values.py NOVALIK NOVALIK_XML
import os
import shutil
import subprocess
import sys
import tempfile
import time
import xml.dom.minidom

import saver
from saver import xh
from xhelpers import expect

SETTINGS = ("mode: one\nselected: 0\ntimeout: 0:30:00\nlock: False\nfade: False\nunfade: False\n"
            "splash: False\ndpmsEnabled: False\n")
PAIR = "--flonkering-twinkles 200 is above --flonkering-stars 1, so the twinkles start at 1"
ALL_LEFT_OUT = "every display was left out, so all of them take part"


def slider_text(value, decimal):
    return f"{value:g}" if decimal else str(round(value))


def commands(config):
    """(what, arguments, the lines NOVALIK should say) for each setting of the dialog tried."""
    page = xml.dom.minidom.parse(config)
    base = [c.getAttribute("arg") for c in page.getElementsByTagName("command")]
    sliders = []
    for number in page.getElementsByTagName("number"):
        low, high, default = (number.getAttribute(a) for a in ("low", "high", "default"))
        decimal = "." in low + high + default
        sliders.append((number.getAttribute("id"), number.getAttribute("arg"), float(low), float(high),
                        float(default), decimal))
    boxes = [(b.getAttribute("id"), b.getAttribute("arg-set"), b.getAttribute("arg-unset"))
             for b in page.getElementsByTagName("boolean")]

    def command(place, ticked):
        """Each slider at `place` (0 its low end, 1 its high end; None its default) and each box as
        `ticked` says."""
        args = list(base)
        for _, arg, low, high, default, decimal in sliders:
            value = default if place is None else float(slider_text(low + place * (high - low), decimal))
            if value != default:
                args += arg.replace("%", slider_text(value, decimal)).split()
        for number, (_, arg_set, arg_unset) in enumerate(boxes):
            args += (arg_set if ticked(number) else arg_unset).split()
        return args

    def says(args):
        # The two lines come as the options are read: the displays' first, then the pair's.
        lines = []
        if all(f"--without {name}" in " ".join(args) for name, _, unset in boxes if unset):
            lines.append(ALL_LEFT_OUT)
        if "--flonkering-stars 1 --flonkering-twinkles 200" in " ".join(args):
            lines.append(PAIR)
        return lines

    as_they_come = lambda n: not boxes[n][1]  # noqa: E731
    rows = [
        ("every slider at its default, every box as it comes", command(None, as_they_come)),
        ("every slider at its low end, every box unticked", command(0, lambda n: False)),
        ("every slider at its high end, every box ticked", command(1, lambda n: True)),
        ("every slider a third of the way, every other box", command(1 / 3, lambda n: n % 2 == 0)),
        ("every slider two thirds of the way, the other boxes", command(2 / 3, lambda n: n % 2 == 1)),
        ("the stars at their low end, the twinkles at their high end",
         command(None, as_they_come) + ["--flonkering-stars", "1", "--flonkering-twinkles", "200"]),
    ]
    return [(what, args, says(args)) for what, args in rows]


def test():
    source, config = sys.argv[1], sys.argv[2]
    home = tempfile.mkdtemp(prefix="novalik-dialog-")
    novalik = os.path.join(home, "novalik")
    shutil.copy(source, novalik)
    rows = commands(config)
    entries = "".join(f"  \"NOVALIK {n}\" {novalik} {' '.join(args)} \\n\\\n" for n, (_, args, _) in enumerate(rows))
    with open(os.path.join(home, ".xscreensaver"), "w") as f:
        f.write(SETTINGS + "programs: \\\n" + entries + "\n")
    as_user = saver.as_daemon_user(home, os.path.join(home, ".xscreensaver"))
    log_path = os.path.join(home, "daemon.log")
    daemon = None
    try:
        with xh.Session() as session:
            env = dict(session.env, HOME=home, SDL_AUDIODRIVER="dummy")

            def command_ok(*args):
                return saver.daemon_command(as_user, env, home, *args).returncode == 0

            def said():
                with open(log_path, "rb") as f:
                    return [line.decode(errors="replace")[len("novalik: "):].strip() for line in f
                            if line.startswith(b"novalik: ")]

            daemon = saver.start_daemon(as_user, env, home, log_path)
            xh.wait_until(lambda: command_ok("-version"), 20, "the daemon to answer")
            for number, (what, args, says) in enumerate(rows):
                before = len(said())
                expect(command_ok("-select", str(number + 1)), f"-select {number + 1}")
                running = xh.wait_until(lambda: saver.novalik_processes(novalik, session.display_name), 15,
                                        f"NOVALIK started with {what}")
                pid, process_env = running[0]
                window = session.x.create_resource_object("window", int(process_env[b"XSCREENSAVER_WINDOW"], 0))
                watched = saver.DaemonWindow(session, window)
                # One disc at the low end lights a few pixels only.
                watched.wait_screen(lambda s: s.count(xh.BLACK) < xh.W * xh.H, 5, f"a picture with {what}")
                time.sleep(0.5)
                expect(saver.novalik_processes(novalik, session.display_name), f"NOVALIK ended with {what}")
                expect(said()[before:] == says, f"with {what} NOVALIK said {said()[before:]}, not {says}")
                expect(command_ok("-deactivate"), "xscreensaver-command -deactivate")
                xh.wait_until(lambda: not saver.novalik_processes(novalik, session.display_name), 8,
                              "NOVALIK to end after the deactivation")
                print(f"{what}: draws{', says ' + repr(says) if says else ''} ({' '.join(args)})")
            time.sleep(0.5)
            with open(log_path, errors="replace") as f:
                bad = [line.strip() for line in f if saver.BAD_END.search(line)]
            expect(not bad, f"the daemon says {bad[:3]}")
        # The window program keeps its refusal.
        refused = subprocess.run([novalik, "--flonkering-stars", "1", "--flonkering-twinkles", "200"],
                                 env=dict(os.environ, DISPLAY=":nonexistent"), capture_output=True, text=True)
        expect(refused.returncode == 2, f"the window program took the pair: status {refused.returncode}")
        expect(refused.stderr == "novalik: --flonkering-twinkles 200 is above --flonkering-stars 1 (see --help)\n",
               f"the window program said {refused.stderr!r}")
        print("the window program refuses the pair with status 2")
    finally:
        if daemon is not None:
            saver.stop_daemon(daemon)
        shutil.rmtree(home, ignore_errors=True)


xh.run_main(test)
