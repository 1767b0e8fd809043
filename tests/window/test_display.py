"""One star display in a real window: what it must show, its readout, leaving it, and the end."""
# usage: test_display.py NOVALIK NOVALIK-REPLAY DISPLAY
import sys
import time

import xhelpers as xh
from xhelpers import BLACK, BLUE, DARK_GREY, LIGHT_CYAN, LIGHT_GREY, H, W, expect

# A key the display does not read leads back to the menu; then any key but Enter answers the exit
# confirmation. Both vary with the display's place in the menu, since every such key must do it.
# Each leaving key as X names it and as the replay tool does.
LEAVE_KEYS = [("period", "."), ("space", "space"), ("Escape", "esc"), ("Return", "enter"), ("Tab", "tab")]
END_KEYS = ["Up", "x", "Escape", "space", "Left"]


def leave_key(entry, keys_read):
    """The first leaving key from the display's own place on that the display does not read."""
    for i in range(len(LEAVE_KEYS)):
        x_name, replay_name = LEAVE_KEYS[(entry + i) % len(LEAVE_KEYS)]
        if replay_name not in keys_read:
            return x_name
    raise AssertionError(f"the display reads every key in {LEAVE_KEYS}")

READOUT = (0, 0, 24, 16)  # row 1, columns 1 to 3
FRAME = (19, 17, 621, 436)


def lit(screen, x0=0, y0=0, x1=W, y1=H):
    """Pixels that are not black in the box."""
    return (x1 - x0) * (y1 - y0) - screen.count(BLACK, x0, y0, x1, y1)


def changes(program, what):
    """Two screenshots a little apart differ: the display animates."""
    first = program.screenshot()
    program.wait_screen(lambda s: s.differences(first) > 0, 2, f"{what} to change on the screen")


def check_readout(program, replay, display, key, presses, blank_colour=BLACK, blanks_every_frame=False):
    """After the arrow key(s) the value shows at the top left in light cyan; about a second after
    the last one it is gone (in `blank_colour`, the surround it was printed on)."""
    keys = ",".join(f"{i + 1}:{key.lower()}" for i in range(presses))
    reference = replay.screen("--run", display, "--keys", keys, "--max-polls", str(presses + 2))
    expect(reference.colours(*READOUT) == {BLACK, LIGHT_CYAN}, "reference readout is not clean digits")
    x0, y0, x1, y1 = READOUT
    mask = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if reference.at(x, y) == LIGHT_CYAN]
    rest = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if reference.at(x, y) != LIGHT_CYAN]

    def fraction(screen, points, colour):
        return sum(screen.at(x, y) == colour for x, y in points) / len(points)

    # Stars drawn over the digits may spoil a few of their pixels.
    def showing(screen):
        return fraction(screen, mask, LIGHT_CYAN) >= 0.9 and fraction(screen, rest, BLACK) >= 0.9

    def gone(screen):
        if blank_colour != BLACK:
            return screen.colours(*READOUT) == {blank_colour}
        return fraction(screen, mask, LIGHT_CYAN) < 0.2

    program.key(*([key] * presses), delay_ms=40)
    pressed = time.monotonic()
    program.wait_screen(showing, 1, f"the readout after {presses} x {key}")
    program.wait_screen(gone, 3, "the readout to be blanked")
    blanked = time.monotonic() - pressed
    expect(0.95 <= blanked <= 1.8, f"readout blanked {blanked:.2f} s after the last key, not about 1 s")
    if blanks_every_frame:
        # Blanked again on every frame: nothing stays there.
        program.wait_screen(lambda s: lit(s, *READOUT) <= 10, 1, "the readout cells to stay blank")


