"""Whole-process figures beside two star-field screensaver hacks, each run on its own Xvfb:
CPU of the program plus the X server (ms of CPU a second, medians of interleaved rounds), the
idle menu with sound on, start to the window mapped, peak memory, and present pacing.
usage: /usr/bin/python3 bench/peers.py NOVALIK NOVALIK-REPLAY [BASELINE-NOVALIK] [SECONDS] [ROUNDS]
The hacks come from `scripts/setup.sh bench`. A measurement, not a test."""
import os
import re
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "window"))
import xhelpers as xh  # noqa: E402
from Xlib import X  # noqa: E402

HACKS = "/usr/libexec/xscreensaver"
DISPLAYS = ["bolletjes", "flonkering", "rotatie", "zijraam", "cockpit"]
STATS = re.compile(r"interval median ([\d.]+) ms, 99th percentile ([\d.]+) ms")
SOUND = {"audio": "disk", "audio_file": "/dev/null"}  # a sound device that works, with its thread


def find_framed_window(program):
    """The NOVALIK window, also inside a window manager's frame (fullscreen runs start evilwm)."""
    root = program.session.x.screen().root
    for child in root.query_tree().children:
        for window in [child, *child.query_tree().children]:
            try:
                if window.get_wm_name() == "NOVALIK" and window.get_attributes().map_state == X.IsViewable:
                    return window
            except Exception:
                pass  # a window that went away meanwhile
    return None


xh.Program.find_window = find_framed_window


def cpu_ms_per_s(pids, seconds):
    before = [xh.cpu_ns(p) for p in pids]
    start = time.monotonic()
    time.sleep(seconds)
    wall = time.monotonic() - start
    return sum(xh.cpu_ns(p) - b for p, b in zip(pids, before)) / 1e6 / wall


