"""What the desktop tests share: the window-test helpers, and telling the displays apart on a screen."""
import os
import pwd
import re
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))

import xhelpers as xh  # noqa: E402


def launch(session, novalik, *args, env_window=None):
    """NOVALIK silent in the session; XSCREENSAVER_WINDOW only when `env_window` gives one."""
    env = dict(session.env, SDL_AUDIODRIVER="dummy")
    env.pop("XSCREENSAVER_WINDOW", None)
    if env_window is not None:
        env["XSCREENSAVER_WINDOW"] = env_window
    log_dir = os.path.join(session.workdir, f"run-{len(session.programs)}")
    os.makedirs(log_dir)
    program = xh.Program(session, [novalik, *args], env, log_dir)
    session.programs.append(program)
    return program


# How the daemon reports a hack that did not end with status 0, and Xlib's fatal report.
BAD_END = re.compile(r"exited abnormally|crashed|unexpectedly terminated|X Error|BadWindow")


class DaemonWindow(xh.Program):
    """Screenshots of the daemon's window, with the window helpers' checks."""

    def __init__(self, session, window):  # noqa: super().__init__ would start a process
        self.session = session
        self.window = window

    def check_running(self):
        pass


def novalik_processes(novalik, display):
    """Pids and environments of NOVALIK processes on `display` (other tests may run NOVALIK on theirs)."""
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


def as_daemon_user(home, *paths):
    """The command prefix that runs the daemon as it runs for a user: the daemon launches no hacks
    as root, so as root it runs as nobody, owning `home` and `paths`. [] when not root."""
    if os.getuid() != 0:
        return []
    nobody = pwd.getpwnam("nobody")
    os.chmod(home, 0o755)
    for path in (home, *paths):
        os.chown(path, nobody.pw_uid, nobody.pw_gid)
    return ["/usr/bin/setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups"]


def daemon_command(as_user, env, home, *args):
    """xscreensaver-command as the daemon's user: the finished process, its output as text."""
    return subprocess.run(as_user + ["/usr/bin/xscreensaver-command", *args], env=env, cwd=home,
                          capture_output=True, text=True)


def start_daemon(as_user, env, home, log_path):
    """The real xscreensaver daemon, run as `as_user` gives, in `home` and a session of its own,
    its log in `log_path`."""
    with open(log_path, "wb") as log:
        return subprocess.Popen(as_user + ["/usr/bin/xscreensaver", "-no-splash", "-verbose"], env=env, cwd=home,
                                stdout=log, stderr=subprocess.STDOUT, start_new_session=True)


def stop_daemon(daemon):
    """Ends the daemon and what it started, killing it when it does not go within 5 s."""
    os.killpg(daemon.pid, signal.SIGTERM)
    try:
        daemon.wait(5)
    except subprocess.TimeoutExpired:
        os.killpg(daemon.pid, signal.SIGKILL)
        daemon.wait()


# The twinkle cross of the still field: 4 wide, 6 tall, its arms 1 left, 2 right, 2 up, 3 down.
_TWINKLE = [(-1, 0), (1, 0), (2, 0), (0, -2), (0, -1), (0, 1), (0, 2), (0, 3)]


def twinkle_crosses(screen):
    """Whole twinkle crosses on the screen, each in one colour."""
    found = 0
    p = screen.pixels
    for y in range(2, xh.H - 3):
        row = y * xh.W
        for x in range(1, xh.W - 2):
            c = p[row + x]
            if c and all(p[(y + dy) * xh.W + x + dx] == c for dx, dy in _TWINKLE):
                found += 1
    return found


def is_discs(screen):
    """The disc display: hundreds of discs, each outlined in blue."""
    return screen.count(xh.BLUE) >= 1000


def is_twinkle_field(screen):
    return not is_discs(screen) and twinkle_crosses(screen) >= 8


def is_moving_field(screen):
    """Neither of the first two: some stars, no discs and no twinkle crosses."""
    lit = xh.W * xh.H - screen.count(xh.BLACK)
    return lit >= 20 and not is_discs(screen) and twinkle_crosses(screen) == 0