def check_bolletjes(program, replay):
    screen = program.wait_screen(lambda s: s.count(BLUE) > 400 and len(s.colours()) >= 8, 3,
                                 "discs with blue outlines in many colours")
    # No disc centre lies below row 450, and the discs are at most 6 pixels in radius.
    expect(lit(screen, 0, 457, W, H) == 0, "something is drawn below row 456")
    # Every fill stays inside its blue outline: no fill pixel touches black.
    px = screen.pixels
    for i, c in enumerate(px):
        if c in (BLACK, BLUE):
            continue
        x, y = i % W, i // W
        if x < 32 and y < 24:
            continue  # where a readout may stand
        for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
            if 0 <= nx < W and 0 <= ny < H:
                expect(px[ny * W + nx] != BLACK, f"disc fill colour {c} at ({x}, {y}) leaks past its outline")
    changes(program, "the discs")
    check_readout(program, replay, "bolletjes", "Right", 1)


def crosses(screen):
    """Twinkle crosses: arms 1 left, 2 right, 2 up and 3 down, all in one colour."""
    found = 0
    px = screen.pixels
    for y in range(2, H - 3):
        row = y * W
        for x in range(1, W - 2):
            c = px[row + x]
            if c != BLACK and px[row + x - 1] == c and px[row + x + 1] == c and px[row + x + 2] == c \
                    and all(px[row + k * W + x] == c for k in (-2, -1, 1, 2, 3)):
                found += 1
    return found


def check_flonkering(program, replay):
    screen = program.wait_screen(lambda s: lit(s) > 150, 3, "the star dots")
    expect(crosses(screen) >= 5, f"only {crosses(screen)} twinkle crosses")
    expect(lit(screen, 0, 457, W, H) == 0, "a star below row 451")
    expect(lit(screen, *READOUT) <= 10, "the readout cells are not kept blank")
    program.wait_screen(lambda s: s.differences(screen) > 0, 2, "the crosses to twinkle")
    check_readout(program, replay, "flonkering", "Up", 1, blanks_every_frame=True)


def union_of_stars(program, seconds):
    """Where anything was lit over a stretch of screenshots, as a set of pixel indices."""
    seen = set()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        seen.update(i for i, c in enumerate(program.screenshot().pixels) if c != BLACK)
    return seen


