"""The screensaver under the real xscreensaver daemon, run as an unprivileged user in a temporary home.

From the build: the home's programs list holds only NOVALIK, with the command its settings dialog
builds from novalik.xml (a short cycle, shuffled, one display left out). With --installed PREFIX,
as a user takes it after installing the package: the home holds only the one step the README and
the manual ask for (a new ~/.xscreensaver of one line, then one as the settings dialog writes it
with the line added), written while the daemon runs, and the daemon finds the program through its
own hack directory (its PATH has nothing else). Either way, activated, NOVALIK draws into the
daemon's window; deactivated, it ends (within a few seconds, or once the screen has faded back in
where the home keeps the daemon's defaults)."""
# usage: test_xscreensaver.py NOVALIK NOVALIK_XML | test_xscreensaver.py --installed PREFIX
import os
import shutil
import sys
import tempfile
import time
import xml.dom.minidom

import saver
from saver import xh
from xhelpers import expect

# As a user sets them in the dialog.
CHOICES = {"cycle": "2", "speed": "2.0", "shuffle": True, "fps": True, "flonkering": False,
           "cockpit-stars": "100", "cockpit-trails": True, "rotatie-step": "2.5", "zijraam-frame": True}
# The step left to the user, word for word as the README and the manual give it for a home that
# has no ~/.xscreensaver yet.
USER_STEP = "programs: \"NOVALIK\" novalik --root \\n\n"
# For a home that has one: the line to add right after the "programs:" line, and the start of a
# file as xscreensaver-settings 6.06 writes it (its whole list of hacks cut to two).
USER_LINE = "  \"NOVALIK\" novalik --root \\n\\\n"
DIALOG_FILE = ("mode:\t\trandom\nselected:\t-1\n\nprograms:\t\t\t\t\t\t\t\t      \\\n"
               "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
               "\t\t\t\tattraction --root\t\t\t    \\n\\\n\n\n")
DAEMON_SETTINGS = ("mode: one\nselected: 0\ntimeout: 0:30:00\nlock: False\nfade: False\nunfade: False\n"
                   "splash: False\ndpmsEnabled: False\n")


def dialog_command(novalik, config):
    """The command line the settings dialog makes from the config and CHOICES."""
    saver = xml.dom.minidom.parse(config)
    args = [novalik] + [c.getAttribute("arg") for c in saver.getElementsByTagName("command")]
    for number in saver.getElementsByTagName("number"):
        # A slider left at its default adds nothing.
        if number.getAttribute("id") in CHOICES:
            args += number.getAttribute("arg").replace("%", CHOICES[number.getAttribute("id")]).split()
    for box in saver.getElementsByTagName("boolean"):
        ticked = CHOICES.get(box.getAttribute("id"), not box.getAttribute("arg-set"))
        args += (box.getAttribute("arg-set") if ticked else box.getAttribute("arg-unset")).split()
    return args


def daemon_log(path):
    with open(path, "rb") as f:
        return f.read().decode(errors="replace")


def runs_novalik(session, novalik, command_ok, end_within_s):
    """Once the daemon has been told to blank: NOVALIK draws into the daemon's window, and
    nothing of it runs `end_within_s` after deactivation. Returns its pid and environment."""
    running = xh.wait_until(lambda: saver.novalik_processes(novalik, session.display_name), 15,
                            "NOVALIK started by the daemon")
    started = time.monotonic()
    expect(len(running) == 1, f"{len(running)} NOVALIK processes")
    pid, process_env = running[0]
    window_id = int(process_env.get(b"XSCREENSAVER_WINDOW", b"0"), 0)
    expect(window_id != 0, "NOVALIK got no XSCREENSAVER_WINDOW")
    watched = saver.DaemonWindow(session, session.x.create_resource_object("window", window_id))
    first = watched.wait_screen(lambda s: s.count(xh.BLACK) < xh.W * xh.H - 20, 5, "stars in the daemon's window")
    time.sleep(0.5)
    second = watched.screenshot()
    # Not counting the frame rate's corner (--fps), which changes by itself; a sparse field of
    # dots, as Cockpit's can be, changes a few dozen pixels in that time.
    box_w, box_h = 12 * 8 + 4, 16 + 4
    changed = first.differences(second, 0, 0, xh.W, xh.H - box_h) + first.differences(second, box_w, xh.H - box_h)
    expect(changed > 20, f"only {changed} pixels changed between two screenshots 0.5 s apart")
    print(f"NOVALIK (pid {pid}) draws into the daemon's window 0x{window_id:x}: {changed} pixels changed in 0.5 s")
    # A deactivation within a second of the hack's start left it running now and then here
    # (xscreensaver 6.06): as a user would, the test lets the screensaver run a moment first.
    time.sleep(max(0.0, 2 - (time.monotonic() - started)))
    expect(command_ok("-deactivate"), "xscreensaver-command -deactivate")
    start = time.monotonic()
    time.sleep(0.2)
    xh.wait_until(lambda: not saver.novalik_processes(novalik, session.display_name), end_within_s,
                  f"NOVALIK to end within {end_within_s} s of the deactivation")
    print(f"nothing of NOVALIK runs {time.monotonic() - start:.1f} s after deactivation")
    return pid, process_env