def peer(hack, screen, args, seconds):
    with xh.Session(screen) as session:
        process = subprocess.Popen([os.path.join(HACKS, hack), *args], env=session.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(1)
            return cpu_ms_per_s([process.pid, session.xvfb.pid], seconds)
        finally:
            process.kill()
            process.wait()


def display_run(novalik, replay_path, screen, args, display, seconds, stats=False):
    """CPU of one display (ms/s), and its present interval median and 99th percentile with --stats."""
    with xh.Session(screen) as session:
        wm = subprocess.Popen(["evilwm"], env=session.env, stderr=subprocess.DEVNULL) if "--fullscreen" in args else None
        time.sleep(0.3 if wm else 0)
        try:
            replay = xh.Replay(replay_path, session.workdir)
            program = session.launch(novalik, "--seed", "1", *args, *(["--stats"] if stats else []), **SOUND)
            entry = DISPLAYS.index(display)
            if wm:
                # Framed by the window manager the screenshots do not line up: keys go by time.
                program.wait_window()
                for key, pause in [(xh.HELP_KEY_PAGE_1, 2.0), (xh.HELP_KEY_PAGE_2, 0.7)] + [("Down", 1.5)] * entry:
                    time.sleep(pause)
                    program.key(key)
                time.sleep(1.5 if entry == 0 else 0.6)
            else:
                xh.through_help(program, replay)
                xh.move_highlight(program, replay, 0, entry)
            program.key("Return")
            time.sleep(1)
            cost = cpu_ms_per_s([program.process.pid, session.xvfb.pid], seconds)
            program.close_window()
            program.wait_exit(3)
            pacing = STATS.search(program.stderr())
            return cost, tuple(float(v) for v in pacing.groups()) if pacing else None
        finally:
            if wm:
                wm.kill()
                wm.wait()


def idle_and_start(novalik, replay_path, seconds):
    """The menu waiting for a key with sound on (ms/s of the program alone), the median start to
    the window mapped (ms), and peak memory at scale 1 (MB)."""
    with xh.Session() as session:
        replay = xh.Replay(replay_path, session.workdir)
        starts = []
        for _ in range(5):
            program = session.launch(novalik, "--seed", "1", "--scale", "1", **SOUND)
            xh.wait_until(program.find_window, 10, "the window", interval=0.0005)
            starts.append((time.monotonic() - program.started) * 1000)
            program.window = program.find_window()
            time.sleep(0.5)
            peak_mb = int(program.status_field("VmHWM").split()[0]) / 1024
            program.close_window()
            program.wait_exit(3)
        program = session.launch(novalik, "--seed", "1", **SOUND)
        xh.through_help(program, replay)
        time.sleep(1.5)
        idle = cpu_ms_per_s([program.process.pid], seconds)
        program.close_window()
        program.wait_exit(3)
        return idle, statistics.median(starts), peak_mb


def main():
    novalik, replay_path = sys.argv[1:3]
    baseline = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] != "-" else None
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 4
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 3
    builds = {"NOVALIK": novalik, **({"landed": baseline} if baseline else {})}
    cases = {"zijraam 2x": ("1280x1024x24", ["--scale", "2"], "zijraam")}
    cases.update({f"{d} fullscreen": ("1920x1080x24", ["--fullscreen"], d) for d in DISPLAYS})
    samples = {}
    for _ in range(rounds):  # interleaved, so a busy moment of the machine falls on all alike
        for hack in ("wormhole", "galaxy"):
            samples.setdefault((hack, "1280x960"), []).append(peer(hack, "1280x1024x24", ["-geometry", "1280x960"], seconds))
            samples.setdefault((hack, "fullscreen"), []).append(peer(hack, "1920x1080x24", ["-root"], seconds))
        for name, path in builds.items():
            for case, (screen, args, display) in cases.items():
                cost, _ = display_run(path, replay_path, screen, args, display, seconds)
                samples.setdefault((name, case), []).append(cost)
    med = {k: statistics.median(v) for k, v in samples.items()}
    worm_w, worm_f = med[("wormhole", "1280x960")], med[("wormhole", "fullscreen")]
    print(f"CPU of the program + its Xvfb, ms/s, median of {rounds} interleaved rounds of {seconds:g} s")
    print("| figure | NOVALIK | landed | × landed | × wormhole | target |")
    print("|---|---|---|---|---|---|")
    for case in cases:
        ours = med[("NOVALIK", case)]
        landed = med.get(("landed", case))
        worm = worm_w if "2x" in case else worm_f
        target = "≤ 0.5× landed, ≤ 0.22× wormhole" if "2x" in case else "≤ 0.2× wormhole"
        print(f"| {case} | {ours:.1f} | {landed:.1f} | {ours / landed:.2f} | {ours / worm:.2f} | {target} |"
              if landed else f"| {case} | {ours:.1f} | | | {ours / worm:.2f} | {target} |")
    print(f"| wormhole / galaxy, 1280×960 window | {worm_w:.1f} / {med[('galaxy', '1280x960')]:.1f} | | | | |")
    print(f"| wormhole / galaxy, fullscreen 1920×1080 | {worm_f:.1f} / {med[('galaxy', 'fullscreen')]:.1f} | | | | |")
    for name, path in builds.items():
        idle, start_ms, peak_mb = idle_and_start(path, replay_path, seconds)
        print(f"| {name}: menu waiting, sound on | {idle:.2f} ms/s | | | | 0.0 ms/s |")
        print(f"| {name}: start to window mapped (median of 5) | {start_ms:.1f} ms | | | | ≤ 20 ms |")
        print(f"| {name}: peak memory at scale 1 | {peak_mb:.1f} MB | | | | not above landed |")
        _, pacing = display_run(path, replay_path, "1280x1024x24", ["--scale", "2"], "zijraam", seconds, stats=True)
        if pacing:
            print(f"| {name}: zijraam present interval median / 99th percentile | {pacing[0]:.2f} / {pacing[1]:.2f} ms"
                  f" | | | | 16.67 / ≤ 20.0 ms |")


main()
