"""Start to the window mapped and peak memory at scale 1, builds interleaved on one Xvfb.
usage: /usr/bin/python3 bench/start_memory.py NOVALIK [NOVALIK ...] [--rounds N]
Each round starts every build once; medians over the rounds. A measurement, not a test."""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "window"))
import xhelpers as xh  # noqa: E402

SOUND = {"audio": "disk", "audio_file": "/dev/null"}  # as peers.py: a sound device that works


def one_start(session, novalik):
    program = session.launch(novalik, "--seed", "1", "--scale", "1", **SOUND)
    xh.wait_until(program.find_window, 10, "the window", interval=0.0005)
    start_ms = (time.monotonic() - program.started) * 1000
    program.window = program.find_window()
    time.sleep(0.5)  # the first frames drawn and shown
    peak_mb = int(program.status_field("VmHWM").split()[0]) / 1024
    program.close_window()
    program.wait_exit(3)
    return start_ms, peak_mb


def main():
    args = sys.argv[1:]
    rounds = 9
    if "--rounds" in args:
        i = args.index("--rounds")
        rounds = int(args[i + 1])
        del args[i:i + 2]
    builds = args
    samples = {b: ([], []) for b in builds}
    with xh.Session() as session:
        for _ in range(rounds):
            for build in builds:
                start_ms, peak_mb = one_start(session, build)
                samples[build][0].append(start_ms)
                samples[build][1].append(peak_mb)
    print(f"medians of {rounds} interleaved starts, scale 1, sound on (disk driver)")
    print("| build | start to window mapped | peak memory (VmHWM) |")
    print("|---|---|---|")
    for build, (starts, peaks) in samples.items():
        print(f"| {build} | {statistics.median(starts):.1f} ms | {statistics.median(peaks):.2f} MB |")


main()
