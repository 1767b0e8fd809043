"""CPU of the screensaver under Xvfb, display by display, in its own window and in a foreign one.
Prints a Markdown table; a measurement, not a test.
usage: /usr/bin/python3 tests/desktop/screensaver_figures.py NOVALIK [CYCLE_SECONDS]
(the displays are those the novalik-replay beside NOVALIK lists)"""
import os
import statistics
import sys
import time

from Xlib import X

from saver import xh, is_discs

MARGIN_S = 1.0  # left out at each end of a cycle, around the change of display


cpu_ns = xh.cpu_ns


def per_display(program, pids, cycle_s, count):
    """Share of one core for each pid during each display's cycle, first display first."""
    program.wait_screen(is_discs, 5, "the disc display")
    started = time.monotonic()  # within a frame or two of the first cycle's start
    shares = []
    for k in range(count):
        begin = started + k * cycle_s + MARGIN_S
        time.sleep(max(0.0, begin - time.monotonic()))
        before = [cpu_ns(p) for p in pids]
        t0 = time.monotonic()
        time.sleep(cycle_s - 2 * MARGIN_S)
        wall = time.monotonic() - t0
        shares.append([(cpu_ns(p) - b) / 1e9 / wall for p, b in zip(pids, before)])
    return shares


def main():
    novalik = sys.argv[1]
    cycle_s = float(sys.argv[2]) if len(sys.argv) > 2 else 12
    displays = [name for name, _, _ in xh.list_displays(os.path.join(os.path.dirname(novalik), "novalik-replay"))]
    rows = []
    with xh.Session() as session:
        program = session.launch(novalik, "--screensaver", "--cycle", str(cycle_s), "--seed", "1")
        program.wait_window()
        own = per_display(program, [program.process.pid, session.xvfb.pid], cycle_s, len(displays))
        program.kill()

        screen = session.x.screen()
        window = screen.root.create_window(0, 0, 1280, 1024, 0, screen.root_depth, X.InputOutput,
                                           X.CopyFromParent, background_pixel=0)
        window.map()
        session.x.sync()
        program = session.launch(novalik, "--window-id", str(window.id), "--cycle", str(cycle_s), "--seed", "1")
        program.window = window
        foreign = per_display(program, [program.process.pid, session.xvfb.pid], cycle_s, len(displays))
        program.kill()
    print(f"| screensaver display (cycle {cycle_s:g} s, middle {cycle_s - 2 * MARGIN_S:g} s measured) "
          "| own window (scale 2): NOVALIK | Xvfb | 1280x1024 foreign window (scale 2): NOVALIK | Xvfb |")
    print("|---|---|---|---|---|")
    for name, (a, b), (c, d) in zip(displays, own, foreign):
        print(f"| {name} | {a:.1%} | {b:.1%} | {c:.1%} | {d:.1%} |")
    print(f"| median | {statistics.median(r[0] for r in own):.1%} | {statistics.median(r[1] for r in own):.1%} "
          f"| {statistics.median(r[0] for r in foreign):.1%} | {statistics.median(r[1] for r in foreign):.1%} |")


main()
