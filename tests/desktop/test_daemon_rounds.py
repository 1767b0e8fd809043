"""Deactivated at any moment of its first second (or of its first LONGEST seconds), under the real
xscreensaver daemon and beside a busy loop on every core (unless "idle"), NOVALIK ends quietly: no X
error in the daemon's log, no exit status but 0. The daemon destroys its window as it sends
SIGTERM, so the calls in between find the window gone."""
# usage: test_daemon_rounds.py NOVALIK ROUNDS [LONGEST [idle]]
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

import saver
from saver import xh
from xhelpers import expect

SETTINGS = ("mode: one\nselected: 0\ntimeout: 0:30:00\nlock: False\nfade: False\nunfade: False\n"
            "splash: False\ndpmsEnabled: False\n")
BAD_END = saver.BAD_END


def test():
    source, rounds = sys.argv[1], int(sys.argv[2])
    longest_s = float(sys.argv[3]) if len(sys.argv) > 3 else 1.0
    idle = sys.argv[4:5] == ["idle"]
    home = tempfile.mkdtemp(prefix="novalik-rounds-")
    novalik = os.path.join(home, "novalik")
    shutil.copy(source, novalik)
    with open(os.path.join(home, ".xscreensaver"), "w") as f:
        f.write(SETTINGS + f"programs: \"NOVALIK\" {novalik} --root \\n\\\n")
    as_user = saver.as_daemon_user(home, os.path.join(home, ".xscreensaver"))
    log_path = os.path.join(home, "daemon.log")
    busy = [] if idle else [subprocess.Popen(["/bin/sh", "-c", "while :; do :; done"])
                            for _ in range(os.cpu_count() or 1)]
    daemon = None
    try:
        with xh.Session() as session:
            env = dict(session.env, HOME=home, SDL_AUDIODRIVER="dummy")

            def command_ok(*args):
                return saver.daemon_command(as_user, env, home, *args).returncode == 0

            daemon = saver.start_daemon(as_user, env, home, log_path)
            xh.wait_until(lambda: command_ok("-version"), 20, "the daemon to answer")
            chance = random.Random(26)
            ends = []
            for number in range(rounds):
                expect(command_ok("-activate"), f"round {number}: xscreensaver-command -activate")
                xh.wait_until(lambda: saver.novalik_processes(novalik, session.display_name), 15,
                              f"round {number}: NOVALIK started by the daemon", interval=0.002)
                time.sleep(chance.uniform(0, longest_s))
                expect(command_ok("-deactivate"), f"round {number}: xscreensaver-command -deactivate")
                told = time.monotonic()
                # Now and then the daemon itself sends the hack its SIGTERM only some 5 s after it
                # started it ("killing pid" in its log), its window kept for the next round.
                xh.wait_until(lambda: not saver.novalik_processes(novalik, session.display_name), 8,
                              f"round {number}: NOVALIK to end after the deactivation", interval=0.002)
                ends.append(time.monotonic() - told)
            # The daemon notes a hack's end a moment after it.
            time.sleep(0.5)
            bad = [line.strip() for line in open(log_path, errors="replace") if BAD_END.search(line)]
            x_errors = sum("X Error" in line for line in bad)
            expect(not bad, f"in {rounds} rounds: {x_errors} X errors, {len(bad) - x_errors} bad ends; "
                            f"the first lines: {bad[:4]}")
            ends.sort()
            print(f"{rounds} rounds, deactivated 0 to {longest_s * 1000:.0f} ms after the start, beside {len(busy)} "
                  f"busy loops: every end quiet; ended after the deactivation's answer: median "
                  f"{ends[len(ends) // 2] * 1000:.0f} ms, slowest {ends[-1] * 1000:.0f} ms")
    finally:
        for loop in busy:
            loop.kill()
            loop.wait()
        if daemon is not None:
            saver.stop_daemon(daemon)
        shutil.rmtree(home, ignore_errors=True)


xh.run_main(test)
