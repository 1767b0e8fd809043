"""The five tunes through the real audio path: ALSA's file device writes what the program plays,
and every note is checked for pitch, length, its silent eighth and clicks at its edges. The
device writes into a pipe, opened anew for each tune, so the test also sees the device close
between tunes. Without a sound device, or with no display but a Wayland name, the program
says so in at most one line of its own."""
# usage: test_sound.py NOVALIK NOVALIK-REPLAY
import array
import os
import subprocess
import sys
import threading
import time

import xhelpers as xh
from xhelpers import expect

RATE = 48000  # the program asks for 16-bit mono at this rate, which the file device writes as is
GAP = RATE // 500  # 2 ms of exact silence separates two notes; inside a note zeros are single samples
EDGE = RATE // 1000  # the first and last millisecond of a note, inside its fade in and out

HELP = "p18l18o3cef+g+>c"
MENU = "p18l18o3ef+g+>c"
CONFIRM = "l21o3c"
CANCEL = "l21o3cp21gp21>c"
FAREWELL = "p18l18o4c<g+f+ec"
SEMITONE = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


def expected_notes(tune):
    """(frequency Hz, length s, onset s from the tune's start) for each note, from the tune text:
    a 1/n note lasts 2/n s at 120 quarter notes a minute, octave 3 holds middle C, A3 is 440 Hz."""
    octave, default, at, notes, i = 4, 4, 0.0, [], 0
    text = tune.lower()

    def number():
        nonlocal i
        start = i
        while i < len(text) and text[i].isdigit():
            i += 1
        return int(text[start:i]) if i > start else None

    while i < len(text):
        c = text[i]
        i += 1
        if c == "o":
            octave = number()
        elif c == "l":
            default = number()
        elif c == ">":
            octave = min(6, octave + 1)
        elif c == "<":
            octave = max(0, octave - 1)
        elif c == "p":
            at += 2 / number()
        elif c in SEMITONE:
            semitone = SEMITONE[c]
            if i < len(text) and text[i] == "+":
                semitone += 1
                i += 1
            length = 2 / default
            notes.append((440 * 2 ** (octave - 3 + (semitone - 9) / 12), length, at))
            at += length
    return notes


