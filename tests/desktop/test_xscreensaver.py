"""The screensaver under the real xscreensaver daemon: a temporary home whose programs list holds
only NOVALIK, with the command its settings dialog builds from novalik.xml (a short cycle,
shuffled, one display left out). Activated, NOVALIK draws into the daemon's window; deactivated,
nothing of it runs a second later."""
# usage: test_xscreensaver.py NOVALIK NOVALIK_XML
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import xml.dom.minidom

from saver import xh
from xhelpers import expect

CHOICES = {"cycle": "2", "shuffle": True, "flonkering": False}  # as a user sets them in the dialog


def dialog_command(novalik, config):
    """The command line the settings dialog makes from the config and CHOICES."""
    saver = xml.dom.minidom.parse(config)
    args = [novalik] + [c.getAttribute("arg") for c in saver.getElementsByTagName("command")]
    for number in saver.getElementsByTagName("number"):
        value = CHOICES.get(number.getAttribute("id"), number.getAttribute("default"))
        args += number.getAttribute("arg").replace("%", value).split()
    for box in saver.getElementsByTagName("boolean"):
        ticked = CHOICES.get(box.getAttribute("id"), not box.getAttribute("arg-set"))
        args += (box.getAttribute("arg-set") if ticked else box.getAttribute("arg-unset")).split()
    return args


def novalik_processes(novalik, display):
    """Pids of NOVALIK processes on `display` (other tests may run NOVALIK on theirs)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            if os.path.realpath(f"/proc/{pid}/exe") != os.path.realpath(novalik):
                continue
            with open(f"/proc/{pid}/environ", "rb") as f:
                env = dict(v.split(b"=", 1) for v in f.read().split(b"\0") if b"=" in v)
        except OSError:
            continue  # gone meanwhile, or a process we may not read
        # The daemon names the screen too: ":1.0" for ":1".
        if env.get(b"DISPLAY", b"").split(b".")[0] == display.encode():
            found.append((int(pid), env))
    return found


class DaemonWindow(xh.Program):
    """Screenshots of the daemon's window, with the window helpers' checks."""

    def __init__(self, session, window):  # noqa: super().__init__ would start a process
        self.session = session
        self.window = window

    def check_running(self):
        pass


def test():
    home = tempfile.mkdtemp(prefix="novalik-xscreensaver-")
    # The daemon launches no hacks as root; it runs as nobody then, in a home of its own, with
    # a copy of the program there, as the build tree may be closed to other users.
    novalik = os.path.join(home, "novalik")
    shutil.copy(sys.argv[1], novalik)
    command = dialog_command(novalik, sys.argv[2])
    expect(command[1:] == ["--screensaver", "--cycle", "2", "--shuffle", "--without", "flonkering"],
           f"dialog command {command}")
    as_user = []
    if os.getuid() == 0:
        nobody = pwd.getpwnam("nobody")
        os.chmod(home, 0o755)
        os.chown(home, nobody.pw_uid, nobody.pw_gid)
        as_user = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups"]
    with open(os.path.join(home, ".xscreensaver"), "w") as f:
        f.write("mode: one\nselected: 0\ntimeout: 0:30:00\nlock: False\nfade: False\nunfade: False\n"
                "splash: False\ndpmsEnabled: False\n"
                f"programs: \"NOVALIK\" {' '.join(command)} \\n\\\n")
    daemon = None
    try:
        with xh.Session() as session:
            env = dict(session.env, HOME=home, SDL_AUDIODRIVER="dummy")
            log = open(os.path.join(home, "daemon.log"), "wb")
            daemon = subprocess.Popen(as_user + ["xscreensaver", "-no-splash", "-verbose"], env=env, cwd=home,
                                      stdout=log, stderr=subprocess.STDOUT, start_new_session=True)

            def command_ok(*args):
                return subprocess.run(as_user + ["xscreensaver-command", *args], env=env, cwd=home,
                                      capture_output=True).returncode == 0

            xh.wait_until(lambda: command_ok("-version"), 10, "the daemon to answer")
            expect(command_ok("-activate"), "xscreensaver-command -activate")
            running = xh.wait_until(lambda: novalik_processes(novalik, session.display_name), 10,
                                    "NOVALIK started by the daemon")
            expect(len(running) == 1, f"{len(running)} NOVALIK processes")
            pid, process_env = running[0]
            window_id = int(process_env.get(b"XSCREENSAVER_WINDOW", b"0"), 0)
            expect(window_id != 0, "NOVALIK got no XSCREENSAVER_WINDOW")
            watched = DaemonWindow(session, session.x.create_resource_object("window", window_id))
            first = watched.wait_screen(lambda s: s.count(xh.BLACK) < xh.W * xh.H - 20, 5,
                                        "stars in the daemon's window")
            time.sleep(0.5)
            second = watched.screenshot()
            changed = first.differences(second)
            expect(changed > 50, f"only {changed} pixels changed between two screenshots 0.5 s apart")
            print(f"NOVALIK (pid {pid}) draws into the daemon's window 0x{window_id:x}: "
                  f"{changed} pixels changed in 0.5 s")

            expect(command_ok("-deactivate"), "xscreensaver-command -deactivate")
            time.sleep(1)
            left = novalik_processes(novalik, session.display_name)
            expect(not left, f"NOVALIK still runs 1 s after deactivation: {[p for p, _ in left]}")
            print("nothing of NOVALIK runs 1 s after deactivation")
    finally:
        if daemon is not None:
            os.killpg(daemon.pid, signal.SIGTERM)
            try:
                daemon.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(daemon.pid, signal.SIGKILL)
                daemon.wait()
        shutil.rmtree(home, ignore_errors=True)


xh.run_main(test)
