#!/usr/bin/env python3
"""Runs random cases through the native novalik-replay and the one for Node.js, and compares
their traces, error lines, exit statuses, PNG and GIF bytes. A mismatch prints the case to rerun.

usage: differential.py NATIVE_REPLAY WASM_REPLAY [CASES [SEED]]"""
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile

KEYS = ["up", "down", "left", "right", "enter", "esc", "space", "tab", "backspace", "comma", "home", "end",
        "pgup", "pgdn", "ins", "del", "f1", "f2", "f5", "f10", "f12", "shift", "a", "q", "x", "1", "5", ".", "+", "-"]


def run_names(native):
    listed = subprocess.run([native, "--list-displays"], capture_output=True, text=True, check=True).stdout
    return ["program", "menu", "help"] + [line.split("\t")[0] for line in listed.splitlines()]


def make_case(rng, names, work, index):
    args = ["--run", rng.choice(names), "--trace", "--max-polls", str(rng.randint(0, 400))]
    if rng.random() < 0.8:
        poll, items = 0, []
        for _ in range(rng.randint(0, 10)):
            poll += rng.randint(0, 30)
            items.append(f"{poll}:{rng.choice(KEYS)}")
        if items:
            args += ["--keys", ",".join(items)]
    if rng.random() < 0.7:
        args += ["--clock", rng.choice([f"{rng.uniform(0, 86400):.3f}", str(rng.randint(0, 86399)), "86399.999"])]
    if rng.random() < 0.3:
        args += ["--tick", f"{rng.choice([0.001, 0.01, 0.05, 0.5, 3.25]):g}"]
    files = {}
    if rng.random() < 0.5:
        # Sometimes too few values, so that the run ends for want of them.
        count = rng.choice([1, 5, 50, 500, 5000])
        values = "".join(f"{rng.random():.{rng.randint(1, 9)}f}\n" for _ in range(count))
        files["random.txt"] = values
        args += ["--random", "random.txt"]
    if rng.random() < 0.7:
        args += ["--png", "out.png"]
        if rng.random() < 0.2:
            args += ["--icon", f"{rng.choice([16, 32, 48, 100])},{rng.randint(1, 480)},{rng.randint(1, 100)}"]
    if rng.random() < 0.25:
        args += ["--gif", "out.gif", "--frames", str(rng.randint(1, 40))]
    # Some options in the form --name=value, as the program takes them too.
    joined, i = [], 0
    while i < len(args):
        if i + 1 < len(args) and not args[i + 1].startswith("--") and rng.random() < 0.3:
            joined.append(f"{args[i]}={args[i + 1]}")
            i += 2
        else:
            joined.append(args[i])
            i += 1
    return joined, files


def run(replay, args, files, where):
    os.makedirs(where)
    for name, text in files.items():
        with open(os.path.join(where, name), "w") as f:
            f.write(text)
    done = subprocess.run([replay] + args, cwd=where, capture_output=True, timeout=300)
    outputs = {}
    for name in ("out.png", "out.gif"):
        path = os.path.join(where, name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                outputs[name] = f.read()
    return done.returncode, done.stdout, done.stderr, outputs


def main():
    native, wasm = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    cases = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 27
    rng = random.Random(seed)
    names = run_names(native)
    with tempfile.TemporaryDirectory() as work:
        plan = [make_case(rng, names, work, i) for i in range(cases)]

        def compare(i):
            args, files = plan[i]
            a = run(native, args, files, os.path.join(work, f"{i}-native"))
            b = run(wasm, args, files, os.path.join(work, f"{i}-wasm"))
            problems = [what for what, x, y in zip(("status", "trace", "errors", "files"), a, b) if x != y]
            return i, problems, a[0]

        failed = 0
        # The runner's own texts first: its usage, read from the option rows, and the display list.
        for fixed in (["--help"], ["--list-displays"]):
            a = run(native, fixed, {}, os.path.join(work, f"{fixed[0]}-native"))
            b = run(wasm, fixed, {}, os.path.join(work, f"{fixed[0]}-wasm"))
            if a != b:
                failed += 1
                print(f"{fixed[0]} differs")
        statuses = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            for i, problems, status in pool.map(compare, range(cases)):
                statuses[status] = statuses.get(status, 0) + 1
                if problems:
                    failed += 1
                    args, files = plan[i]
                    extra = f" (random.txt: case {i} of seed {seed})" if files else ""
                    print(f"case {i} differs in {', '.join(problems)}: novalik-replay {' '.join(args)}{extra}")
    print(f"{cases} cases, seed {seed}, exit statuses {dict(sorted(statuses.items()))}: {failed} differ")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
