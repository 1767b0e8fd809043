"""Pacing in a real window: --stats reports the frames shown while each display ran."""
# usage: test_pacing.py NOVALIK NOVALIK-REPLAY
import re
import sys
import time

import xhelpers as xh
from xhelpers import expect

# Xvfb reports no refresh rate of its own; the program then presents at most 60 frames a second.
PERIOD_MS = 1000 / 60
RUN_S = 2.5
STATS = re.compile(r"(\d+) frames presented; while a display ran: interval median ([\d.]+) ms, "
                   r"99th percentile ([\d.]+) ms \((\d+) intervals\), ([\d.]+) steps a second")


def test():
    novalik, replay_path = sys.argv[1:3]
    with xh.Session() as session:
        replay = xh.Replay(replay_path, session.workdir)
        # Each display at the steps a second its table row gives (the disc display several a refresh).
        for entry, (display, step_rate, _) in enumerate(xh.list_displays(replay_path)):
            program = session.launch(novalik, "--stats", "--seed", str(entry))
            xh.through_help(program, replay)
            xh.move_highlight(program, replay, 0, entry)
            program.key("Return")
            started = time.monotonic()
            time.sleep(RUN_S)
            ran = time.monotonic() - started
            program.close_window()
            status, _ = program.wait_exit(2)
            expect(status == 0, f"{display}: exit status {status}")
            lines = [m for m in map(STATS.search, program.stderr().splitlines()) if m]
            expect(len(lines) == 1, f"{display}: no one stats line in: {program.stderr()}")
            frames, median, p99, intervals, steps = (float(v) for v in lines[0].groups())
            print(f"{display}: {intervals:.0f} intervals in {ran:.2f} s, median {median:.2f} ms, "
                  f"99th percentile {p99:.2f} ms, {steps:.0f} steps a second; {frames:.0f} frames in all")
            expect(abs(steps / step_rate - 1) <= 0.02, f"{display}: {steps} steps a second")
            expect(0.85 * ran * 1000 / PERIOD_MS <= intervals <= 1.02 * ran * 1000 / PERIOD_MS,
                   f"{display}: {intervals:.0f} frames in {ran:.2f} s, not one a refresh")
            expect(abs(median - PERIOD_MS) <= 0.5, f"{display}: median interval {median} ms, want {PERIOD_MS:.2f}")
            expect(p99 <= 1.5 * PERIOD_MS, f"{display}: 99th percentile {p99} ms, above 1.5 frame periods")


xh.run_main(test)
