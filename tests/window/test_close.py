"""Closing the window, or SIGHUP, SIGTERM or SIGINT, ends the program at once with status 0,
wherever it is."""
# usage: test_close.py NOVALIK NOVALIK-REPLAY [close|SIGHUP|SIGTERM|SIGINT]
import os
import signal
import sys

import xhelpers as xh
from xhelpers import expect

LIMIT_S = 0.25


HOW = sys.argv[3] if len(sys.argv) > 3 else "close"


def close_and_check(program, where):
    if HOW == "close":
        program.close_window()
    else:
        os.kill(program.process.pid, getattr(signal, HOW))
    status, seconds = program.wait_exit(2)
    expect(status == 0, f"{HOW} {where}: exit status {status}: {program.stderr()}")
    expect(seconds <= LIMIT_S, f"{HOW} {where}: ended after {seconds * 1000:.0f} ms")
    xh.wait_until(program.group_gone, 1, f"nothing left running after {HOW} {where}")
    expect(program.find_window() is None, f"{HOW} {where}: the window is still there")
    print(f"{HOW} {where}: status 0 after {seconds * 1000:.0f} ms")


def test():
    novalik, replay_path = sys.argv[1:3]
    with xh.Session() as session:
        replay = xh.Replay(replay_path, session.workdir)

        # Help page 1 plays its tune before any text shows, through a real (disk) sound device.
        sound = os.path.join(session.workdir, "tune.raw")
        program = session.launch(novalik, audio="disk", audio_file=sound)
        program.wait_window()
        screen = program.screenshot()
        expect(set(screen.pixels) == {xh.BLACK}, "help page 1 shows text before its tune has played")
        close_and_check(program, "while a tune plays")

        program = session.launch(novalik)
        program.wait_window()
        program.wait_showing(replay.screen("--run", "help"), 10, "help page 1")
        program.key(xh.HELP_KEY_PAGE_1)
        program.wait_showing(replay.screen("--run", "help", "--keys", "1:x"), 10, "help page 2")
        close_and_check(program, "on a help page")

        program = session.launch(novalik)
        xh.through_help(program, replay)
        xh.move_highlight(program, replay, 0, 2)
        program.key("Return")
        program.wait_screen(xh.gone_from(xh.menu_reference(replay, 2)), 2, "rotatie to start")
        close_and_check(program, "while a display runs")

        program = session.launch(novalik)
        xh.through_help(program, replay)
        xh.move_highlight(program, replay, 0, xh.end_entry(replay))
        program.key("Return")
        program.wait_showing(replay.screen("--run", "menu", "--keys", "20:up,40:enter"), 5, "the exit confirmation")
        close_and_check(program, "in the exit confirmation")


xh.run_main(test)
