"""Keys and the mouse in a real window: lone modifiers count at their release, Alt+Enter is
the window's, a click is Enter and a wheel step an arrow."""
# usage: test_input.py NOVALIK NOVALIK-REPLAY
import sys
import time

import xhelpers as xh
from xhelpers import expect

SETTLE_S = 0.4  # long enough for a wrongly woken wait to show its next screen
FAREWELL_S = 1.2  # longer than the farewell tune, after which a wrongly woken confirmation ends


def lone(program, modifier):
    program.xdotool("keydown", modifier, "keyup", modifier)


def fullscreen(program):
    geometry = program.window.get_geometry()
    root = program.session.x.screen().root.get_geometry()
    return (geometry.width, geometry.height) == (root.width, root.height)


def stays(program, reference, what, settle_s=SETTLE_S):
    """The picture is `reference` now and still after a while, the program running."""
    program.wait_showing(reference, 5, what)
    time.sleep(settle_s)
    program.check_running()
    expect(program.screenshot().pixels == reference.pixels, f"{what}: the picture changed")


def alt_enter(program, want_fullscreen, reference, where, settle_s=SETTLE_S):
    program.xdotool("keydown", "Alt_L", "key", "Return", "keyup", "Alt_L")
    xh.wait_until(lambda: fullscreen(program) == want_fullscreen, 5,
                  f"Alt+Enter {where} to {'enter' if want_fullscreen else 'leave'} fullscreen")
    stays(program, reference, f"after Alt+Enter {where}", settle_s)
    print(f"Alt+Enter {where}: fullscreen {want_fullscreen}, program still there")


def test_modifiers(session, novalik, replay):
    session.start_window_manager()
    program = session.launch(novalik)
    program.wait_window()
    page_1 = replay.screen("--run", "help")
    program.wait_showing(page_1, 10, "help page 1")
    alt_enter(program, True, page_1, "on help page 1")
    lone(program, "Shift_L")
    program.wait_showing(replay.screen("--run", "help", "--keys", "1:x"), 5, "help page 2 after a lone Shift")
    program.key(xh.HELP_KEY_PAGE_2)
    xh.rest_of_help(program, replay, 2)
    program.wait_showing(xh.menu_reference(replay, 0), 10, "the first menu")
    program.key("Up")
    program.wait_showing(xh.menu_reference(replay, xh.end_entry(replay)), 5, "END highlighted")
    program.key("Return")
    confirm = replay.screen("--run", "menu", "--keys", "20:up,40:enter")
    alt_enter(program, False, confirm, "at the exit confirmation", FAREWELL_S)
    # A chord of modifiers, and Ctrl held over the window's F11, are no lone presses; Shift
    # alone is one, and ends the program.
    program.xdotool("keydown", "Control_L", "keydown", "Alt_L", "keyup", "Control_L", "keyup", "Alt_L")
    for _ in range(2):
        program.xdotool("keydown", "Control_L", "key", "F11", "keyup", "Control_L")
    stays(program, confirm, "after Ctrl+Alt and twice Ctrl+F11", FAREWELL_S)
    lone(program, "Shift_L")
    status, seconds = program.wait_exit(5)
    expect(status == 0, f"lone Shift at the confirmation: exit status {status}: {program.stderr()}")
    print(f"lone Shift at the confirmation: status 0 after {seconds:.2f} s")


def test_mouse(session, novalik, replay):
    program = session.launch(novalik)
    program.wait_window()
    program.wait_showing(replay.screen("--run", "help"), 10, "help page 1")
    program.click()
    program.wait_showing(replay.screen("--run", "help", "--keys", "1:x"), 5, "help page 2 after a click")
    program.key(xh.HELP_KEY_PAGE_2)
    xh.rest_of_help(program, replay, 2)
    program.wait_showing(xh.menu_reference(replay, 0), 10, "the first menu")
    program.click(5)
    program.wait_showing(xh.menu_reference(replay, 1), 5, "the highlight one down after a wheel step")
    program.click(4)
    program.click(4)
    program.wait_showing(xh.menu_reference(replay, xh.end_entry(replay)), 5, "the highlight two up after two wheel steps")
    program.click()
    program.wait_showing(replay.screen("--run", "menu", "--keys", "20:up,40:enter"), 5,
                         "the exit confirmation after a click on END")
    # A click is Enter there too: back to the menu, not the end.
    program.click()
    program.wait_showing(xh.menu_reference(replay, xh.end_entry(replay)), 5, "the menu again after a click at the confirmation")
    print("a click turns a help page and selects; wheel steps move the highlight")


def test():
    novalik, replay_path = sys.argv[1:3]
    with xh.Session() as session:
        test_mouse(session, novalik, xh.Replay(replay_path, session.workdir))
    with xh.Session() as session:
        test_modifiers(session, novalik, xh.Replay(replay_path, session.workdir))


xh.run_main(test)
