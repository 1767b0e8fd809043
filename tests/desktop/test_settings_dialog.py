"""NOVALIK's page in the real settings dialog (xscreensaver-settings), set as a user sets it: each
slider to one end by its keys, boxes toggled, Save. The page shows whole on a 1920x1080 screen. What the dialog writes is what the page
promises, and the real daemon runs it: the twinkles set above the stars come down to them with one
line said, and the picture shows. The dialog reads pages only from /usr/share/xscreensaver/config,
so it runs in a mount namespace of its own where a copy of that directory holds this novalik.xml;
the machine's directory is left alone. Skipped (77) where no mount namespace can be made."""
# usage: test_settings_dialog.py NOVALIK NOVALIK_XML
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

import saver
from saver import xh
from xhelpers import expect

CONFIG_DIR = "/usr/share/xscreensaver/config"
SETTINGS = ("mode: one\nselected: 0\ntimeout: 0:30:00\nlock: False\nfade: False\nunfade: False\n"
            "splash: False\ndpmsEnabled: False\nprograms: \"NOVALIK\" novalik --root \\n\\\n\n")
# The page's widgets in their order, each with the keys that set it: a slider's Home or End, a
# box's space (or nothing), then Tab to the next. Flonkering's stars at 1 and its twinkles at 200
# are the pair the program refuses on its command line.
KEYS = {"cycle": "Home", "speed": "End", "shuffle": "space", "fps": "", "bolletjes": "space",
        "bolletjes-discs": "End", "bolletjes-radius": "End", "flonkering": "", "flonkering-stars": "Home",
        "flonkering-twinkles": "End", "rotatie": "", "rotatie-stars": "Home", "rotatie-step": "End",
        "rotatie-trails": "space", "zijraam": "", "zijraam-stars": "End", "zijraam-speed": "Home",
        "zijraam-trails": "", "zijraam-frame": "space", "cockpit": "", "cockpit-stars": "End",
        "cockpit-zoom": "Home", "cockpit-trails": "space", "cockpit-frame": ""}
SAVED = ["--root", "--cycle", "10", "--speed", "4", "--shuffle", "--without", "bolletjes", "--bolletjes-discs", "500",
         "--bolletjes-radius", "50", "--flonkering-stars", "1", "--flonkering-twinkles", "200", "--rotatie-stars", "1",
         "--rotatie-step", "20", "--rotatie-trails", "--zijraam-stars", "500", "--zijraam-speed", "1",
         "--zijraam-frame", "--cockpit-stars", "100", "--cockpit-zoom", "5", "--cockpit-trails"]
SAID = "--flonkering-twinkles 200 is above --flonkering-stars 1, so the twinkles start at 1"


def widget_ids(config):
    import xml.dom.minidom
    page = xml.dom.minidom.parse(config)
    ids = []

    def walk(node):
        for child in node.childNodes:
            if child.nodeType == child.ELEMENT_NODE:
                if child.tagName in ("number", "boolean"):
                    ids.append(child.getAttribute("id"))
                walk(child)
    walk(page.documentElement)
    return ids


def saved_command(home):
    """NOVALIK's command in the programs list of ~/.xscreensaver, its continuation lines joined."""
    with open(os.path.join(home, ".xscreensaver")) as f:
        text = f.read().replace("\\\n", " ")
    for line in text.splitlines():
        if line.startswith("programs:"):
            entry = line.split("\\n")[0]
            return entry.split('"NOVALIK"', 1)[1].split()
    return []


def cmdline(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read()
    except OSError:
        return b""


def windows_named(session, name):
    """(window, x, y, width, height) of every window whose name holds `name`."""
    found = []
    out = subprocess.run(["xdotool", "search", "--name", name], env=session.env, capture_output=True, text=True)
    for wid in out.stdout.split():
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], env=session.env,
                                  capture_output=True, text=True).stdout
        g = dict(line.split("=", 1) for line in geometry.split())
        found.append((wid, int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])))
    return found


