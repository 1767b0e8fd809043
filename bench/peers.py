"""Whole-process figures beside two star-field screensaver hacks and the floor program, each run
on its own Xvfb: CPU of the program alone and with its X server (ms of CPU a second, medians of
interleaved rounds) for all five displays at scale 2 and for Zijraam at every size, start to the
window mapped (the MapNotify, read as it comes), peak memory after a display has run at each
size, the idle menu, and present pacing.
usage: /usr/bin/python3 bench/peers.py BUILD-DIR [--landed NOVALIK] [--seconds S] [--rounds N] [--readme README.md]
       [--floor-only] (the five displays beside the floor program alone)
       [--paired] (with --floor-only: the floor program and each build run at once, each on its own
       Xvfb, their CPU read over the same windows, so the machine's load falls on all alike; the
       ratios are medians of each window's)
       [--display NAME ...] (with --paired: only these displays)
       [--alternate CPU,CPU] (with --paired: the programs take turns in each window, one at a time,
       each on the first processor and its Xvfb on the second, the others stopped meanwhile)
       [--restarts K] (with --paired: K runs of --rounds windows, every program started afresh in
       each, so each run finds its own processors and caches; the ratio is the median of the runs')
BUILD-DIR holds novalik, novalik-replay and bench/novalik-floor; --readme rewrites the table
between the README's peers.py marks. The hacks come from `scripts/setup.sh bench`. A
measurement, not a test."""
import argparse
import os
import re
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "window"))
import xhelpers as xh  # noqa: E402
from Xlib import X  # noqa: E402
from Xlib import display as xdisplay  # noqa: E402

HACKS = "/usr/libexec/xscreensaver"
DISPLAYS = []  # in menu order, as the build's novalik-replay --list-displays gives them (read in main)
STATS = re.compile(r"interval median ([\d.]+) ms, 99th percentile ([\d.]+) ms")
SOUND = {"audio": "disk", "audio_file": "/dev/null"}  # a sound device that works, with its thread
# Zijraam, the costliest display, at each size: Xvfb screen, NOVALIK's options, the hacks' options.
SIZES = {
    "scale 1": ("1280x1024x24", ["--scale", "1"], ["-geometry", "640x480"]),
    "scale 2": ("1280x1024x24", ["--scale", "2"], ["-geometry", "1280x960"]),
    "1920×1080": ("1920x1080x24", ["--fullscreen"], ["-root"]),
    "3840×2160": ("3840x2160x24", ["--fullscreen"], ["-root"]),
}


def cpu_ms_per_s(own, server, seconds):
    """CPU of the program alone and of the program plus its X server, ms a second."""
    return cpu_over_window({None: (own, server)}, seconds)[None]


def cpu_over_window(pairs, seconds):
    """For {name: (program, X server)}, read over one window of `seconds`: {name: (alone, with
    X)} in ms a second."""
    before = {name: tuple(xh.cpu_ns(p) for p in pids) for name, pids in pairs.items()}
    start = time.monotonic()
    time.sleep(seconds)
    wall = time.monotonic() - start
    after = {name: tuple(xh.cpu_ns(p) for p in pids) for name, pids in pairs.items()}
    return {name: ((after[name][0] - b[0]) / 1e6 / wall, (after[name][0] - b[0] + after[name][1] - b[1]) / 1e6 / wall)
            for name, b in before.items()}


def peak_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        return int(re.search(r"VmHWM:\s+(\d+)", status.read()).group(1)) / 1024


