"""The window's language from the user's locale: English for an English one or one NOVALIK does not
speak (a code reserved for local use), Dutch under C
and with --lang nl; each shown as novalik-replay draws the same screen in that language."""
# usage: test_lang.py NOVALIK NOVALIK-REPLAY
import sys

import xhelpers as xh

LOCALE_VARIABLES = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")


def test():
    novalik, replay_path = sys.argv[1:3]
    cases = [
        ({"LANG": "en_US.UTF-8"}, [], "en"),
        ({"LANGUAGE": "qaa", "LANG": "qaa_QA.UTF-8"}, [], "en"),
        ({"LANG": "C"}, [], "nl"),
        ({"LANG": "en_US.UTF-8"}, ["--lang", "nl"], "nl"),
    ]
    with xh.Session() as session:
        replay = xh.Replay(replay_path, session.workdir)
        base = {k: v for k, v in session.env.items() if k not in LOCALE_VARIABLES}
        for variables, args, lang in cases:
            what = f"{' '.join(f'{k}={v}' for k, v in variables.items())} {' '.join(args)}"
            session.env = dict(base, **variables)
            program = session.launch(novalik, "--seed", "7", *args)
            program.wait_window()
            page_1 = replay.screen("--run", "help", "--lang", lang)
            program.wait_showing(page_1, 10, f"help page 1 in {lang} under {what}")
            program.key("x")
            page_2 = replay.screen("--run", "help", "--keys", "1:x", "--lang", lang)
            program.wait_showing(page_2, 10, f"help page 2 in {lang} under {what}")
            program.kill()


xh.run_main(test)
