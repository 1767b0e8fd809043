"""How the real xscreensaver daemon counts the entries of its programs list, as the README and the
manual tell a user to name NOVALIK's: `selected: N` in ~/.xscreensaver from 0, and
`xscreensaver-command -select N` from 1, refusing 0. Three NOVALIK entries, each with a display of
its own, tell the entries apart by the command the daemon starts."""
# usage: test_daemon_select.py NOVALIK
import os
import shutil
import sys
import tempfile
import time

import saver
from saver import xh
from xhelpers import expect

SETTINGS = ("timeout: 0:30:00\nlock: False\nfade: False\nunfade: False\nsplash: False\ndpmsEnabled: False\n")
DISPLAYS = ("rotatie", "zijraam", "cockpit")


def running_display(novalik, display_name):
    """The --displays value of the one NOVALIK the daemon runs, or None while none runs."""
    found = saver.novalik_processes(novalik, display_name)
    if len(found) != 1:
        return None
    with open(f"/proc/{found[0][0]}/cmdline", "rb") as f:
        args = f.read().decode().split("\0")
    return args[args.index("--displays") + 1]


def test():
    home = tempfile.mkdtemp(prefix="novalik-select-")
    novalik = os.path.join(home, "novalik")
    shutil.copy(sys.argv[1], novalik)
    settings = os.path.join(home, ".xscreensaver")
    entries = "".join(f"  \"NOVALIK {name}\" {novalik} --root --displays {name} \\n\\\n" for name in DISPLAYS)
    as_user = saver.as_daemon_user(home)
    log_path = os.path.join(home, "daemon.log")
    daemon = None
    try:
        with xh.Session() as session:
            env = dict(session.env, HOME=home, SDL_AUDIODRIVER="dummy")

            def command(*args):
                return saver.daemon_command(as_user, env, home, *args)

            def runs(what):
                shown = xh.wait_until(lambda: running_display(novalik, session.display_name), 15, what)
                expect(command("-deactivate").returncode == 0, "xscreensaver-command -deactivate")
                xh.wait_until(lambda: not saver.novalik_processes(novalik, session.display_name), 8,
                              "NOVALIK to end after the deactivation")
                return shown

            def write_settings(text):
                with open(settings, "w") as f:
                    f.write(text)
                if as_user:
                    shutil.chown(settings, "nobody", os.stat(home).st_gid)

            # "mode: one" with "selected: 1" runs the second entry.
            write_settings(SETTINGS + "mode: one\nselected: 1\nprograms: \\\n" + entries + "\n")
            daemon = saver.start_daemon(as_user, env, home, log_path)
            xh.wait_until(lambda: command("-version").returncode == 0, 20, "the daemon to answer")
            expect(command("-activate").returncode == 0, "xscreensaver-command -activate")
            shown = runs("the entry that selected: 1 names")
            expect(shown == DISPLAYS[1], f"selected: 1 ran the entry with --displays {shown}")
            print(f"mode: one, selected: 1 runs the second entry ({shown})")
            # -select counts from 1: 1 is the top entry, 3 the third; 0 is refused.
            for number in (1, 3):
                result = command("-select", str(number))
                expect(result.returncode == 0, f"-select {number}: status {result.returncode}, {result.stderr.strip()}")
                shown = runs(f"the entry that -select {number} names")
                expect(shown == DISPLAYS[number - 1], f"-select {number} ran the entry with --displays {shown}")
                print(f"-select {number} runs entry {number} from the top ({shown})")
            refused = command("-select", "0")
            said = (refused.stdout + refused.stderr).strip()
            expect(refused.returncode != 0, f"-select 0 was taken: {said}")
            time.sleep(1)
            expect(running_display(novalik, session.display_name) is None, "-select 0 started NOVALIK")
            print(f"-select 0 is refused (status {refused.returncode}): {said.splitlines()[0] if said else ''}")
    finally:
        if daemon is not None:
            saver.stop_daemon(daemon)
        shutil.rmtree(home, ignore_errors=True)


xh.run_main(test)
