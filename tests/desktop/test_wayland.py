"""NOVALIK on Wayland: weston nested in a private Xvfb (its X11 backend, the one that gives
clients a keyboard: the headless backend offers no seat, on which SDL 2.26 fails in SDL_Init),
NOVALIK through SDL's Wayland driver with no X display of its own. Keys typed into weston's
window reach NOVALIK through the compositor: the help pages, a display, the menu, END and its
confirmation; the run ends with status 0."""
# usage: test_wayland.py NOVALIK
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X

from saver import xh
from xhelpers import expect

DISC_BLUE = 0x0000AA  # the disc outlines


def weston_window(session):
    root = session.x.screen().root
    for child in root.query_tree().children:
        try:
            names = " ".join(child.get_wm_class() or ())
            if "Weston" in names and child.get_attributes().map_state == X.IsViewable:
                return child
        except Exception:
            pass
    return None


def blue_pixels(session):
    """Pixels of the disc outline colour on the whole X screen, where weston shows its output."""
    screen = session.x.screen()
    data = screen.root.get_image(0, 0, screen.width_in_pixels, screen.height_in_pixels, X.ZPixmap, 0xFFFFFFFF).data
    words = memoryview(data).cast("I")
    return sum(1 for w in words if (w & 0xFFFFFF) == DISC_BLUE), bytes(data)


def help_pages(novalik):
    """How many help pages there are, from the replay tool built beside the program."""
    replay = os.path.join(os.path.dirname(novalik), "novalik-replay")
    keys = ",".join(f"{i}:x" for i in range(1, 30))
    trace = subprocess.run([replay, "--run", "help", "--keys", keys, "--trace"], capture_output=True, text=True,
                           check=True).stdout
    return trace.count("\nwait_key\n")


def test():
    novalik = sys.argv[1]
    runtime = tempfile.mkdtemp(prefix="novalik-wayland-")
    os.chmod(runtime, 0o700)
    weston = program = None
    try:
        with xh.Session(screen="1400x1100x24") as session:
            log = open(os.path.join(runtime, "weston.log"), "wb")
            weston = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman", "--socket=novalik-test", "--idle-time=0",
                 "--width=1300", "--height=1000"],
                env=dict(session.env, XDG_RUNTIME_DIR=runtime), stdout=log, stderr=subprocess.STDOUT,
                start_new_session=True)
            xh.wait_until(lambda: os.path.exists(os.path.join(runtime, "novalik-test")), 10, "weston's socket")
            window = xh.wait_until(lambda: weston_window(session), 10, "weston's window")
            env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "XAUTHORITY")}
            env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY="novalik-test", SDL_VIDEODRIVER="wayland",
                       SDL_AUDIODRIVER="dummy")
            err_path = os.path.join(runtime, "novalik.err")
            # The screensaver opens under the pointer: with no screen position to read on
            # Wayland, the first sight of the pointer is where it starts, and it keeps drawing.
            with open(err_path, "wb") as err:
                program = subprocess.Popen([novalik, "--screensaver", "--seed", "7", "--stats"], env=env,
                                           stdout=subprocess.DEVNULL, stderr=err, start_new_session=True)
            time.sleep(1.5)
            # A nudge of the desk, a pixel or two, is no movement of the pointer either.
            for step in ("1", "-1", "1"):
                subprocess.run(["xdotool", "mousemove_relative", "--", step, "0"], env=session.env, check=True)
                time.sleep(0.1)
            time.sleep(0.2)
            _, first = blue_pixels(session)
            time.sleep(0.5)
            _, second = blue_pixels(session)
            expect(program.poll() is None, f"the screensaver ended by itself with status {program.returncode}")
            expect(first != second, "the screensaver's discs change between two screenshots")
            program.send_signal(signal.SIGTERM)
            status = program.wait(5)
            with open(err_path) as f:
                stderr = f.read()
            expect(status == 0, f"the screensaver's exit status {status}: {stderr}")
            print(f"the screensaver through weston: {stderr.strip().splitlines()[-1]}")

            with open(err_path, "wb") as err:
                program = subprocess.Popen([novalik, "--seed", "7"], env=env, stdout=subprocess.DEVNULL,
                                           stderr=err, start_new_session=True)
            window.set_input_focus(X.RevertToParent, X.CurrentTime)
            session.x.sync()

            def key(name, pause):
                if program.poll() is not None:
                    with open(err_path) as f:
                        expect(False, f"NOVALIK ended early with status {program.returncode}: {f.read()}")
                subprocess.run(["xdotool", "key", name], env=session.env, check=True)
                time.sleep(pause)

            time.sleep(2.5)  # the window, page 1's tune and text
            key("space", 2)    # to page 2, after its tune
            for _ in range(help_pages(novalik) - 2):
                key("space", 1)  # the pages after it
            key("space", 1.5)  # to the menu
            before, _ = blue_pixels(session)
            key("Return", 1.5)  # the first entry: the discs
            shown, first = blue_pixels(session)
            time.sleep(0.3)
            _, second = blue_pixels(session)
            expect(shown >= 1000 and shown > before + 500,
                   f"the disc display shows through the compositor: {shown} outline pixels, {before} on the menu")
            expect(first != second, "the discs change between two screenshots")
            print(f"the disc display through weston: {shown} outline pixels")
            key("Escape", 1)    # back to the menu
            key("Up", 0.5)      # wraps to END
            key("Return", 1)    # "Bent u zeker ?"
            subprocess.run(["xdotool", "key", "x"], env=session.env, check=True)  # the farewell
            started = time.monotonic()
            try:
                status = program.wait(10)
            except subprocess.TimeoutExpired:
                expect(False, "NOVALIK did not end after END and a key")
            with open(err_path) as f:
                stderr = f.read()
            expect(status == 0, f"exit status {status}: {stderr}")
            print(f"ended with status 0, {time.monotonic() - started:.2f} s after the last key")
    finally:
        for process in (program, weston):
            if process is not None and process.poll() is None:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        shutil.rmtree(runtime, ignore_errors=True)


xh.run_main(test)
