"""Shared helpers for the window tests: a private Xvfb, the program in it, keys, screenshots."""
# Run with /usr/bin/python3: python3-xlib comes from Debian and loads only there.

import ctypes
import glob
import os
import signal
import subprocess
import sys
import tempfile
import time
import zlib

from Xlib import X, display as xdisplay, protocol

W, H = 640, 480

PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
BLACK, BLUE, CYAN, LIGHT_GREY, DARK_GREY, LIGHT_CYAN, WHITE = 0, 1, 3, 7, 8, 11, 15
NOT_PALETTE = 255

# Every palette channel is one of four levels; each level gets a 2-bit code, so a pixel's three
# codes pack into one byte that a 256-entry table turns into its palette index.
_LEVEL_CODE = bytes.maketrans(b"\x00\x55\xaa\xff", b"\x00\x01\x02\x03")
_ALL_BYTES = bytes(range(256))
_OTHER_LEVELS = bytes(b for b in range(256) if b not in (0x00, 0x55, 0xAA, 0xFF))
_CODE_TO_INDEX = bytearray([NOT_PALETTE] * 256)
for _i, _rgb in enumerate(PALETTE):
    _r, _g, _b = ((0, 0x55, 0xAA, 0xFF).index(v) for v in (_rgb >> 16, (_rgb >> 8) & 255, _rgb & 255))
    _CODE_TO_INDEX[_r << 4 | _g << 2 | _b] = _i
_CODE_TO_INDEX = bytes(_CODE_TO_INDEX)


class TestFailure(AssertionError):
    pass


def expect(condition, message):
    if not condition:
        raise TestFailure(message)


def wait_until(predicate, timeout, what, interval=0.01):
    """Polls `predicate` until it returns something true; fails naming `what` at the deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TestFailure(f"timed out after {timeout:.1f} s waiting for {what}")
        time.sleep(interval)


def _die_with_parent():
    # A test killed by ctest's timeout must not leave its X server or program behind.
    ctypes.CDLL(None).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


class Screen:
    """The 640x480 picture as palette indices, one byte a pixel."""

    def __init__(self, pixels):
        expect(len(pixels) == W * H, f"screen of {len(pixels)} pixels")
        self.pixels = pixels

    def at(self, x, y):
        return self.pixels[y * W + x]

    def count(self, colour, x0=0, y0=0, x1=W, y1=H):
        """Pixels of `colour` in columns x0..x1-1, rows y0..y1-1."""
        c = bytes([colour])
        return sum(self.pixels[y * W + x0:y * W + x1].count(c) for y in range(y0, y1))

    def colours(self, x0=0, y0=0, x1=W, y1=H):
        found = set()
        for y in range(y0, y1):
            found.update(self.pixels[y * W + x0:y * W + x1])
        return found

    def row_colours(self, y, x0=0, x1=W):
        return self.pixels[y * W + x0:y * W + x1]

    def differences(self, other, x0=0, y0=0, x1=W, y1=H):
        return sum(a != b for y in range(y0, y1)
                   for a, b in zip(self.pixels[y * W + x0:y * W + x1], other.pixels[y * W + x0:y * W + x1]))

    def cell(self, row, col):
        """Box of the text cell at row, column (1-based): x0, y0, x1, y1."""
        return (col - 1) * 8, (row - 1) * 16, col * 8, row * 16

    def text_box(self, row, col, length):
        x0, y0, _, _ = self.cell(row, col)
        return x0, y0, x0 + 8 * length, y0 + 16

    def save_png(self, path):
        raw = b"".join(b"\x00" + bytes(((self.pixels[y * W + x] & 15) << 4) | (self.pixels[y * W + x + 1] & 15)
                                       for x in range(0, W, 2)) for y in range(H))
        plte = b"".join(bytes([c >> 16, (c >> 8) & 255, c & 255]) for c in PALETTE)

        def chunk(kind, data):
            return (len(data).to_bytes(4, "big") + kind + data
                    + zlib.crc32(kind + data).to_bytes(4, "big"))
        ihdr = W.to_bytes(4, "big") + H.to_bytes(4, "big") + bytes([4, 3, 0, 0, 0])
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"PLTE", plte)
                    + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def png_parts(path):
    """A PNG's header, palette (or None) and image data, inflated: (IHDR body, PLTE body, bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    expect(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    pos, idat, header, plte = 8, b"", None, None
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = body
        elif kind == b"PLTE":
            plte = body
        elif kind == b"IDAT":
            idat += body
    expect(header is not None, f"{path} has no header")
    return header, plte, zlib.decompress(idat)


