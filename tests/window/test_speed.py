"""A tiny --speed leaves no display deaf and no core busy: Escape brings the menu back at once at
any allowed speed, and the wait for a step ages away costs nothing meanwhile."""
# usage: test_speed.py NOVALIK NOVALIK-REPLAY
import sys
import time

import xhelpers as xh
from xhelpers import expect

# At these speeds a step is seconds to ages away; a key must not wait for it.
# 1e-21 and the smallest double give waits past what a timespec holds.
SPEEDS = ["0.001", "1e-21", "1e-300", "4.9e-324"]
# The menu plays its tune ("p18l18o3ef+g+>c", 6 eighteenths of 2 s) before it shows.
MENU_TUNE_S = 6 * 2 / 18
ANSWER_S = 0.25  # a generous bound for a loaded machine; before, the answer took 2 s or never came
DISPLAYS = ["bolletjes", "rotatie"]  # their places in the menu come from the display list
IDLE_S = 0.5
IDLE_CPU = 0.05  # a share of one core; a wait that fails at once spins near 1.0


def test():
    novalik, replay_path = sys.argv[1:3]
    with xh.Session() as session:
        replay = xh.Replay(replay_path, session.workdir)
        names = [name for name, _, _ in xh.list_displays(replay_path)]
        entries = {display: names.index(display) for display in DISPLAYS}
        for speed in SPEEDS:
            program = session.launch(novalik, "--seed", "2", "--speed", speed)
            xh.through_help(program, replay)
            at = 0
            for display, entry in entries.items():
                xh.move_highlight(program, replay, at, entry)
                at = entry
                menu = xh.menu_reference(replay, entry)
                program.key("Return")
                program.wait_screen(xh.gone_from(menu), 2, f"{display} to start at --speed {speed}")
                time.sleep(0.3)  # well inside the display's first wait
                before = program.cpu_seconds()
                time.sleep(IDLE_S)
                busy = (program.cpu_seconds() - before) / IDLE_S
                expect(busy < IDLE_CPU, f"{display} at --speed {speed} used {busy:.0%} of a core waiting for its step")
                pressed = time.monotonic()
                program.key("Escape")
                program.wait_showing(menu, MENU_TUNE_S + ANSWER_S, f"the menu after Escape in {display} at --speed {speed}")
                print(f"--speed {speed}, {display}: menu back {(time.monotonic() - pressed) * 1000:.0f} ms after Escape")
            program.close_window()
            status, _ = program.wait_exit(2)
            expect(status == 0, f"exit status {status}")


xh.run_main(test)