def other_program(command, screen, seconds, settle=1.0):
    """A hack or the floor program: (own, with X) ms/s and its peak memory."""
    with xh.Session(screen) as session:
        process = subprocess.Popen(command, env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(settle)
            cost = cpu_ms_per_s(process.pid, session.xvfb.pid, seconds)
            return cost, peak_mb(process.pid)
        finally:
            process.kill()
            process.wait()


def display_run(novalik, replay_path, screen, args, display, seconds, stats=False):
    """One display of NOVALIK: (own, with X) ms/s, its peak memory once it has run, and with
    --stats its present interval median and 99th percentile."""
    with xh.Session(screen) as session:
        fullscreen = "--fullscreen" in args
        if fullscreen:
            session.start_window_manager()
        options = [*args, *(["--stats"] if stats else [])]
        if not fullscreen:
            program = enter_display(session, novalik, replay_path, display, options)
        else:
            program = session.launch(novalik, "--seed", "1", *options, **SOUND)
            entry = DISPLAYS.index(display)
            # Framed by the window manager the screenshots may not line up: keys go by time.
            program.wait_window()
            for key, pause in [(xh.HELP_KEY_PAGE_1, 2.0), (xh.HELP_KEY_PAGE_2, 0.7)] + [("Down", 1.5)] * entry:
                time.sleep(pause)
                program.key(key)
            time.sleep(1.5 if entry == 0 else 0.6)
            program.key("Return")
        time.sleep(1)
        cost = cpu_ms_per_s(program.process.pid, session.xvfb.pid, seconds)
        memory = peak_mb(program.process.pid)
        program.close_window()
        program.wait_exit(3)
        pacing = STATS.search(program.stderr())
        return cost, memory, tuple(float(v) for v in pacing.groups()) if pacing else None


def enter_display(session, novalik, replay_path, display, args):
    """NOVALIK started on `session` and the display entered through the help pages and the menu."""
    replay = xh.Replay(replay_path, session.workdir)
    program = session.launch(novalik, "--seed", "1", *args, **SOUND)
    xh.through_help(program, replay)
    xh.move_highlight(program, replay, 0, DISPLAYS.index(display))
    program.key("Return")
    return program


def pin(pid, cpu):
    """Every thread of `pid` to processor `cpu` (a thread started later inherits it)."""
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            os.sched_setaffinity(int(task), {cpu})
        except (ProcessLookupError, PermissionError):
            pass  # a thread that ended meanwhile


def paired_display(builds, replay_path, floor, display, windows, seconds, turn=0, cpus=None):
    """The floor program and every build on `display` at once, each on its own Xvfb: for each
    window of `seconds`, {name: (own, with X)} in ms a second. `turn` rotates the order they start
    in: the one started last finds the processors the others left, so runs take turns at it.
    With `cpus` (two processors), each program runs on the first and its Xvfb on the second, one
    program at a time: the others are stopped meanwhile, and in each window every program has its
    turn, so all meet the same processors and the same moment's load."""
    names = ["floor", *builds]
    order = names[turn % len(names):] + names[:turn % len(names)]
    sessions = {}
    floor_process = None
    stopped = set()
    try:
        for name in order:
            sessions[name] = xh.Session("1280x1024x24")
        pids = {}
        for name in order:
            session = sessions[name]
            if name == "floor":
                floor_process = subprocess.Popen([floor, display, "2"], env=session.env, stdout=subprocess.DEVNULL,
                                                 stderr=subprocess.DEVNULL)
                pids[name] = (floor_process.pid, session.xvfb.pid)
            else:
                program = enter_display(session, builds[name], replay_path, display, ["--scale", "2"])
                pids[name] = (program.process.pid, session.xvfb.pid)
        if cpus:
            for own, server in pids.values():
                pin(own, cpus[0])
                pin(server, cpus[1])
                os.kill(own, signal.SIGSTOP)
                stopped.add(own)
        else:
            time.sleep(1.5)
        rows = []
        for window in range(windows):
            if not cpus:
                rows.append(cpu_over_window(pids, seconds))
                continue
            row = {}
            for name in order[window % len(order):] + order[:window % len(order)]:
                own = pids[name][0]
                os.kill(own, signal.SIGCONT)
                stopped.discard(own)
                time.sleep(0.5)  # back at its pace after the stop
                row.update(cpu_over_window({name: pids[name]}, seconds))
                os.kill(own, signal.SIGSTOP)
                stopped.add(own)
            rows.append(row)
        return rows
    finally:
        for own in stopped:
            try:
                os.kill(own, signal.SIGCONT)
            except ProcessLookupError:
                pass  # it has ended: the session's close finds it gone
        if floor_process is not None:
            floor_process.kill()
            floor_process.wait()
        for session in sessions.values():
            session.close()


def paired_table(args, builds, runs_by_display):
    """`runs_by_display`: {display: [run, ...]}, a run being paired_display's windows."""
    names = list(builds)
    restarted = args.restarts > 1
    afresh = f"{args.restarts} runs, each with every program started afresh, " if restarted else ""
    if args.alternate:
        first, second = args.alternate.split(",")
        how = (f"each on its own Xvfb, taking turns: one program at a time on processor {first} and its Xvfb on "
               f"{second}, the others stopped, each read for {args.seconds:g} s in each of {args.rounds} windows")
    else:
        how = f"running at once, each on its own Xvfb, read over the same {args.rounds} windows of {args.seconds:g} s"
    ratio_is = ("the median of the runs' medians of each window's ratio, and the runs' range" if restarted
                else "the median of each window's ratio")
    out = [f"CPU in ms a second (the program alone / with its Xvfb), the floor program and {' and '.join(names)}, "
           f"{afresh}{how}; × floor: {ratio_is} (alone / with X)", ""]
    out += ["| scale 2 (1280×960) | floor | " + " | ".join(f"{n} | {n} × floor" for n in names) + " | target |",
            "|---|---|" + "---|---|" * len(names) + "---|"]
    for d, runs in runs_by_display.items():
        rows = [r for run in runs for r in run]

        def med(name, k):
            return statistics.median(r[name][k] for r in rows)

        def run_ratios(name, k):
            return [statistics.median(r[name][k] / r["floor"][k] for r in run) for run in runs]

        def ratio(name, k):
            ratios = run_ratios(name, k)
            text = f"{statistics.median(ratios):.2f}"
            return text + (f" ({min(ratios):.2f}–{max(ratios):.2f})" if restarted else "")
        row = f"| {d.capitalize()} | {med('floor', 0):.1f} / {med('floor', 1):.1f} | "
        row += " | ".join(f"{med(n, 0):.1f} / {med(n, 1):.1f} | {ratio(n, 0)} / {ratio(n, 1)}" for n in names)
        out.append(row + " | ≤ 1.3 / ≤ 1.15 |")
    command = "/usr/bin/python3 bench/peers.py build" + (" --landed LANDED-NOVALIK" if "landed" in builds else "") + \
        f" --floor-only --paired --seconds {args.seconds:g} --rounds {args.rounds}" + \
        (f" --restarts {args.restarts}" if restarted else "") + \
        (f" --alternate {args.alternate}" if args.alternate else "") + "".join(f" --display {d}" for d in args.display or [])
    out += ["", "```sh", command, "```"]
    return "\n".join(out)


def until_mapped(session, command, env):
    """Starts `command`; returns (process, wall-clock time of the exec, of the first MapNotify on
    the display, read as it arrives)."""
    watcher = xdisplay.Display(session.display_name)
    watcher.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    watcher.sync()
    started = time.time()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            event = watcher.next_event()  # blocks on the connection: no polling
            if event.type == X.MapNotify:
                return process, started, time.time()
    finally:
        watcher.close()


def start_ms(session, command, env):
    """Exec to the first window mapped on the display."""
    process, started, mapped = until_mapped(session, command, env)
    process.kill()
    process.wait()
    return (mapped - started) * 1000


def idle_menu(novalik, replay_path, seconds):
    """The menu waiting for a key with sound on: ms/s of the program alone."""
    with xh.Session() as session:
        replay = xh.Replay(replay_path, session.workdir)
        program = session.launch(novalik, "--seed", "1", **SOUND)
        xh.through_help(program, replay)
        time.sleep(1.5)
        own, _ = cpu_ms_per_s(program.process.pid, session.xvfb.pid, seconds)
        program.close_window()
        program.wait_exit(3)
        return own


def measure(args):
    build = args.build_dir
    novalik, replay = os.path.join(build, "novalik"), os.path.join(build, "novalik-replay")
    floor = os.path.join(build, "bench", "novalik-floor")
    builds = {"NOVALIK": novalik, **({"landed": args.landed} if args.landed else {})}
    cpu, memory = {}, {}

    def add(key, result):
        (own, total), peak = result[0], result[1]
        cpu.setdefault(key, []).append((own, total))
        memory.setdefault(key, []).append(peak)

    for _ in range(args.rounds):  # interleaved, so a busy moment of the machine falls on all alike
        for display in DISPLAYS:
            add(("floor", display), other_program([floor, display, "2"], "1280x1024x24", args.seconds, 1.5))
            for name, path in builds.items():
                add((name, display), display_run(path, replay, "1280x1024x24", ["--scale", "2"], display,
                                                 args.seconds))
        if args.floor_only:
            continue
        for size, (screen, options, hack_options) in SIZES.items():
            for hack in ("wormhole", "galaxy"):
                add((hack, size), other_program([os.path.join(HACKS, hack), *hack_options], screen, args.seconds))
            if size == "scale 2":
                continue  # Zijraam at scale 2 is in the display rows
            for name, path in builds.items():
                add((name, f"zijraam {size}"), display_run(path, replay, screen, options, "zijraam", args.seconds))
    if args.floor_only:
        return builds, cpu, memory, None, None
    starts = {}
    with xh.Session() as session:
        env = dict(session.env, **session.sound_env(**SOUND))
        commands = {name: [path, "--seed", "1", "--scale", "1"] for name, path in builds.items()}
        commands.update({hack: [os.path.join(HACKS, hack), "-geometry", "640x480"] for hack in ("wormhole", "galaxy")})
        for _ in range(15):
            for name, command in commands.items():
                starts.setdefault(name, []).append(start_ms(session, command, env))
    extra = {}
    for name, path in builds.items():
        extra[(name, "idle")] = idle_menu(path, replay, args.seconds)
        extra[(name, "pacing")] = display_run(path, replay, "1280x1024x24", ["--scale", "2"], "zijraam",
                                              args.seconds, stats=True)[2]
    return builds, cpu, memory, starts, extra


def table(args, builds, cpu, memory, starts, extra):
    med = {k: (statistics.median(o for o, _ in v), statistics.median(t for _, t in v)) for k, v in cpu.items()}
    mem = {k: statistics.median(v) for k, v in memory.items()}
    landed = "landed" in builds
    out = [f"CPU in ms a second (the program alone / with its Xvfb), medians of {args.rounds} interleaved rounds "
           f"of {args.seconds:g} s; × floor: NOVALIK's over the floor program's (alone / with X)", ""]
    out += ["| scale 2 (1280×960) | NOVALIK | " + ("landed | " if landed else "") + "floor | × floor | target |",
            "|---|---|" + ("---|" if landed else "") + "---|---|---|"]
    for d in DISPLAYS:
        ours, fl = med[("NOVALIK", d)], med[("floor", d)]
        row = f"| {d.capitalize()} | {ours[0]:.1f} / {ours[1]:.1f} | "
        if landed:
            row += f"{med[('landed', d)][0]:.1f} / {med[('landed', d)][1]:.1f} | "
        row += f"{fl[0]:.1f} / {fl[1]:.1f} | {ours[0] / fl[0]:.2f} / {ours[1] / fl[1]:.2f} | ≤ 1.3 / ≤ 1.15 |"
        out.append(row)
    if starts is None:
        return "\n".join(out)
    out += ["", "| Zijraam, with X | " + " | ".join(SIZES) + " |", "|---|" + "---|" * len(SIZES)]
    for name in [*builds, "wormhole", "galaxy"]:
        cells = []
        for size in SIZES:
            key = (name, "zijraam" if size == "scale 2" else f"zijraam {size}") if name in builds else (name, size)
            value = med[key][1]
            ratio = value / med[("wormhole", size)][1]
            cells.append(f"{value:.1f}" + (f" ({ratio:.2f}×)" if name != "wormhole" else ""))
        out.append(f"| {name} | " + " | ".join(cells) + " |")
    out += ["", "| peak memory after Zijraam ran, MB | " + " | ".join(SIZES) + " | target |",
            "|---|" + "---|" * (len(SIZES) + 1)]
    for name in [*builds, "wormhole", "galaxy"]:
        cells = [f"{mem[(name, 'zijraam' if s == 'scale 2' else f'zijraam {s}') if name in builds else (name, s)]:.1f}"
                 for s in SIZES]
        out.append(f"| {name} | " + " | ".join(cells) + (" | ≤ 14 |" if name == "NOVALIK" else " | |"))
    worm = statistics.median(starts["wormhole"])
    out += ["", "| figure | " + " | ".join([*builds, "wormhole", "galaxy"]) + " | target |",
            "|---|" + "---|" * (len(builds) + 3)]
    out.append("| start to the window mapped (MapNotify), median of 15, ms | "
               + " | ".join(f"{statistics.median(starts[n]):.1f}" for n in [*builds, "wormhole", "galaxy"])
               + f" | ≤ {3 * worm:.1f} (3× wormhole) |")
    out.append("| menu waiting for a key, sound on, ms/s | "
               + " | ".join(f"{extra[(n, 'idle')]:.2f}" for n in builds) + " | | | 0.0 |")
    out.append("| Zijraam present interval, median / 99th percentile, ms | "
               + " | ".join(f"{p[0]:.2f} / {p[1]:.2f}" if (p := extra[(n, 'pacing')]) else "-" for n in builds)
               + " | | | 16.67 / ≤ 20.0 |")
    command = "/usr/bin/python3 bench/peers.py build" + (" --landed LANDED-NOVALIK" if landed else "") + \
        f" --seconds {args.seconds:g} --rounds {args.rounds} --readme README.md"
    out += ["", "```sh", command, "```"]
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description="NOVALIK beside the hacks and the floor program")
    parser.add_argument("build_dir")
    parser.add_argument("--landed", help="another novalik to measure in the same run")
    parser.add_argument("--seconds", type=float, default=3)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--readme", help="rewrite the table between this file's peers.py marks")
    parser.add_argument("--floor-only", action="store_true", help="only the displays beside the floor program")
    parser.add_argument("--paired", action="store_true",
                        help="with --floor-only: all at once on their own Xvfbs, read over the same windows")
    parser.add_argument("--restarts", type=int, default=1,
                        help="with --paired: this many runs, every program started afresh in each")
    parser.add_argument("--alternate", metavar="CPU,CPU",
                        help="with --paired: one program at a time on the first processor, its Xvfb on the second")
    parser.add_argument("--display", action="append", help="with --paired: only this display (again for more)")
    args = parser.parse_args()
    if (args.restarts != 1 or args.display or args.alternate) and not args.paired:
        parser.error("--restarts, --display and --alternate go with --paired")
    cpus = None
    if args.alternate:
        try:
            cpus = [int(c) for c in args.alternate.split(",")]
        except ValueError:
            cpus = []
        allowed = sorted(os.sched_getaffinity(0))
        if len(allowed) < 2:
            parser.error(f"--alternate needs two processors, and this run may use only {allowed[0]}")
        if len(cpus) != 2 or cpus[0] == cpus[1] or not set(cpus) <= set(allowed):
            example = ",".join(str(c) for c in allowed[-2:])
            parser.error(f"--alternate takes two of the processors {allowed}, as {example}")
    DISPLAYS[:] = [name for name, _, _ in xh.list_displays(os.path.join(args.build_dir, "novalik-replay"))]
    if args.paired:
        if args.restarts < 1:
            parser.error("--restarts takes 1 or more")
        if not args.floor_only or args.readme:
            parser.error("--paired goes with --floor-only, and writes no README table")
        build = args.build_dir
        builds = {"NOVALIK": os.path.join(build, "novalik"), **({"landed": args.landed} if args.landed else {})}
        # The displays take turns within each run: a busy spell of the machine falls on all of them, not on
        # one display's runs.
        chosen = args.display or DISPLAYS
        unknown = [d for d in chosen if d not in DISPLAYS]
        if unknown:
            parser.error(f"no display {unknown[0]}; the displays are {', '.join(DISPLAYS)}")
        runs = {d: [] for d in chosen}
        for turn in range(args.restarts):
            for d in chosen:
                runs[d].append(paired_display(builds, os.path.join(build, "novalik-replay"),
                                              os.path.join(build, "bench", "novalik-floor"), d, args.rounds, args.seconds,
                                              turn, cpus))
        print(paired_table(args, builds, runs))
        return
    text = table(args, *measure(args))
    print(text)
    if args.readme:
        with open(args.readme) as f:
            readme = f.read()
        begin, end = "<!-- peers.py -->\n", "<!-- /peers.py -->"
        if begin not in readme or end not in readme:
            sys.exit(f"{args.readme} has no {begin.strip()} ... {end} marks")
        head, rest = readme.split(begin, 1)
        with open(args.readme, "w") as f:
            f.write(head + begin + text + "\n" + end + rest.split(end, 1)[1])


if __name__ == "__main__":
    main()
