"""The daemon's window destroyed early, 0 to 40 ms after the start, through --window-id and
through --root with XSCREENSAVER_WINDOW: the saver ends quietly, with status 0 and nothing on
stderr, within a second of the window going; a window gone before the start is refused in one
line. Rounds a route are the second argument (300 for the full measurement)."""
# usage: test_early_window.py NOVALIK [ROUNDS]
import os
import random
import statistics
import subprocess
import sys
import time

from Xlib import X

import xhelpers as xh
from xhelpers import expect


def make_window(session):
    screen = session.x.screen()
    window = screen.root.create_window(0, 0, 800, 600, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
                                       background_pixel=0)
    window.map()
    session.x.sync()
    return window


def start(session, novalik, args, extra_env):
    env = dict(session.env, **session.sound_env("dummy"), **extra_env)
    return subprocess.Popen([novalik, *args, "--seed", "1"], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)


def ended(process, timeout):
    """Waits for the end; the seconds it took, or None."""
    began = time.monotonic()
    while process.poll() is None:
        if time.monotonic() - began > timeout:
            return None
        time.sleep(0.0005)
    return time.monotonic() - began


def rounds(session, novalik, route, count, rng):
    late, refusals = [], 0
    for n in range(count):
        window = make_window(session)
        if route == "--window-id":
            args, env = ["--screensaver", "--window-id", str(window.id)], {}
        else:
            args, env = ["--root"], {"XSCREENSAVER_WINDOW": hex(window.id)}
        delay = rng.uniform(0, 0.040)
        process = start(session, novalik, args, env)
        time.sleep(delay)
        window.destroy()
        session.x.sync()
        took = ended(process, 3)
        if took is None:
            process.kill()
        err = process.communicate()[1].strip()
        what = f"{route} round {n + 1}, the window destroyed {delay * 1000:.1f} ms after the start"
        expect(took is not None, f"{what}: still running 3 s later")
        # Gone before the program looked: the one refusal there is.
        refused = process.returncode == 1 and err.startswith("novalik: cannot open a window: no X window 0x") \
            and "\n" not in err
        expect(process.returncode == 0 and err == "" or refused,
               f"{what}: status {process.returncode}, stderr {err!r}")
        expect(took <= 1.0, f"{what}: ended {took * 1000:.0f} ms after the window went")
        late.append(took)
        refusals += refused
    late.sort()
    print(f"{route}: {count} rounds, {count - refusals} quiet ends with status 0, {refusals} refused as gone "
          f"before the look; end after the window went: median {statistics.median(late) * 1000:.1f} ms, "
          f"slowest {late[-1] * 1000:.1f} ms, over 250 ms: {sum(t > 0.25 for t in late)}")


def test():
    novalik = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    rng = random.Random(int(os.environ.get("NOVALIK_TEST_SEED", "35")))
    with xh.Session() as session:
        # A window gone before the start: refused in one line, status 1.
        window = make_window(session)
        window.destroy()
        session.x.sync()
        process = start(session, novalik, ["--screensaver", "--window-id", str(window.id)], {})
        err = process.communicate(timeout=10)[1].strip()
        expect(process.returncode == 1 and err == f"novalik: cannot open a window: no X window {hex(window.id)}",
               f"a window gone before the start: status {process.returncode}, stderr {err!r}")
        for route in ("--window-id", "--root"):
            rounds(session, novalik, route, count, rng)


xh.run_main(test)
