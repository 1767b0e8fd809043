"""The screensaver inside a window that another program made, as a screensaver daemon does."""
# usage: test_window_id.py NOVALIK
import os
import signal
import subprocess
import sys
import time

from Xlib import X

from saver import xh, is_discs, launch
from xhelpers import expect

WHITE = 0xFFFFFF


def make_window(session, x, y, width, height):
    """A plain window with a white background, so a border the program leaves unpainted shows."""
    screen = session.x.screen()
    window = screen.root.create_window(x, y, width, height, 0, screen.root_depth, X.InputOutput,
                                       X.CopyFromParent, background_pixel=WHITE,
                                       event_mask=X.StructureNotifyMask)
    window.map()
    session.x.sync()
    return window


def outside_picture_not_black(session, window):
    """Window pixels outside the centred, whole-scaled 640x480 picture that are not black."""
    geometry = window.get_geometry()
    origin = window.translate_coords(session.x.screen().root, 0, 0)
    scale = max(1, min(geometry.width // xh.W, geometry.height // xh.H))
    px, py = (geometry.width - xh.W * scale) // 2, (geometry.height - xh.H * scale) // 2
    data = session.x.screen().root.get_image(-origin.x, -origin.y, geometry.width, geometry.height,
                                             X.ZPixmap, 0xFFFFFFFF).data
    stray = 0
    for y in range(geometry.height):
        row = data[y * geometry.width * 4:(y + 1) * geometry.width * 4]
        inside = py <= y < py + xh.H * scale
        for x0, x1 in ([(0, px), (px + xh.W * scale, geometry.width)] if inside else [(0, geometry.width)]):
            segment = row[x0 * 4:x1 * 4]
            stray += (x1 - x0) - segment[0::4].count(0) if segment.count(0) != len(segment) else 0
    return stray


def shows_discs_centred(session, program, window, width, height):
    program.window = window
    expect(window.get_geometry().width == width, "window width")
    program.wait_screen(is_discs, 5, f"the disc display in the {width}x{height} window")
    xh.wait_until(lambda: outside_picture_not_black(session, window) == 0, 3,
                  f"black borders around the picture in the {width}x{height} window")


def test_window_id(session, novalik):
    window = make_window(session, 100, 100, 1000, 700)
    program = launch(session, novalik, "--screensaver", "--window-id", str(window.id), "--seed", "7")
    shows_discs_centred(session, program, window, 1000, 700)
    # It follows the window's size: twice the picture fits now.
    window.configure(x=0, y=0, width=1280, height=1000)
    session.x.sync()
    shows_discs_centred(session, program, window, 1280, 1000)
    # Input is the daemon's business: a key typed into the window changes nothing.
    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    session.x.sync()
    subprocess.run(["xdotool", "key", "x", "mousemove", "10", "10", "click", "1"], env=session.env, check=True)
    time.sleep(0.3)
    program.check_running()
    os.kill(program.process.pid, signal.SIGTERM)
    status, took = program.wait_exit(1)
    expect(status == 0, f"SIGTERM: exit status {status}: {program.stderr()}")
    expect(took <= 0.25, f"SIGTERM: took {took:.3f} s")
    print(f"SIGTERM ended it in {took:.3f} s")
    expect(window.get_attributes().map_state == X.IsViewable, "the daemon's window is left as it was")
    window.destroy()
    session.x.sync()


def test_destroyed(session, novalik):
    """Through the variable a daemon sets, in hexadecimal; destroying the window ends the run."""
    window = make_window(session, 0, 0, 800, 600)
    program = launch(session, novalik, "--screensaver", env_window=hex(window.id))
    shows_discs_centred(session, program, window, 800, 600)
    window.destroy()
    session.x.sync()
    status, took = program.wait_exit(1)
    expect(status == 0, f"destroyed window: exit status {status}: {program.stderr()}")
    expect(program.stderr() == "", f"destroyed window: stderr {program.stderr()!r}")
    print(f"destroying the window ended it in {took:.3f} s")


def refused(session, novalik, want, args, env_window=None):
    env = dict(session.env)
    if env_window is not None:
        env["XSCREENSAVER_WINDOW"] = env_window
    done = subprocess.run([novalik, *args], env=env, capture_output=True, text=True, timeout=10)
    lines = done.stderr.splitlines()
    expect(done.returncode == want and len(lines) == 1 and done.stdout == "",
           f"{args} {env_window}: status {done.returncode} (want {want}), stderr {done.stderr!r}")


def test_bad_windows(session, novalik):
    refused(session, novalik, 1, ["--window-id", "0x1fffff0"])  # well formed, but no such window
    refused(session, novalik, 1, ["--screensaver"], env_window="0x1fffff0")
    refused(session, novalik, 2, ["--screensaver"], env_window="window")
    # A window that takes input only has nothing to draw on.
    screen = session.x.screen()
    input_only = screen.root.create_window(0, 0, 100, 100, 0, 0, X.InputOnly, X.CopyFromParent)
    input_only.map()
    session.x.sync()
    refused(session, novalik, 1, ["--window-id", str(input_only.id)])


def test():
    novalik = sys.argv[1]
    with xh.Session() as session:
        test_window_id(session, novalik)
        test_destroyed(session, novalik)
        test_bad_windows(session, novalik)


xh.run_main(test)
