#!/usr/bin/env bash
# The screensaver's bad command lines: one line on stderr naming the problem, status 2, nothing
# on stdout. No display is set, so a line wrongly taken as good fails with status 1 instead.
# usage: bad_options.sh NOVALIK
set -uo pipefail
novalik=$1
failures=0

expect_refused() {  # expect_refused [VAR=VALUE] ARGS...
  local env_args=()
  if [[ ${1:-} == *=* && ${1:-} != --* ]]; then env_args=("$1"); shift; fi
  local out err status lines
  out=$(mktemp) err=$(mktemp)
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XSCREENSAVER_WINDOW "${env_args[@]}" \
    "$novalik" "$@" > "$out" 2> "$err" < /dev/null
  status=$?
  lines=$(wc -l < "$err")
  if [ "$status" -ne 2 ] || [ "$lines" -ne 1 ] || [ -s "$out" ]; then
    echo "FAIL ($status, want 2; $lines stderr lines): ${env_args[*]} $*" >&2
    sed 's/^/  stderr: /' "$err" >&2
    failures=$((failures + 1))
  fi
  rm -f "$out" "$err"
}

for cycle in 0 -5 -0.5 abc 1e9 3601 "" nan inf; do
  expect_refused --screensaver --cycle "$cycle"
done
expect_refused --screensaver --cycle
expect_refused --screensaver --cycle=0
expect_refused --cycle 5
for id in "" 0 0x 0x0 12ab 0xg1 -5 +5 " 5" 0x100000000 99999999999 0x1f.5; do
  expect_refused --window-id "$id"
done
expect_refused --window-id
expect_refused --screensaver --window-id 7 --bogus
expect_refused XSCREENSAVER_WINDOW=window --screensaver
expect_refused XSCREENSAVER_WINDOW=0x --screensaver

if [ "$failures" -ne 0 ]; then
  echo "$failures bad command lines were not refused as they should be" >&2
  exit 1
fi
echo "ok"
