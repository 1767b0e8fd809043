"""End to end in a real window: help pages, the menu, the exit confirmation and a clean exit."""
# usage: test_menu.py NOVALIK NOVALIK-REPLAY
import sys

import xhelpers as xh
from xhelpers import BLACK, CYAN, LIGHT_CYAN, LIGHT_GREY, WHITE, expect


def only(screen, box, colours, what):
    found = screen.colours(*box)
    expect(found <= set(colours) and len(found) == len(colours), f"{what}: colours {sorted(found)}, want {colours}")


DISPLAYS = []  # as the replay tool lists them


def check_menu_layout(screen, highlighted):
    """The title, its underline, the labels and the instruction line, each in its place and colour."""
    boxes = {
        "title": (screen.text_box(5, 16, 7), [BLACK, WHITE]),
        "underline": (screen.text_box(6, 16, 7), [BLACK, WHITE]),
        "instruction line": (screen.text_box(28, 1, 52), [BLACK, CYAN]),
    }
    # " -> " and each display's name, then " -> omtrent NOVALIK..." and " -> END".
    lengths = [4 + len(name) for name in DISPLAYS] + [22, 7]
    for entry, length in enumerate(lengths):
        colour = LIGHT_CYAN if entry == highlighted else LIGHT_GREY
        boxes[f"label {entry}"] = (screen.text_box(entry + 8, 14, length), [BLACK, colour])
    lit = 0
    for what, (box, colours) in boxes.items():
        only(screen, box, colours, what)
        lit += sum(screen.count(c, *box) for c in colours if c != BLACK)
    expect(lit == sum(1 for p in screen.pixels if p != BLACK), "something is drawn outside the menu's texts")


def test():
    novalik, replay_path = sys.argv[1:3]
    with xh.Session() as session:
        replay = xh.Replay(replay_path, session.workdir)
        DISPLAYS.extend(replay.displays())
        program = session.launch(novalik, "--seed", "7")
        xh.through_help(program, replay, wait_menu=False)

        # The entry tune plays before the highlight is drawn: all labels are grey meanwhile.
        unlit = program.wait_screen(lambda s: s.count(WHITE, *s.text_box(5, 16, 7)) > 0, 0.4,
                                    "the menu drawn while its tune plays")
        check_menu_layout(unlit, highlighted=None)

        menu = program.wait_showing(xh.menu_reference(replay, 0), 5, "the first menu, entry 0 highlighted")
        check_menu_layout(menu, highlighted=0)

        # Up from the first entry wraps to END.
        program.key("Up")
        check_menu_layout(program.wait_showing(xh.menu_reference(replay, xh.end_entry(replay)), 5, "END highlighted"),
                          xh.end_entry(replay))

        program.key("Return")
        confirm = program.wait_showing(replay.screen("--run", "menu", "--keys", "20:up,40:enter"), 5,
                                       "the exit confirmation")
        only(confirm, confirm.text_box(25, 5, 22), [BLACK, WHITE], "the question")
        only(confirm, confirm.text_box(28, 5, 52), [BLACK, CYAN], "the exit line")

        # Any key but Enter ends the program, after the farewell tune.
        program.key("Escape")
        status, seconds = program.wait_exit(5)
        expect(status == 0, f"exit status {status}: {program.stderr()}")
        expect(0.6 <= seconds, f"ended {seconds:.2f} s after the key, before its farewell tune could play")
        xh.wait_until(program.group_gone, 1, "the program's processes to be gone")
        expect(program.find_window() is None, "the window is still there")


xh.run_main(test)