def test():
    novalik_source, config = sys.argv[1], sys.argv[2]
    order = widget_ids(config)
    # Every widget this test sets is on the page; any other (a display's that came later) keeps its default.
    expect(set(KEYS) <= set(order), f"the page's widgets {order} lack some that this test sets")
    home = tempfile.mkdtemp(prefix="novalik-dialog-")
    pages = tempfile.mkdtemp(prefix="novalik-pages-")
    try:
        for page in glob.glob(os.path.join(CONFIG_DIR, "*.xml")):
            shutil.copy(page, pages)
        shutil.copy(config, os.path.join(pages, "novalik.xml"))
        os.chmod(pages, 0o755)
        enter = ["unshare", "-m", "--propagation", "private"] if os.getuid() == 0 else ["unshare", "-rm"]
        if subprocess.run(enter + ["mount", "--bind", pages, CONFIG_DIR], capture_output=True).returncode != 0:
            print("skipped: no mount namespace for the dialog's pages")
            sys.exit(77)
        shutil.copy(novalik_source, os.path.join(home, "novalik"))
        with open(os.path.join(home, ".xscreensaver"), "w") as f:
            f.write(SETTINGS)
        as_user = saver.as_daemon_user(home, os.path.join(home, ".xscreensaver"))
        log_path = os.path.join(home, "daemon.log")
        daemon = dialog = None
        with xh.Session(screen="1920x1080x24") as session:
            session.start_window_manager()
            env = dict(session.env, HOME=home, SDL_AUDIODRIVER="dummy", PATH=f"{home}:/usr/bin:/bin")

            def xdotool(*args):
                subprocess.run(["xdotool", *args], env=session.env, check=True)

            def command_ok(*args):
                return saver.daemon_command(as_user, env, home, *args).returncode == 0
            try:
                daemon = saver.start_daemon(as_user, env, home, log_path)
                xh.wait_until(lambda: command_ok("-version"), 20, "the daemon to answer")
                dialog = subprocess.Popen(enter + ["sh", "-c", 'mount --bind "$0" "$1" && shift && exec "$@"', pages,
                                                   CONFIG_DIR, *as_user, "/usr/bin/xscreensaver-settings"],
                                          env=env, cwd=home, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                          start_new_session=True)
                # The main window shows NOVALIK, the one entry, selected; its Settings button sits
                # right of the middle, under the preview.
                def main_window():
                    return [w for w in windows_named(session, "NOVALIK Settings") if w[3] > 1000]

                xh.wait_until(main_window, 20, "the dialog's main window")
                xh.wait_until(lambda: [w for w in windows_named(session, "Settings Preview") if w[3] > 100], 20,
                              "the dialog's preview")
                # Placed by the window manager once it stays where it is.
                placed = []
                xh.wait_until(lambda: placed.append(main_window()) or placed[-1] == placed[-2:][0] and len(placed) > 3,
                              10, "the main window to stay in place", interval=0.3)
                main = placed[-1][0]
                xdotool("mousemove", str(main[1] + round(main[3] * 0.733)), str(main[2] + main[4] - 117), "click", "1")
                page = xh.wait_until(lambda: [w for w in windows_named(session, "NOVALIK Settings")
                                              if w[0] != main[0] and w[3] > 100 and w[4] > 100], 10,
                                     "NOVALIK's settings page")[0]
                time.sleep(0.5)
                # Whole on a 1080-pixel screen, its buttons too, where the window manager puts it.
                _, x, y, width, height = page
                expect(x >= 0 and y >= 0 and x + width <= 1920 and y + height <= 1080,
                       f"the settings page, {width}x{height} at {x},{y}, leaves the 1920x1080 screen")
                print(f"the settings page: {width}x{height} pixels at {x},{y}, whole on the screen")
                # The first slider has the focus; Tab goes on in the page's order.
                keys = []
                for widget in order:
                    keys += KEYS.get(widget, "").split() + ["Tab"]
                xdotool("windowmove", page[0], "0", "0")
                xdotool("mousemove", str(page[3] // 2), "5")
                xdotool("key", "--delay", "30", *keys)
                # Save sits in the bottom right corner: moved into the screen where the page is taller.
                xdotool("windowmove", page[0], "0", str(min(0, 1080 - page[4])))
                time.sleep(0.5)
                xdotool("mousemove", str(page[3] - 50), str(min(0, 1080 - page[4]) + page[4] - 20), "click", "1")
                xh.wait_until(lambda: saved_command(home) != ["novalik", "--root"], 10, "the dialog to save")
                saved = saved_command(home)
                expect(saved[1:] == SAVED, f"the dialog saved {' '.join(saved)}")
                print(f"the dialog saved: {' '.join(saved)}")
                # The daemon starts what was saved, and it runs.
                expect(command_ok("-select", "1"), "xscreensaver-command -select 1")
                def daemons_novalik():
                    # The dialog's preview runs it too, into a window of its own (--window-id).
                    return [(pid, process_env) for pid, process_env in
                            saver.novalik_processes(os.path.join(home, "novalik"), session.display_name)
                            if b"XSCREENSAVER_WINDOW" in process_env and b"--window-id" not in cmdline(pid)]

                running = xh.wait_until(daemons_novalik, 15, "NOVALIK started by the daemon")
                pid, process_env = running[0]
                args = cmdline(pid).decode().split("\0")[1:-1]
                expect(args == SAVED, f"the daemon ran {args}")
                window = session.x.create_resource_object("window", int(process_env[b"XSCREENSAVER_WINDOW"], 0))
                saver.DaemonWindow(session, window).wait_screen(lambda s: s.count(xh.BLACK) < xh.W * xh.H, 5,
                                                                "a picture in the daemon's window")
                time.sleep(1)
                expect(daemons_novalik(), "NOVALIK ended")
                with open(log_path, errors="replace") as f:
                    log = f.read()
                said = [line[len("novalik: "):] for line in log.splitlines() if line.startswith("novalik: ")]
                expect(said == [SAID], f"NOVALIK said {said}")
                bad = [line for line in log.splitlines() if saver.BAD_END.search(line)]
                expect(not bad, f"the daemon says {bad[:3]}")
                print(f"the daemon runs it, and NOVALIK says: {said[0]}")
            except xh.TestFailure:
                if os.path.exists(log_path):
                    with open(log_path, errors="replace") as f:
                        print("the daemon's last lines:\n" + "".join([l for l in f.readlines() if "device" not in l][-40:]), file=sys.stderr)
                raise
            finally:
                if dialog is not None:
                    os.killpg(dialog.pid, 15)
                    dialog.wait()
                if daemon is not None:
                    saver.stop_daemon(daemon)
    finally:
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(pages, ignore_errors=True)


xh.run_main(test)