class Capture:
    """Reads the pipe the sound device writes to: one capture each time the device is opened."""

    def __init__(self, path):
        os.mkfifo(path)
        self.path, self.done, self.current, self.lock = path, [], None, threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        while True:
            with open(self.path, "rb") as pipe:  # blocks until the program opens its device
                with self.lock:
                    self.current = bytearray()
                while chunk := pipe.read1(65536):
                    with self.lock:
                        self.current += chunk
            with self.lock:
                self.done.append(bytes(self.current))
                self.current = None

    def device_open(self):
        with self.lock:
            return self.current is not None

    def samples(self):
        """Everything written so far, captures in order; each ends in the silence before its close."""
        with self.lock:
            data = b"".join(self.done) + bytes(self.current or b"")
        samples = array.array("h")
        samples.frombytes(data[:len(data) // 2 * 2])
        return samples


def find_notes(samples):
    """(first, end) sample of each stretch of sound."""
    notes, start, last = [], None, None
    for i, v in enumerate(samples):
        if v:
            if start is None:
                start = i
            elif i - last > GAP:
                notes.append((start, last + 1))
                start = i
            last = i
    if start is not None:
        notes.append((start, last + 1))
    return notes


def pitch(samples, first, end):
    """Frequency from the rising zero crossings, each placed between its two samples."""
    crossings = [i - 1 + samples[i - 1] / (samples[i - 1] - samples[i])
                 for i in range(first + 1, end) if samples[i - 1] < 0 <= samples[i]]
    expect(len(crossings) >= 3, f"a note at sample {first} has no wave")
    return (len(crossings) - 1) / (crossings[-1] - crossings[0]) * RATE


def largest_step(samples, first, end):
    return max(abs(samples[i] - samples[i - 1]) for i in range(max(first, 1), end))


def check_notes(samples, tunes):
    found = find_notes(samples)
    wanted = [(name, n, note) for name, tune in tunes for n, note in enumerate(expected_notes(tune))]
    expect(len(found) == len(wanted), f"{len(found)} notes written, {len(wanted)} played")
    for k, ((name, n, (frequency, length, onset)), (first, end)) in enumerate(zip(wanted, found)):
        what = f"tune {name!r} note {n + 1}"
        measured = pitch(samples, first, end)
        expect(abs(measured / frequency - 1) <= 0.01, f"{what}: {measured:.2f} Hz, want {frequency:.2f}")
        sounding = (end - first) / RATE
        expect(abs(sounding / (length * 7 / 8) - 1) <= 0.02,
               f"{what}: sounds {sounding * 1000:.1f} ms, want 7/8 of {length * 1000:.1f} ms")
        if k + 1 < len(wanted) and wanted[k + 1][0] == name:
            # The next note of the same tune starts one note length (and any rests) later.
            next_onset = wanted[k + 1][2][2]
            silence = (found[k + 1][0] - end) / RATE
            want = next_onset - onset - length * 7 / 8
            expect(abs(silence - want) <= 0.02 * length,
                   f"{what}: silent {silence * 1000:.1f} ms after it, want {want * 1000:.1f} ms")
        # The fade makes the edges no steeper than the wave's own flips.
        own = largest_step(samples, first + EDGE, end - EDGE)
        edges = max(largest_step(samples, first - 1, first + EDGE), largest_step(samples, end - EDGE, end + 1))
        expect(edges <= own, f"{what}: a step of {edges} at its edges, the wave's own are at most {own}")
    print(f"{len(found)} notes of {len(tunes)} tunes: pitch, length, articulation and edges as played")


def stderr_lines(novalik, env, *args):
    """The program's stderr when it starts, plays the help tune and is ended."""
    process = subprocess.Popen([novalik, "--seed", "1", *args], env=env, stderr=subprocess.PIPE, text=True)
    try:
        time.sleep(1.5)
        process.terminate()
        _, err = process.communicate(timeout=5)
    finally:
        process.kill()
    return err.splitlines()


def check_reports(novalik, session):
    """No sound device (as on this machine), or one that works: one line of ours, or none."""
    env = {k: v for k, v in session.env.items() if k != "SDL_AUDIODRIVER"}
    lines = stderr_lines(novalik, env)
    expect(lines == [] or (len(lines) == 1 and lines[0].startswith("novalik: no sound: ")
                           and lines[0].endswith("; tunes keep their time")),
           f"with the default sound driver: {lines}")
    lines = stderr_lines(novalik, dict(session.env, **session.sound_env("dummy")))
    expect(lines == [], f"with a working sound driver: {lines}")
    # A Wayland name with no compositor behind it: only the program's own reason.
    env = {k: v for k, v in env.items() if k != "DISPLAY"}
    env.update(WAYLAND_DISPLAY="novalik-test-none", XDG_RUNTIME_DIR=session.workdir)
    for wayland_env in (env, {k: v for k, v in env.items() if k != "XDG_RUNTIME_DIR"}):
        lines = stderr_lines(novalik, wayland_env)
        expect(len(lines) == 1 and lines[0].startswith("novalik: "), f"with only WAYLAND_DISPLAY set: {lines}")
    print("without a sound device, with one, and with only WAYLAND_DISPLAY: at most one line of ours")


def test():
    novalik, replay_path = sys.argv[1:3]
    with xh.Session() as session:
        check_reports(novalik, session)
        replay = xh.Replay(replay_path, session.workdir)
        sound = os.path.join(session.workdir, "sound.raw")
        capture = Capture(sound)
        program = session.launch(novalik, "--seed", "3", audio="disk", audio_file=sound)
        xh.through_help(program, replay)
        xh.move_highlight(program, replay, 0, xh.end_entry(replay))
        confirmation = replay.screen("--run", "menu", "--keys", "20:up,40:enter")

        program.key("Return")
        program.wait_showing(confirmation, 5, "the exit confirmation")
        program.key("Return")
        program.wait_showing(xh.menu_reference(replay, xh.end_entry(replay)), 5, "the confirmation cancelled")
        # The screen does not change when the cancel tune ends, the sound does: a key typed
        # before that would be typed ahead, not answer the next question.
        played = 5 + 4 + 1 + 3
        # Its last note is whole once silence follows it, or once the device has closed (a
        # device without a clock of its own takes a tune at once, and no silence after it).
        xh.wait_until(lambda: len(find_notes(capture.samples())) >= played
                      and (not any(capture.samples()[-RATE // 20:]) or not capture.device_open()), 5,
                      "the cancel tune to be played", 0.05)
        # Between tunes the device is closed: no audio thread runs while the menu waits.
        xh.wait_until(lambda: not capture.device_open(), 1, "the sound device to close after the tune", 0.01)
        time.sleep(0.1)
        program.key("Return")
        program.wait_showing(confirmation, 5, "the exit confirmation again")
        program.key("q")
        status, _ = program.wait_exit(5)
        expect(status == 0, f"exit status {status}: {program.stderr()}")
        xh.wait_until(lambda: not capture.device_open(), 2, "the last capture to end", 0.01)
        check_notes(capture.samples(), [("help", HELP), ("menu", MENU), ("confirm", CONFIRM),
                                        ("cancel", CANCEL), ("confirm", CONFIRM), ("farewell", FAREWELL)])
        expect(len(capture.done) >= 2, f"{len(capture.done)} capture: the device stayed open between tunes")


xh.run_main(test)
