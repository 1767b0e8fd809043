"""Which host draws: on an X display the X11 host, with no SDL in the process; with SDL's video
driver named in the environment the SDL host in its place. Both show the replay tool's picture."""
# usage: test_hosts.py NOVALIK NOVALIK-REPLAY
import os
import sys

import xhelpers as xh
from xhelpers import expect


def libraries(pid):
    with open(f"/proc/{pid}/maps") as f:
        return {os.path.basename(line.split()[-1]) for line in f if ".so" in line}


def loaded(names, prefix):
    return any(name.startswith(prefix) for name in names)


def test():
    novalik, replay_path = sys.argv[1:3]
    with xh.Session() as session:
        replay = xh.Replay(replay_path, session.workdir)
        page = replay.screen("--run", "help")
        for driver, sdl in ((None, False), ("x11", True)):
            if driver:
                session.env["SDL_VIDEODRIVER"] = driver
            program = session.launch(novalik, "--seed", "1")
            session.env.pop("SDL_VIDEODRIVER", None)
            program.wait_window()
            program.wait_showing(page, 10, f"help page 1 (SDL_VIDEODRIVER={driver})")
            names = libraries(program.process.pid)
            what = f"with SDL_VIDEODRIVER={driver}" if driver else "on the X display"
            expect(loaded(names, "libSDL2") == sdl, f"{what}: libSDL2 {'not ' if sdl else ''}loaded")
            expect(sdl or loaded(names, "libasound"), f"{what}: no ALSA")
            program.close_window()
            status, _ = program.wait_exit(5)
            expect(status == 0, f"{what}: status {status}: {program.stderr()}")
            print(f"{what}: help page 1 as the replay draws it; libSDL2 {'loaded' if sdl else 'not loaded'}")


xh.run_main(test)
