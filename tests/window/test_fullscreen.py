"""F11 on a bare X server (no window manager): the fullscreen picture is the windowed one, whole and
centred on the screen, and after F11 again the window is back as it was."""
# usage: test_fullscreen.py NOVALIK NOVALIK-REPLAY [SHOTS_DIR]
import sys

import xhelpers as xh
from xhelpers import expect

SCREEN_W, SCREEN_H = 1920, 1080


def placement(program):
    """The window's root rectangle, and the picture's scale and root corner."""
    geometry = program.window.get_geometry()
    origin = program.window.translate_coords(program.session.x.screen().root, 0, 0)
    return (-origin.x, -origin.y, geometry.width, geometry.height), program.picture()


def check_whole(program, reference, where, shots, name):
    screen = program.wait_showing(reference, 5, f"the whole help page {where}")
    (wx, wy, ww, wh), (scale, px, py) = placement(program)
    # The picture lies inside the screen and inside the window: nothing of it is cut off.
    expect(0 <= px and 0 <= py and px + 640 * scale <= SCREEN_W and py + 480 * scale <= SCREEN_H,
           f"{where}: picture at ({px}, {py}) x{scale} leaves the {SCREEN_W}x{SCREEN_H} screen")
    expect(wx <= px and wy <= py and px + 640 * scale <= wx + ww and py + 480 * scale <= wy + wh,
           f"{where}: picture at ({px}, {py}) x{scale} leaves the window {ww}x{wh} at ({wx}, {wy})")
    if shots:
        screen.save_png(f"{shots}/fullscreen-{name}.png")
    print(f"{where}: window {ww}x{wh} at ({wx}, {wy}), picture x{scale} at ({px}, {py})")
    return (wx, wy, ww, wh), (scale, px, py)


def test():
    novalik, replay_path = sys.argv[1:3]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    with xh.Session(screen=f"{SCREEN_W}x{SCREEN_H}x24") as session:
        replay = xh.Replay(replay_path, session.workdir)
        page_1 = replay.screen("--run", "help")
        program = session.launch(novalik)
        program.wait_window()
        before = check_whole(program, page_1, "windowed", shots, "before")
        for round_ in (1, 2):
            program.key("F11")
            xh.wait_until(lambda: program.window.get_geometry().width == SCREEN_W, 5, f"F11 ({round_}) to fill the screen")
            (wx, wy, ww, wh), (scale, px, py) = check_whole(program, page_1, f"fullscreen ({round_})", shots,
                                                             f"during-{round_}")
            expect((wx, wy, ww, wh) == (0, 0, SCREEN_W, SCREEN_H),
                   f"fullscreen ({round_}): window {ww}x{wh} at ({wx}, {wy}), want the whole screen")
            expect((px, py) == ((SCREEN_W - 640 * scale) // 2, (SCREEN_H - 480 * scale) // 2),
                   f"fullscreen ({round_}): picture at ({px}, {py}) is not centred")
            program.key("F11")
            xh.wait_until(lambda: program.window.get_geometry().width != SCREEN_W, 5, f"F11 ({round_}) to leave fullscreen")
            after = check_whole(program, page_1, f"windowed again ({round_})", shots, f"after-{round_}")
            expect(after == before, f"windowed again ({round_}): {after}, before fullscreen {before}")
        program.close_window()
        status, _ = program.wait_exit(2)
        expect(status == 0, f"exit status {status}")

        # Started fullscreen, the same: the whole screen, the picture centred; F11 gives a window.
        program = session.launch(novalik, "--fullscreen")
        program.wait_window()
        (wx, wy, ww, wh), (scale, px, py) = check_whole(program, page_1, "started fullscreen", shots, "started")
        expect((wx, wy, ww, wh, px, py) == (0, 0, SCREEN_W, SCREEN_H, 320, 60),
               f"--fullscreen: window {ww}x{wh} at ({wx}, {wy}), picture at ({px}, {py})")
        program.key("F11")
        xh.wait_until(lambda: program.window.get_geometry().width != SCREEN_W, 5, "F11 to leave --fullscreen")
        expect(check_whole(program, page_1, "windowed after --fullscreen", shots, "started-after") == before,
               "after --fullscreen and F11 the window is not the one a plain start opens")
        program.close_window()
        status, _ = program.wait_exit(2)
        expect(status == 0, f"--fullscreen: exit status {status}")


xh.run_main(test)