def test():
    installed = sys.argv[1] == "--installed"
    home = tempfile.mkdtemp(prefix="novalik-xscreensaver-")
    if installed:
        prefix = sys.argv[2]
        novalik = os.path.join(prefix, "bin", "novalik")
        hack_dir = os.path.join(prefix, "libexec", "xscreensaver")
        path = "/nonexistent"  # the daemon puts its hack directory before it: the only way to NOVALIK
    else:
        # The daemon launches no hacks as root; it runs as nobody then, in a home of its own, with
        # a copy of the program there, as the build tree may be closed to other users.
        novalik = os.path.join(home, "novalik")
        shutil.copy(sys.argv[1], novalik)
        command = dialog_command(novalik, sys.argv[2])
        expect(command[1:] == ["--root", "--cycle", "2", "--speed", "2.0", "--rotatie-step", "2.5", "--cockpit-stars",
                               "100", "--shuffle", "--fps", "--without", "flonkering", "--zijraam-frame",
                               "--cockpit-trails"], f"dialog command {command}")
        path = os.environ["PATH"]
        with open(os.path.join(home, ".xscreensaver"), "w") as f:
            f.write(DAEMON_SETTINGS + f"programs: \"NOVALIK\" {' '.join(command)} \\n\\\n")
    as_user = saver.as_daemon_user(home)
    daemons = []

    def start_daemon(session, env, log_path):
        daemons.append(saver.start_daemon(as_user, env, home, log_path))

    def stop_daemons():
        while daemons:
            saver.stop_daemon(daemons.pop())

    log_path = None
    try:
        with xh.Session() as session:
            env = dict(session.env, HOME=home, SDL_AUDIODRIVER="dummy", PATH=path)

            def command_ok(*args):
                return saver.daemon_command(as_user, env, home, *args).returncode == 0

            if not installed:
                log_path = os.path.join(home, "daemon.log")
                start_daemon(session, env, log_path)
                xh.wait_until(lambda: command_ok("-version"), 10, "the daemon to answer")
                expect(command_ok("-activate"), "xscreensaver-command -activate")
                runs_novalik(session, novalik, command_ok, 3)
                return
            # The user's step, taken while the daemon runs (it reads the file anew by itself): in
            # a home without ~/.xscreensaver, and in one that the settings dialog has written. Each
            # with a daemon of its own, so that nothing of the one round meets the other.
            with_line = DIALOG_FILE.replace("\\\n", "\\\n" + USER_LINE, 1)
            for round_number, (what, text) in enumerate((("a new ~/.xscreensaver", USER_STEP),
                                                         ("the dialog's ~/.xscreensaver", with_line))):
                settings = os.path.join(home, ".xscreensaver")
                if os.path.exists(settings):
                    os.remove(settings)
                log_path = os.path.join(home, f"daemon-{round_number}.log")
                start_daemon(session, env, log_path)
                xh.wait_until(lambda: command_ok("-version"), 10, "the daemon to answer")
                with open(settings, "w") as f:
                    f.write(text)
                if as_user:
                    shutil.chown(settings, "nobody", os.stat(home).st_gid)
                # The user's own entries come first in the daemon's list.
                expect(command_ok("-select", "1"), "xscreensaver-command -select 1")
                # With the daemon's own settings the screen fades back in (some 3 s) before it
                # stops the hack.
                pid, process_env = runs_novalik(session, novalik, command_ok, 8)
                found = process_env.get(b"PATH", b"").decode().split(":")
                expect(found[:1] == [hack_dir], f"NOVALIK ran with PATH {found}, not from {hack_dir}")
                launched = [line for line in daemon_log(log_path).splitlines() if "forked" in line]
                expect(launched and '"novalik --root"' in launched[-1], f"the daemon launched {launched[-1:]}")
                print(f"with {what}: the daemon ran \"novalik --root\" from {hack_dir} (pid {pid})")
                stop_daemons()
    except xh.TestFailure:
        if log_path and os.path.exists(log_path):
            tail = daemon_log(log_path).splitlines()[-20:]
            print("the daemon's last lines:\n" + "\n".join(tail), file=sys.stderr)
        raise
    finally:
        stop_daemons()
        shutil.rmtree(home, ignore_errors=True)


xh.run_main(test)
