"""Whole-process figures under Xvfb: CPU of each display and of the idle menu, start-up time,
peak memory. Prints a Markdown table; a measurement, not a test.
usage: /usr/bin/python3 tests/window/figures.py NOVALIK NOVALIK-REPLAY [SECONDS]"""
import statistics
import sys
import time

from Xlib import X

import xhelpers as xh

HELP_TUNE_S = 6 * 2 / 18  # "p18l18o3cef+g+>c" plays before page 1 shows its text


cpu_ns = xh.cpu_ns


def cpu_share(pids, seconds):
    """Share of one core used by each process over `seconds` of wall time."""
    before = [cpu_ns(p) for p in pids]
    start = time.monotonic()
    time.sleep(seconds)
    wall = time.monotonic() - start
    return [(cpu_ns(p) - b) / 1e9 / wall for p, b in zip(pids, before)]


def start_up(session, novalik):
    """Seconds from starting the program to its window being mapped, and to page 1's first line."""
    program = session.launch(novalik, "--seed", "1")
    root = session.x.screen().root
    window = xh.wait_until(program.find_window, 10, "the window", interval=0.001)
    mapped = time.monotonic() - program.started
    program.window = window
    scale, x0, y0 = program.picture()

    def first_line_shown():
        image = root.get_image(x0, y0, 160 * scale, 16 * scale, X.ZPixmap, 0xFFFFFFFF)
        return any(image.data[i:i + 3] == b"\xff\xff\x55" for i in range(0, len(image.data), 4))
    xh.wait_until(first_line_shown, 10, "page 1's first line", interval=0.001)
    text = time.monotonic() - program.started
    program.close_window()
    program.wait_exit(2)
    return mapped, text


def main():
    novalik, replay_path = sys.argv[1:3]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10
    rows = []
    with xh.Session() as session:
        replay = xh.Replay(replay_path, session.workdir)
        starts = [start_up(session, novalik) for _ in range(5)]
        mapped = statistics.median(s[0] for s in starts)
        text = statistics.median(s[1] for s in starts)

        program = session.launch(novalik, "--seed", "1")
        pids = [program.process.pid, session.xvfb.pid]
        xh.through_help(program, replay)
        displays = [name for name, _, _ in xh.list_displays(replay_path)]
        for entry, display in enumerate(displays):
            xh.move_highlight(program, replay, 0 if entry == 0 else entry - 1, entry)
            program.key("Return")
            program.wait_screen(xh.gone_from(xh.menu_reference(replay, entry)), 2, f"{display} to start")
            time.sleep(1)
            ours, server = cpu_share(pids, seconds)
            rows.append((f"{display} running at its paced rate", ours, server))
            program.key("Escape")
        program.wait_showing(xh.menu_reference(replay, len(displays) - 1), 5, "the menu")
        time.sleep(1)
        ours, server = cpu_share(pids, seconds)
        rows.append(("menu waiting for a key", ours, server))
        peak_kb = int(program.status_field("VmHWM").split()[0])
        program.close_window()
        program.wait_exit(2)

    print(f"| figure (Xvfb 1280x1024, window at scale 2, {seconds:g} s a sample) | NOVALIK | X server | target |")
    print("|---|---|---|---|")
    for what, ours, server in rows:
        target = "≤ 0.5 %" if what.startswith("menu") else "≤ 5 %"
        print(f"| CPU, {what} | {ours * 100:.2f} % | {server * 100:.2f} % | {target} |")
    print(f"| start to window shown (median of 5) | {mapped * 1000:.0f} ms | | |")
    print(f"| start to page 1 text, after its {HELP_TUNE_S * 1000:.0f} ms tune (median of 5) | "
          f"{text * 1000:.0f} ms ({(text - HELP_TUNE_S) * 1000:.0f} ms without the tune) | | ≤ 150 ms |")
    print(f"| peak memory (VmHWM, after all five displays) | {peak_kb / 1024:.1f} MB | | ≤ 40 MB |")


main()