def png_rows(raw, height, stride, step):
    """The image's rows of `stride` bytes, each filter undone; `step` is the bytes a pixel takes
    (at least one)."""
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        yield line


def read_png(path):
    """A 640x480 indexed PNG as written by novalik-replay, decoded to a Screen."""
    header, plte, raw = png_parts(path)
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour_type = header[8], header[9]
    expect((width, height, depth, colour_type) == (W, H, 4, 3), f"{path}: unexpected PNG layout")
    to_index = [PALETTE.index(int.from_bytes(plte[i:i + 3], "big")) for i in range(0, len(plte), 3)]
    pixels = bytearray()
    for line in png_rows(raw, H, W // 2, 1):
        for byte in line:
            pixels.append(to_index[byte >> 4])
            pixels.append(to_index[byte & 15])
    return Screen(bytes(pixels))


def list_displays(replay_path):
    """The displays in menu order as `novalik-replay --list-displays` gives them: a list of
    (name, steps a second, [the keys it reads, as --keys names])."""
    listed = subprocess.run([replay_path, "--list-displays"], capture_output=True, text=True, check=True,
                            timeout=60).stdout
    displays = []
    for line in listed.splitlines():
        name, rate, keys = line.split("\t")
        displays.append((name, float(rate), keys.split(",")))
    return displays


class Replay:
    """novalik-replay, for the exact screens the window must show."""

    def __init__(self, path, workdir):
        self.path = path
        self.workdir = workdir
        self.made = {}

    def screen(self, *args):
        if args not in self.made:
            png = os.path.join(self.workdir, f"reference-{len(self.made)}.png")
            subprocess.run([self.path, *args, "--png", png], check=True, stdout=subprocess.DEVNULL, timeout=60)
            self.made[args] = read_png(png)
        return self.made[args]

    def displays(self):
        """The displays' names, in menu order, as the tool lists them."""
        listed = subprocess.run([self.path, "--list-displays"], capture_output=True, text=True, check=True).stdout
        return [line.split("\t")[0] for line in listed.splitlines()]

    def help_pages(self):
        """How many help pages there are: the waits of a run that has a key for more than all of them."""
        keys = ",".join(f"{i}:x" for i in range(1, 30))
        trace = subprocess.run([self.path, "--run", "help", "--keys", keys, "--trace"], capture_output=True,
                               text=True, check=True).stdout
        return trace.count("\nwait_key\n")


def window_title(window):
    """The window's title as the program set it (UTF-8), or None."""
    atom = window.display.get_atom
    prop = window.get_full_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"))
    if prop is None:
        name = window.get_wm_name()
        return name.decode("latin-1") if isinstance(name, bytes) else name
    value = prop.value
    return value.decode("utf-8") if isinstance(value, bytes) else value


def _is_novalik(window):
    # The title names the screen after the program's name: "NOVALIK", "NOVALIK · menu · ...".
    title = window_title(window)
    return title is not None and (title == "NOVALIK" or title.startswith("NOVALIK · "))


class Program:
    """The program in its window: keys, screenshots, closing, and its end."""

    def __init__(self, session, args, env, log_dir):
        self.session = session
        self.stdout_path = os.path.join(log_dir, "stdout.txt")
        self.stderr_path = os.path.join(log_dir, "stderr.txt")
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.started = time.monotonic()
            self.process = subprocess.Popen(args, env=env, stdout=out, stderr=err, stdin=subprocess.DEVNULL,
                                            start_new_session=True, preexec_fn=_die_with_parent)
        self.status = None
        self.window = None

    # --- the window ---------------------------------------------------------------------

    def find_window(self):
        root = self.session.x.screen().root
        for child in root.query_tree().children:
            try:
                if _is_novalik(child) and child.get_attributes().map_state == X.IsViewable:
                    return child
            except Exception:
                pass  # a window that went away meanwhile
        return None

    def find_managed_window(self):
        """The NOVALIK window anywhere in the tree: a window manager puts it inside its frame."""
        pending = list(self.session.x.screen().root.query_tree().children)
        while pending:
            window = pending.pop()
            try:
                if _is_novalik(window) and window.get_attributes().map_state == X.IsViewable:
                    return window
                pending.extend(window.query_tree().children)
            except Exception:
                pass  # a window that went away meanwhile
        return None

    def wait_window(self, timeout=10):
        find = self.find_managed_window if self.session.window_manager else self.find_window

        def mapped():
            self.check_running()
            return find()
        self.window = wait_until(mapped, timeout, "the NOVALIK window to be mapped", interval=0.002)
        # Keys typed through XTEST go to the focus, which starts at the root without a window manager.
        self.window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.session.x.sync()
        return self.window

    def title(self):
        return window_title(self.window)

    def wait_title(self, want, timeout, what):
        """Waits until the window's title is `want`; returns it."""
        return wait_until(lambda: self.title() == want and want, timeout, f"the title {want!r} {what}")

    def picture(self):
        """Scale and top-left corner (root coordinates) of the 640x480 picture in the window."""
        geometry = self.window.get_geometry()
        origin = self.window.translate_coords(self.session.x.screen().root, 0, 0)
        scale = max(1, min(geometry.width // W, geometry.height // H))
        x = -origin.x + (geometry.width - W * scale) // 2
        y = -origin.y + (geometry.height - H * scale) // 2
        return scale, x, y

    def screenshot(self):
        """The picture as palette indices; fails on a colour outside the palette or a pixel
        that is not a whole s-by-s block."""
        scale, x0, y0 = self.picture()
        image = self.session.x.screen().root.get_image(x0, y0, W * scale, H * scale, X.ZPixmap, 0xFFFFFFFF)
        data = image.data  # B, G, R, pad for each pixel at depth 24
        stride = W * scale * 4
        rows = []
        for y in range(H):
            row = data[y * scale * stride:(y * scale + 1) * stride]
            for k in range(1, scale):
                expect(data[(y * scale + k) * stride:(y * scale + k + 1) * stride] == row,
                       f"picture row {y} is not {scale} identical window rows")
            if scale > 1:
                words = memoryview(row).cast("I")
                first = words[0::scale]
                for k in range(1, scale):
                    expect(words[k::scale] == first, f"picture row {y} has pixels that are not {scale} wide")
            rows.append(row[0::4 * scale] + row[1::4 * scale] + row[2::4 * scale])
        blue = b"".join(r[:W] for r in rows)
        green = b"".join(r[W:2 * W] for r in rows)
        red = b"".join(r[2 * W:] for r in rows)
        for channel in (blue, green, red):
            stray = channel.translate(_ALL_BYTES, _OTHER_LEVELS)
            expect(len(stray) == len(channel), "a pixel has a colour outside the 16-colour palette")
        codes = (int.from_bytes(red.translate(_LEVEL_CODE), "big") << 4
                 | int.from_bytes(green.translate(_LEVEL_CODE), "big") << 2
                 | int.from_bytes(blue.translate(_LEVEL_CODE), "big"))
        pixels = codes.to_bytes(W * H, "big").translate(_CODE_TO_INDEX)
        expect(NOT_PALETTE not in pixels, "a pixel has a colour outside the 16-colour palette")
        global _last_screen
        _last_screen = Screen(pixels)
        return _last_screen

    def wait_screen(self, predicate, timeout, what):
        """Screenshots until `predicate(screen)` holds; returns that screen. A picture caught
        before the program has answered a resize (not yet whole blocks at the new scale) is
        one more try, and named at the deadline if it stays so."""
        last_fault = []

        def shown():
            self.check_running()
            try:
                screen = self.screenshot()
            except TestFailure as fault:
                last_fault[:] = [str(fault)]
                return None
            last_fault.clear()
            return screen if predicate(screen) else None
        try:
            return wait_until(shown, timeout, what, interval=0.005)
        except TestFailure as timed_out:
            if last_fault:
                raise TestFailure(f"{timed_out}; the last picture: {last_fault[0]}") from None
            raise

    def wait_showing(self, reference, timeout, what):
        """Screenshots until the picture is exactly `reference`."""
        return self.wait_screen(lambda s: s.pixels == reference.pixels, timeout, what)

    # --- input --------------------------------------------------------------------------

    def key(self, *names, delay_ms=0):
        self.check_running()
        subprocess.run(["xdotool", "key", "--delay", str(delay_ms), *names], env=self.session.env, check=True)

    def xdotool(self, *args):
        """Any xdotool commands, for example `keydown`, `keyup` or `click`."""
        self.check_running()
        subprocess.run(["xdotool", *args], env=self.session.env, check=True)

    def click(self, button=1):
        """A press and release of a mouse button (4 and 5: a wheel step up or down) in the picture's centre."""
        scale, x, y = self.picture()
        self.xdotool("mousemove", str(x + W * scale // 2), str(y + H * scale // 2), "click", str(button))

    def close_window(self):
        """What a window manager sends when the user closes the window."""
        x = self.session.x
        event = protocol.event.ClientMessage(
            window=self.window, client_type=x.intern_atom("WM_PROTOCOLS"),
            data=(32, [x.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        self.window.send_event(event)
        x.flush()

    # --- the process --------------------------------------------------------------------

    def check_running(self):
        if self.status is None and self.process.poll() is not None:
            self.status = self.process.returncode
        expect(self.status is None, f"the program ended early with status {self.status}: {self.stderr()}")

    def wait_exit(self, timeout):
        """Waits for the program to end; returns its status and the seconds it took."""
        start = time.monotonic()
        # Popen.wait's own polling backs off to 50 ms steps, too coarse to time an exit.
        while self.process.poll() is None:
            if time.monotonic() - start > timeout:
                raise TestFailure(f"the program did not end within {timeout:.2f} s")
            time.sleep(0.001)
        self.status = self.process.returncode
        return self.status, time.monotonic() - start

    def group_gone(self):
        """True once nothing of the program's process group is left."""
        try:
            os.killpg(self.process.pid, 0)
            return False
        except ProcessLookupError:
            return True

    def cpu_seconds(self):
        """User plus system CPU time of the running program."""
        with open(f"/proc/{self.process.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def status_field(self, name):
        with open(f"/proc/{self.process.pid}/status") as f:
            for line in f:
                if line.startswith(name + ":"):
                    return line.split(":", 1)[1].strip()
        return None

    def stderr(self):
        with open(self.stderr_path, errors="replace") as f:
            return f.read().strip()

    def kill(self):
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()


class Session:
    """A private Xvfb with a free display number, and the programs started in it."""

    def __init__(self, screen="1280x1024x24"):
        self.workdir = tempfile.mkdtemp(prefix="novalik-window-")
        self.programs = []
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True, preexec_fn=_die_with_parent)
        os.close(write_fd)
        try:
            number = b""
            deadline = time.monotonic() + 20
            while not number.endswith(b"\n"):
                expect(time.monotonic() < deadline and self.xvfb.poll() is None, "Xvfb did not start")
                chunk = os.read(read_fd, 16)
                expect(chunk, "Xvfb closed its display pipe without a number")
                number += chunk
        finally:
            os.close(read_fd)
        self.display_name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display_name)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("SDL_VIDEODRIVER", None)
        self.x = xdisplay.Display(self.display_name)
        self.window_manager = None

    def start_window_manager(self):
        """evilwm on this display (fullscreen under bare Xvfb needs one); returns once it runs."""
        self.window_manager = subprocess.Popen(["evilwm", "-fn", "fixed"], env=self.env, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL, preexec_fn=_die_with_parent)
        check = self.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        root = self.x.screen().root

        def running():
            expect(self.window_manager.poll() is None, "evilwm ended at its start")
            return root.get_full_property(check, X.AnyPropertyType) is not None
        wait_until(running, 10, "evilwm to manage the display")

    def sound_env(self, audio="dummy", audio_file=None):
        """The environment's sound device for either host: "dummy" takes every sample and
        plays none, "disk" writes them to `audio_file` (opened at each open of the device).
        The X11 host's ALSA reads its whole configuration from one file of the test's."""
        env = {"SDL_AUDIODRIVER": audio}
        if audio_file:
            env["SDL_DISKAUDIOFILE"] = audio_file
        sink = "{ type null }"
        if audio == "disk":
            sink = '{ type file slave { pcm { type null } } file "%s" format "raw" }' % audio_file
        config = os.path.join(self.workdir, f"alsa-{len(self.programs)}-{audio}.conf")
        with open(config, "w") as f:
            f.write(f"pcm.!default {sink}\n")
        env["ALSA_CONFIG_PATH"] = config
        return env

    def launch(self, novalik, *args, audio="dummy", audio_file=None, display=None):
        """The program on this display, or on `display` when given."""
        env = dict(self.env, **self.sound_env(audio, audio_file))
        if display:
            env["DISPLAY"] = display
        log_dir = tempfile.mkdtemp(dir=self.workdir)
        program = Program(self, [novalik, *args], env, log_dir)
        self.programs.append(program)
        return program

    def close(self):
        for program in self.programs:
            program.kill()
        if self.window_manager is not None:
            self.window_manager.kill()
            self.window_manager.wait()
        try:
            self.x.close()
        except Exception:
            pass
        self.xvfb.terminate()
        self.xvfb.wait()
        subprocess.run(["rm", "-rf", self.workdir])

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False


# --- the program's own paths ---------------------------------------------------------------

HELP_KEY_PAGE_1 = "x"
HELP_KEY_PAGE_2 = "Down"  # an extended key ends a page too, and is taken whole


def menu_reference(replay, highlighted):
    """The menu as drawn with `highlighted` lit, made by moving the highlight down from entry 0."""
    keys = ",".join(f"{20 * (i + 1)}:down" for i in range(highlighted))
    return replay.screen("--run", "menu", *(["--keys", keys] if keys else []))


def rest_of_help(program, replay, turned):
    """Turns the help pages after the first `turned`, checking each, as through_help does."""
    for page in range(turned + 1, replay.help_pages() + 1):
        keys = ",".join(f"{10 * i}:x" for i in range(1, page))  # apart, so each turns a page
        program.wait_showing(replay.screen("--run", "help", "--keys", keys), 10, f"help page {page}")
        program.key(HELP_KEY_PAGE_2)


def end_entry(replay):
    """The menu's last entry, END: after the displays and the help pages."""
    return len(replay.displays()) + 1


def through_help(program, replay, wait_menu=True):
    """From start past every help page, checking each, until the menu shows; unless told not to,
    waits for that first menu with entry 0 highlighted. The first page is turned by a plain key,
    the others by an extended one."""
    program.wait_window()
    for page in range(1, replay.help_pages() + 1):
        keys = ",".join(f"{10 * i}:x" for i in range(1, page))  # apart, so each turns a page
        program.wait_showing(replay.screen("--run", "help", *(["--keys", keys] if keys else [])), 10,
                             f"help page {page}")
        program.key(HELP_KEY_PAGE_1 if page == 1 else HELP_KEY_PAGE_2)
    if wait_menu:
        program.wait_showing(menu_reference(replay, 0), 10, "the first menu, entry 0 highlighted")


def move_highlight(program, replay, start, target):
    """Moves the menu highlight one step at a time, waiting for each redraw. A key typed before
    the highlight is first drawn (during the entry tune) would be swallowed, so that comes first."""
    program.wait_showing(menu_reference(replay, start), 5, f"the highlight on entry {start}")
    entry = start
    entries = len(replay.displays()) + 2  # the displays, the help pages again, END
    while entry != target:
        down = (target - entry) % entries <= (entry - target) % entries
        program.key("Down" if down else "Up")
        entry = (entry + (1 if down else -1)) % entries
        program.wait_showing(menu_reference(replay, entry), 5, f"the highlight on entry {entry}")


_last_screen = None


def gone_from(reference):
    """A predicate: the texts of `reference` (its lit pixels) are no longer on the screen."""
    lit = [i for i, c in enumerate(reference.pixels) if c != 0]

    def gone(screen):
        return sum(screen.pixels[i] == reference.pixels[i] for i in lit) < 0.05 * len(lit)
    return gone


def run_main(test):
    """Runs `test()`; on a failure prints it and keeps the last screenshot in the working directory."""
    try:
        test()
    except TestFailure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        if _last_screen is not None:
            name = os.path.splitext(os.path.basename(sys.argv[0]))[0]
            # The arguments may be paths: only their last parts name the picture.
            parts = [os.path.basename(a.rstrip("/")) for a in sys.argv[2:]]
            path = os.path.abspath("-".join([name, *parts, "last-screen.png"]))
            _last_screen.save_png(path)
            print(f"last screenshot: {path}", file=sys.stderr)
        sys.exit(1)
    print("ok")


def cpu_ns(pid):
    """CPU time of every thread of the process, in nanoseconds (finer than the tick counts of stat)."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total
