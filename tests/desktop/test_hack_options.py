"""The screensaver hacks' options on a real X server: -root draws on the root window (or into
the daemon's window when XSCREENSAVER_WINDOW names one), -window opens a window of its own
even then, and --fps shows the frame rate in a corner without changing the rest of the picture."""
# usage: test_hack_options.py NOVALIK NOVALIK_REPLAY
import os
import signal
import sys

from Xlib import X

from saver import xh, is_discs, launch
from xhelpers import expect

# The --fps box at scale 1: "FPS: 60.0" and its margin, at most, in the bottom-left corner.
BOX_W, BOX_H = 12 * 8 + 4, 16 + 4


def ends_on_sigterm(program):
    os.kill(program.process.pid, signal.SIGTERM)
    status, _ = program.wait_exit(2)
    expect(status == 0, f"exit status {status} after SIGTERM")


def in_box(i):
    return i % xh.W < BOX_W and i // xh.W >= xh.H - BOX_H


def fps_box(screen):
    """(white pixels, pixels neither black nor white) in the corner box."""
    box = [c for i, c in enumerate(screen.pixels) if in_box(i)]
    return box.count(xh.WHITE), sum(c not in (xh.BLACK, xh.WHITE) for c in box)


def test_root(session, novalik):
    # No daemon: the root window itself, the picture scaled and centred on it.
    program = launch(session, novalik, "--root", "--displays", "bolletjes", "--seed", "7")
    program.window = session.x.screen().root
    program.wait_screen(is_discs, 5, "discs on the root window")
    ends_on_sigterm(program)
    print("--root: discs on the root window; SIGTERM ends it with status 0")


def daemon_window(session, width=xh.W, height=xh.H):
    screen = session.x.screen()
    window = screen.root.create_window(0, 0, width, height, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
                                       background_pixel=0xFFFFFF)
    window.map()
    session.x.sync()
    return window


def test_root_in_daemon_window(session, novalik):
    window = daemon_window(session)
    program = launch(session, novalik, "-root", "-fps", "--displays", "bolletjes", env_window=str(window.id))
    program.window = window
    screen = program.wait_screen(lambda s: is_discs(s) and fps_box(s)[0] > 40, 5,
                                 "discs and the frame rate in the daemon's window")
    expect(fps_box(screen)[1] == 0, "the frame rate's box holds colours other than black and white")
    ends_on_sigterm(program)
    window.destroy()
    session.x.sync()
    print("-root -fps: discs and the frame rate in the window that XSCREENSAVER_WINDOW names")


def test_own_window(session, novalik):
    # Small, in the corner, where the new window (centred, at scale 1) does not cover it.
    window = daemon_window(session, 64, 64)
    program = launch(session, novalik, "-window", "--scale", "1", "--displays", "bolletjes",
                     env_window=str(window.id))
    program.wait_window()
    program.wait_screen(is_discs, 5, "discs in a window of its own")
    untouched = window.get_image(0, 0, 64, 64, X.ZPixmap, 0xFFFFFFFF).data
    expect(set(untouched[0::4]) == {255}, "-window drew into the window of XSCREENSAVER_WINDOW")
    ends_on_sigterm(program)
    window.destroy()
    session.x.sync()
    print("-window: a window of its own, the daemon's window left alone")


def test_fps_leaves_the_picture(session, novalik, replay):
    # The help page stays still: outside the box the window shows exactly what the replay
    # host draws, and the box reads white on black.
    program = launch(session, novalik, "--fps", "--scale", "1", "--mute")
    program.wait_window()
    reference = replay.screen("--run", "help")

    def shown(screen):
        same = all(c == reference.pixels[i] for i, c in enumerate(screen.pixels) if not in_box(i))
        return same and fps_box(screen)[0] > 40
    screen = program.wait_screen(shown, 10, "help page 1 with the frame rate in its corner")
    expect(fps_box(screen)[1] == 0, "the frame rate's box holds colours other than black and white")
    # The next page is drawn over the same screen, as without --fps.
    program.key(xh.HELP_KEY_PAGE_1)
    page_2 = replay.screen("--run", "help", "--keys", "1:x")
    program.wait_screen(lambda s: all(c == page_2.pixels[i] for i, c in enumerate(s.pixels) if not in_box(i)), 10,
                        "help page 2 around the frame rate")
    ends_on_sigterm(program)
    print("--fps: the help pages unchanged around the frame rate's box")


def test():
    novalik, replay_path = sys.argv[1], sys.argv[2]
    with xh.Session() as session:
        replay = xh.Replay(replay_path, session.workdir)
        test_root(session, novalik)
        test_root_in_daemon_window(session, novalik)
        test_own_window(session, novalik)
        test_fps_leaves_the_picture(session, novalik, replay)


xh.run_main(test)
