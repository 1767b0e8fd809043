"""The screensaver in its own window: the displays take turns, and activity ends it with status 0."""
# usage: test_screensaver.py NOVALIK
import subprocess
import sys
import time

from saver import xh, is_discs, is_twinkle_field, is_moving_field
from xhelpers import expect

CYCLE_S = 1.5


def start(session, novalik, *extra):
    program = session.launch(novalik, "--screensaver", "--cycle", str(CYCLE_S), "--seed", "7", *extra)
    program.wait_window()
    return program


def pointer_to(session, x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=session.env, check=True)


def test_turns(session, novalik):
    """No help page and no menu: the discs first, then the twinkle field, then the next display."""
    pointer_to(session, 640, 512)
    program = start(session, novalik)
    program.wait_screen(is_discs, 3, "the disc display first")
    program.wait_screen(is_twinkle_field, CYCLE_S + 2, "the twinkle field after one cycle")
    program.wait_screen(is_moving_field, CYCLE_S + 2, "the third display after two cycles")
    # A nudge of a few pixels is no movement.
    pointer_to(session, 643, 514)
    time.sleep(0.3)
    program.check_running()
    pointer_to(session, 680, 540)
    status, took = program.wait_exit(1)
    expect(status == 0, f"a mouse movement: exit status {status}")
    print(f"mouse movement ended it in {took:.3f} s")


ENDINGS = [
    ("a key press", ["key", "x"]),
    ("a lone Shift", ["key", "shift"]),
    ("a mouse click", ["click", "1"]),
]


def test_endings(session, novalik):
    for what, command in ENDINGS:
        program = start(session, novalik)
        program.wait_screen(is_discs, 3, f"the disc display before {what}")
        subprocess.run(["xdotool", *command], env=session.env, check=True)
        status, took = program.wait_exit(1)
        expect(status == 0, f"{what}: exit status {status}: {program.stderr()}")
        expect(program.stderr() == "", f"{what}: stderr {program.stderr()!r}")
        print(f"{what} ended it in {took:.3f} s")


def test():
    novalik = sys.argv[1]
    with xh.Session() as session:
        test_turns(session, novalik)
        test_endings(session, novalik)


xh.run_main(test)
