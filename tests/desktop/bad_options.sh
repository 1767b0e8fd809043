#!/usr/bin/env bash
# The process contract for a bad command line: one line on stderr, status 2, nothing on stdout,
# before any window opens. Why each value is refused is the option parser's table test; these
# rows cover each way of refusing. No display is set, so a line wrongly taken as good fails
# with status 1 instead.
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

expect_refused --bogus
expect_refused --scale
expect_refused --speed fast
expect_refused --screensaver --cycle 0
expect_refused --cycle 5
expect_refused --lang qaa
expect_refused --window-id 0x
expect_refused XSCREENSAVER_WINDOW=window --screensaver

if [ "$failures" -ne 0 ]; then
  echo "$failures bad command lines were not refused as they should be" >&2
  exit 1
fi
echo "ok"
