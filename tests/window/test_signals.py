"""Signals before the window exists and in a daemon's window, and the X server going away."""
# usage: test_signals.py NOVALIK NOVALIK-REPLAY
import os
import signal
import socket
import sys

from Xlib import X

import xhelpers as xh
from xhelpers import expect

LIMIT_S = 0.25


def silent_x_server():
    """A listening TCP socket where an X server would be, which accepts and never answers: the
    program then hangs in its first slow step, reaching the display. Returns it and its DISPLAY."""
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    for number in range(500, 1500):
        try:
            server.bind(("127.0.0.1", 6000 + number))
            break
        except OSError:
            continue
    else:
        raise xh.TestFailure("no free port for the silent X server")
    server.listen(4)
    server.settimeout(10)
    return server, f"127.0.0.1:{number}"


def ends_at_once(program, how, where):
    status, seconds = program.wait_exit(2)
    expect(status == 0, f"{how} {where}: exit status {status}: {program.stderr()}")
    expect(seconds <= LIMIT_S, f"{how} {where}: ended after {seconds * 1000:.0f} ms")
    print(f"{how} {where}: status 0 after {seconds * 1000:.0f} ms")


def test_while_reaching_the_display(session, novalik):
    server, display = silent_x_server()
    with server:
        cases = [("SIGTERM", []), ("SIGHUP", []), ("SIGINT", []),
                 ("SIGTERM", ["--screensaver", "--window-id", "0x200001"])]
        for how, args in cases:
            program = session.launch(novalik, *args, display=display)
            connection, _ = server.accept()  # the program is in its connect now, waiting for an answer
            with connection:
                os.kill(program.process.pid, getattr(signal, how))
                ends_at_once(program, how, f"while reaching a silent display {' '.join(args)}".rstrip())


def test_in_a_daemons_window(session, novalik):
    screen = session.x.screen()
    window = screen.root.create_window(0, 0, 700, 500, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
                                       background_pixel=0xFFFFFF)
    window.map()
    session.x.sync()
    program = session.launch(novalik, "--screensaver", "--window-id", str(window.id))

    def drawn():
        program.check_running()
        return window.get_image(0, 0, 700, 500, X.ZPixmap, 0xFFFFFFFF).data.count(b"\x00\x00\x00") > 100000
    xh.wait_until(drawn, 10, "the screensaver to draw in the daemon's window")
    os.kill(program.process.pid, signal.SIGHUP)
    ends_at_once(program, "SIGHUP", "in a daemon's window")


def test_server_gone(session, novalik, replay):
    program = session.launch(novalik)
    program.wait_window()
    program.wait_showing(replay.screen("--run", "help"), 10, "help page 1")
    session.xvfb.kill()
    status, _ = program.wait_exit(5)
    lines = program.stderr().splitlines()
    expect(status == 1, f"X server gone: exit status {status}: {lines}")
    expect(len(lines) == 1 and lines[0].startswith("novalik: "), f"X server gone: stderr {lines}")
    print(f"X server gone: status 1, {lines[0]!r}")


def test():
    novalik, replay_path = sys.argv[1:3]
    with xh.Session() as session:
        test_in_a_daemons_window(session, novalik)
        test_while_reaching_the_display(session, novalik)
    with xh.Session() as session:
        test_server_gone(session, novalik, xh.Replay(replay_path, session.workdir))


xh.run_main(test)
