"""A sound device that never opens (SDL's disk driver writing into a FIFO that nobody reads)
delays no frame and no key, and a quit signal or a closed window still ends the program at
once; so do they and the farewell tune with the device stuck in a write (the FIFO opened by a
reader that never reads); a quit signal also ends it while the X server it draws on has stopped."""
# usage: test_stuck_sound.py NOVALIK NOVALIK-REPLAY
import os
import signal
import sys
import time

import xhelpers as xh
from xhelpers import expect

LIMIT_S = 0.25
FAREWELL_S = 0.7  # the farewell tune ("p18l18o4c<g+f+ec", 6 eighteenths of 2 s) and a little


def ends_at_once(program, how, where):
    status, seconds = program.wait_exit(2)
    expect(status == 0, f"{how} {where}: exit status {status}: {program.stderr()}")
    expect(seconds <= LIMIT_S, f"{how} {where}: ended after {seconds * 1000:.0f} ms")
    xh.wait_until(program.group_gone, 1, f"nothing left running after {how} {where}")
    print(f"{how} {where}: status 0 after {seconds * 1000:.0f} ms")


def stuck_program(session, replay, fifo):
    """The program past its help pages into the menu, its sound device stuck opening."""
    program = session.launch(session.novalik, "--seed", "2", audio="disk", audio_file=fifo)
    xh.through_help(program, replay)
    return program


def test():
    novalik, replay_path = sys.argv[1:3]
    with xh.Session() as session:
        session.novalik = novalik
        replay = xh.Replay(replay_path, session.workdir)
        fifo = os.path.join(session.workdir, "nobody-reads")
        os.mkfifo(fifo)

        # Pages, keys and the menu come as without sound; each tune keeps its time silently.
        program = stuck_program(session, replay, fifo)
        xh.move_highlight(program, replay, 0, 2)
        expect(program.stderr() == "", f"stderr while the device opens: {program.stderr()!r}")
        os.kill(program.process.pid, signal.SIGTERM)
        ends_at_once(program, "SIGTERM", "with the sound device stuck opening")

        program = stuck_program(session, replay, fifo)
        program.close_window()
        ends_at_once(program, "closing the window", "with the sound device stuck opening")

        # The device opened and stuck in a write once the FIFO is full: no way out waits on it.
        reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        try:
            for how in ("SIGTERM", "closing the window", "the farewell tune"):
                program = stuck_program(session, replay, fifo)
                time.sleep(1)  # the menu's tune and the silence after it fill the pipe
                if how == "SIGTERM":
                    os.kill(program.process.pid, signal.SIGTERM)
                elif how == "closing the window":
                    program.close_window()
                else:
                    xh.move_highlight(program, replay, 0, xh.end_entry(replay))
                    program.key("Return")
                    program.wait_showing(replay.screen("--run", "menu", "--keys", "20:up,40:enter"), 5,
                                         "the exit confirmation")
                    program.key("Escape")
                    time.sleep(FAREWELL_S)
                ends_at_once(program, how, "with the sound device stuck in a write")
        finally:
            os.close(reader)

        # The X server stopped: what the program draws fills the connection, and its next
        # write blocks; the signal's event never gets read there.
        program = session.launch(novalik, "--seed", "2", "--mute")
        xh.through_help(program, replay)
        program.key("Return")  # Bolletjes, which draws without pause
        time.sleep(0.5)
        os.kill(session.xvfb.pid, signal.SIGSTOP)
        try:
            time.sleep(1)  # long enough for the connection to fill
            os.kill(program.process.pid, signal.SIGTERM)
            ends_at_once(program, "SIGTERM", "with the X server stopped")
        finally:
            os.kill(session.xvfb.pid, signal.SIGCONT)


xh.run_main(test)
