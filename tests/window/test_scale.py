"""--scale N that does not fit the desktop is cut to the largest that fits, with one line saying so."""
# usage: test_scale.py NOVALIK NOVALIK-REPLAY
import sys

import xhelpers as xh
from xhelpers import expect


def test():
    novalik, replay_path = sys.argv[1:3]
    with xh.Session(screen="1280x1024x24") as session:
        replay = xh.Replay(replay_path, session.workdir)
        for asked, used in ((2, 2), (3, 2), (16, 2), (1, 1)):
            program = session.launch(novalik, "--scale", str(asked))
            window = program.wait_window()
            geometry = window.get_geometry()
            expect((geometry.width, geometry.height) == (640 * used, 480 * used),
                   f"--scale {asked}: a {geometry.width}x{geometry.height} window, want {640 * used}x{480 * used}")
            program.wait_showing(replay.screen("--run", "help"), 10, f"help page 1 at --scale {asked}")
            lines = program.stderr().splitlines()
            if asked == used:
                expect(lines == [], f"--scale {asked}: stderr {lines}")
            else:
                expect(len(lines) == 1 and lines[0].startswith("novalik: ") and f"using {used}" in lines[0],
                       f"--scale {asked}: stderr {lines}")
            program.close_window()
            status, _ = program.wait_exit(2)
            expect(status == 0, f"--scale {asked}: exit status {status}")
            print(f"--scale {asked}: {geometry.width}x{geometry.height} {lines}")


xh.run_main(test)
