"""What a start costs, beside the wormhole hack on one Xvfb, in interleaved rounds: exec to the
window mapped (the MapNotify, read as it comes), system calls to that moment (under strace, in
rounds of their own), proportional memory (PSS, the process alone) a second in, and the shared
objects it has loaded. Also NOVALIK's PSS fullscreen at 3840x2160 beside 640x480.
usage: /usr/bin/python3 bench/start_weight.py NOVALIK [OTHER-NOVALIK] [--rounds N]
Medians of the rounds; a measurement, not a test. The hack comes from `scripts/setup.sh bench`."""
import argparse
import os
import re
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "window"))
import xhelpers as xh  # noqa: E402
from peers import until_mapped  # noqa: E402

WORMHOLE = ["/usr/libexec/xscreensaver/wormhole", "-geometry", "640x480"]


def stop(process):
    process.kill()
    process.wait()


def weight(pid):
    """PSS in MB and the number of shared objects mapped."""
    with open(f"/proc/{pid}/smaps_rollup") as f:
        pss = int(re.search(r"^Pss:\s+(\d+)", f.read(), re.M).group(1)) / 1024
    with open(f"/proc/{pid}/maps") as f:
        objects = {line.split()[-1] for line in f if re.search(r"\.so(\.[\d.]+)?$", line.strip())}
    return pss, len(objects)


def syscalls(session, command, env, workdir):
    """System calls of every thread from the exec to the MapNotify."""
    log = os.path.join(workdir, "strace.log")
    process, _, mapped = until_mapped(session, ["strace", "-f", "-qq", "-ttt", "-o", log, *command], env)
    time.sleep(0.3)
    stop(process)
    count = 0
    with open(log) as f:
        for line in f:
            fields = line.split(None, 2)
            if len(fields) == 3 and not fields[2].startswith(("+++", "---", "<...")) and float(fields[1]) <= mapped:
                count += 1
    return count


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("novalik", nargs="+")
    parser.add_argument("--rounds", type=int, default=15)
    args = parser.parse_args()
    programs = {f"novalik {i + 1}" if len(args.novalik) > 1 else "novalik": [path]
                for i, path in enumerate(args.novalik)}
    programs["wormhole"] = WORMHOLE
    start, pss, objects, calls = ({name: [] for name in programs} for _ in range(4))
    with xh.Session("1280x1024x24") as session:
        env = dict(session.env, **session.sound_env("dummy"))
        for _ in range(args.rounds):
            for name, command in programs.items():
                process, began, mapped = until_mapped(session, command, env)
                start[name].append((mapped - began) * 1000)
                time.sleep(1)
                p, o = weight(process.pid)
                pss[name].append(p)
                objects[name].append(o)
                stop(process)
        for _ in range(max(3, args.rounds // 3)):
            for name, command in programs.items():
                calls[name].append(syscalls(session, command, env, session.workdir))
    print(f"{'program':<12} {'start ms':>9} {'PSS MB':>7} {'objects':>8} {'syscalls':>9}  (medians of {args.rounds} rounds)")
    for name in programs:
        print(f"{name:<12} {statistics.median(start[name]):9.2f} {statistics.median(pss[name]):7.2f} "
              f"{statistics.median(objects[name]):8.0f} {statistics.median(calls[name]):9.0f}")
    for name in programs:
        if name == "wormhole":
            continue
        print(f"{name} / wormhole: start {statistics.median(start[name]) / statistics.median(start['wormhole']):.2f}, "
              f"PSS {statistics.median(pss[name]) / statistics.median(pss['wormhole']):.2f}")
    # Memory at sizes: the same program on a small and a 4K screen.
    for name, command in programs.items():
        if name == "wormhole":
            continue
        sizes = []
        for screen, options in (("1280x1024x24", ["--scale", "1"]), ("3840x2160x24", ["--fullscreen"])):
            with xh.Session(screen) as session:
                env = dict(session.env, **session.sound_env("dummy"))
                process, _, _ = until_mapped(session, [*command, *options], env)
                time.sleep(1.5)
                sizes.append(weight(process.pid)[0])
                stop(process)
        print(f"{name} PSS: 640x480 {sizes[0]:.2f} MB, 3840x2160 fullscreen {sizes[1]:.2f} MB")


main()