def empty_cells(seen):
    """The cells of a 4 x 4 grid over the screen in which nothing was lit."""
    counts = [[0] * 4 for _ in range(4)]
    for i in seen:
        counts[(i // W) * 4 // H][(i % W) * 4 // W] += 1
    return [(r, c) for r in range(4) for c in range(4) if counts[r][c] == 0]


def check_rotatie(program, replay):
    program.wait_screen(lambda s: lit(s) > 60, 3, "the turning stars")
    changes(program, "the turning disc")
    # 81 stars fill only the middle of the disc, which reaches the farthest corner: part of the
    # screen stays empty until the count is raised.
    before = empty_cells(union_of_stars(program, 1.0))
    expect(before, "81 stars already reach every part of the screen")
    # 80 times 1.1, twenty times over, reaches the limit of 500.
    check_readout(program, replay, "rotatie", "Right", 20, blanks_every_frame=True)
    after = empty_cells(union_of_stars(program, 1.2))
    expect(not after, f"with 500 stars, no star in grid cells {after} (row, column of 4 x 4)")


def check_field_in_star_area(screen, area):
    x0, y0, x1, y1 = area
    expect(lit(screen, x0, y0, x1 + 1, y1 + 1) > 10, "too few stars in the star area")
    expect(lit(screen) == lit(screen, x0, y0, x1 + 1, y1 + 1), f"something is drawn outside the star area {area}")


def check_window(program, star_area):
    """The light-grey frame at (19, 17)-(621, 436), dark grey outside it, stars only inside."""
    x0, y0, x1, y1 = FRAME

    def framed(s):
        edges = (s.count(LIGHT_GREY, x0, y0, x1 + 1, y0 + 1) + s.count(LIGHT_GREY, x0, y1, x1 + 1, y1 + 1)
                 + s.count(LIGHT_GREY, x0, y0 + 1, x0 + 1, y1) + s.count(LIGHT_GREY, x1, y0 + 1, x1 + 1, y1))
        outside = s.count(DARK_GREY) - s.count(DARK_GREY, x0, y0, x1 + 1, y1 + 1)
        area = W * H - (x1 - x0 + 1) * (y1 - y0 + 1)
        return edges == 2 * (x1 - x0 + 1) + 2 * (y1 - y0 - 1) and outside == area
    screen = program.wait_screen(framed, 2, "the light-grey frame with its dark-grey surround")
    sx0, sy0, sx1, sy1 = star_area
    # Between the frame and the star area nothing but black (the Cockpit keeps a one-pixel gap).
    inner = lit(screen, x0 + 1, y0 + 1, x1, y1) - lit(screen, sx0, sy0, sx1 + 1, sy1 + 1)
    expect(inner == 0, "something is drawn between the frame and the star area")
    program.wait_screen(lambda s: lit(s, sx0, sy0, sx1 + 1, sy1 + 1) > 10, 2, "stars inside the window")


def check_sliding(program, replay, display, star_area):
    screen = program.wait_screen(lambda s: lit(s) > 10, 3, "the stars")
    check_field_in_star_area(screen, star_area)
    changes(program, "the stars")
    program.key("space")
    check_window(program, star_area)
    check_readout(program, replay, display, "Right", 1, blank_colour=DARK_GREY)
    program.key("space")
    screen = program.wait_screen(
        lambda s: s.count(DARK_GREY) + s.count(LIGHT_GREY) < 100 and lit(s) > 10, 2, "the window to go")
    check_field_in_star_area(screen, star_area)


def check_zijraam(program, replay):
    check_sliding(program, replay, "zijraam", (20, 18, 619, 435))


def check_cockpit(program, replay):
    check_sliding(program, replay, "cockpit", (21, 19, 619, 434))


def check_any(program, replay, display, keys_read):
    """What every display must show: something drawn, and the readout after an arrow it reads."""
    program.wait_screen(lambda s: lit(s) > 0, 2, f"{display} to draw")
    arrow = next((k for k in ("up", "right", "down", "left") if k in keys_read), None)
    if arrow:
        check_readout(program, replay, display, arrow.capitalize(), 1)


# What each display must show beyond that; a display without one of its own gets check_any.
CHECKS = {"bolletjes": check_bolletjes, "flonkering": check_flonkering, "rotatie": check_rotatie,
          "zijraam": check_zijraam, "cockpit": check_cockpit}


def test():
    novalik, replay_path, display = sys.argv[1:4]
    listed = xh.list_displays(replay_path)
    names = [name for name, _, _ in listed]
    expect(display in names, f"novalik-replay --list-displays does not list {display}: {names}")
    entry = names.index(display)
    keys_read = listed[entry][2]
    end_entry = len(names) + 1  # after the displays, the help pages, then END
    with xh.Session() as session:
        replay = xh.Replay(replay_path, session.workdir)
        program = session.launch(novalik, "--seed", str(101 + entry))
        xh.through_help(program, replay)
        xh.move_highlight(program, replay, 0, entry)
        program.key("Return")
        program.wait_screen(xh.gone_from(xh.menu_reference(replay, entry)), 2, f"{display} to clear the menu")
        title = program.title()
        expect(title.startswith(f"NOVALIK · {display.capitalize()} · ") and title.endswith(" · andere toets: menu"),
               f"in {display} the title is {title!r}")
        print(f"title in {display}: {title}")
        if display in CHECKS:
            CHECKS[display](program, replay)
        else:
            check_any(program, replay, display, keys_read)

        program.key(leave_key(entry, keys_read))
        program.wait_showing(xh.menu_reference(replay, entry), 5, f"the menu with {display} highlighted")
        program.wait_title("NOVALIK · menu · ↑↓ kiezen · Enter ←→ selecteren", 2, f"back from {display}")
        xh.move_highlight(program, replay, entry, end_entry)
        program.key("Return")
        program.wait_showing(replay.screen("--run", "menu", "--keys", "20:up,40:enter"), 5, "the exit confirmation")
        program.key(END_KEYS[entry % len(END_KEYS)])
        status, _ = program.wait_exit(5)
        expect(status == 0, f"exit status {status}: {program.stderr()}")


xh.run_main(test)
