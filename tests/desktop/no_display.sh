#!/usr/bin/env bash
# With no display to reach, the program says so in one line and ends with status 1, whether
# SDL_VIDEODRIVER is unset or set but empty (an empty one names no driver).
# usage: no_display.sh NOVALIK
set -uo pipefail
novalik=$1
failures=0
err=$(mktemp)
trap 'rm -f "$err"' EXIT

for driver in unset empty; do
  env_args=(-u SDL_VIDEODRIVER)
  [ "$driver" = empty ] && env_args=(SDL_VIDEODRIVER=)
  env -u DISPLAY -u WAYLAND_DISPLAY -u XSCREENSAVER_WINDOW "${env_args[@]}" \
    timeout 10 "$novalik" --seed 1 > /dev/null 2> "$err" < /dev/null
  status=$?
  if [ "$status" -ne 1 ] || [ "$(wc -l < "$err")" -ne 1 ] || ! grep -q '^novalik: cannot open a window: ' "$err"; then
    echo "FAIL with SDL_VIDEODRIVER $driver: status $status (want 1, 124 is still running after 10 s)" >&2
    sed 's/^/  stderr: /' "$err" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "ok"
exit "$failures"
