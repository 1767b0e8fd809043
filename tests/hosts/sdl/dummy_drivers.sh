#!/usr/bin/env bash
# The window program on SDL's dummy video driver, with the help tune through the dummy sound
# driver and through the disk driver into a FIFO that nobody reads (a device that never opens):
# a SIGTERM ends it with status 0 and nothing on stderr, so under ThreadSanitizer the signal
# thread, the speaker's thread, SDL's audio thread and the main loop meet without a report.
# usage: dummy_drivers.sh NOVALIK
set -uo pipefail
novalik=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/nobody-reads"
failures=0

run() {  # run NAME ENV...: starts the program, lets it play, ends it with SIGTERM
  local name=$1; shift
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$@" "$novalik" --seed 1 2> "$work/$name.err" &
  local pid=$!
  sleep 3
  kill -TERM "$pid"
  wait "$pid"
  local status=$?
  # The disk driver announces itself on stderr; anything else is a fault.
  grep -v -e '^CRITICAL: ' "$work/$name.err" > "$work/$name.rest"
  if [ "$status" -ne 0 ] || [ -s "$work/$name.rest" ]; then
    echo "FAIL ($name): status $status" >&2
    sed 's/^/  stderr: /' "$work/$name.rest" >&2
    failures=$((failures + 1))
  fi
}

run dummy SDL_AUDIODRIVER=dummy
run stuck SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/nobody-reads"
[ "$failures" -eq 0 ] && echo "dummy drivers: ended by SIGTERM, status 0, stderr clean"
exit $((failures > 0))
