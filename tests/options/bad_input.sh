#!/usr/bin/env bash
# Bad command lines of both programs: one line on stderr, a non-zero status, nothing on stdout,
# and no output file left behind. What the replay tool's messages say is checked in its unit tests;
# here a few of its refusals stand for each exit status.
# usage: bad_input.sh NOVALIK NOVALIK-REPLAY
set -uo pipefail
novalik=$1
replay=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '0.5\nhalf\n' > "$work/malformed.txt"
failures=0

expect_refused() {  # expect_refused STATUS PROGRAM ARGS...
  local want=$1; shift
  local out="$work/out" err="$work/err" status
  rm -f "$work/shot.png"
  "$@" > "$out" 2> "$err" < /dev/null
  status=$?
  local lines
  lines=$(wc -l < "$err")
  if [ "$status" -ne "$want" ] || [ "$lines" -ne 1 ] || [ -s "$out" ] || [ -e "$work/shot.png" ]; then
    echo "FAIL ($status, want $want; $lines stderr lines): $*" >&2
    sed 's/^/  stderr: /' "$err" >&2
    failures=$((failures + 1))
  fi
}

png=(--png "$work/shot.png")
# Status 2: the options are refused before anything runs.
expect_refused 2 "$replay" --run menu --trace "${png[@]}" --keys "1:nokey"
expect_refused 2 "$replay" --run menu --trace "${png[@]}" --random "$work/malformed.txt"
expect_refused 2 "$replay" --run menu --trace "${png[@]}" --bogus
expect_refused 2 "$replay" --trace "${png[@]}"
# Status 3: the scripted random values ran out; status 1: the picture cannot be written.
printf '0.5\n' > "$work/short.txt"
expect_refused 3 "$replay" --run bolletjes --random "$work/short.txt" "${png[@]}"
expect_refused 1 "$replay" --run menu --png "$work/no/such/dir/shot.png"

# The desktop program's reasons are its option parser's table test; here, that it ends at once.
expect_refused 2 "$novalik" --bogus
expect_refused 2 "$novalik" --speed fast

# A run that ran out of random values wrote its trace up to that point, and no picture.
"$replay" --run bolletjes --random "$work/short.txt" --trace "${png[@]}" > "$work/trace" 2> /dev/null
if [ $? -ne 3 ] || [ "$(tail -n 1 "$work/trace")" != 'random_unit -> 0.5' ] || [ -e "$work/shot.png" ]; then
  echo "FAIL: exhausted random values" >&2
  failures=$((failures + 1))
fi

# Strict values, short error lines, and --png targets that are not regular files.
huge=$(head -c 100000 /dev/zero | tr '\0' 7)
expect_refused 2 "$novalik" --scale " 2"
expect_refused 2 "$novalik" --speed 0x1p-2
expect_refused 2 "$novalik" --seed 0x10
expect_refused 2 "$novalik" --speed "$huge"
expect_refused 2 "$replay" --run menu --tick 1e308 "${png[@]}"
expect_refused 2 "$replay" --run menu --keys -0:up "${png[@]}"
expect_refused 2 "$replay" --run menu --keys 1:f09 "${png[@]}"
expect_refused 2 timeout 20 "$replay" --run menu --random /dev/zero "${png[@]}"
# A directory, and a file whose reads fail: one line each, not an abort.
expect_refused 2 "$replay" --run rotatie --random "$work" "${png[@]}"
expect_refused 2 "$replay" --run rotatie --random /proc/self/mem "${png[@]}"
expect_refused 2 "$replay" --run "$huge" "${png[@]}"
mkfifo "$work/fifo"
expect_refused 1 "$replay" --run help --png "$work/fifo"
if [ "$(wc -c < "$work/err")" -gt 200 ]; then
  echo "FAIL: error line of $(wc -c < "$work/err") bytes" >&2
  failures=$((failures + 1))
fi
for value in " 2" "1e-400" "$huge"; do
  if [ "$("$novalik" --speed "$value" 2>&1 >/dev/null | wc -c)" -gt 200 ]; then
    echo "FAIL: long error line for --speed" >&2
    failures=$((failures + 1))
  fi
done
"$replay" --run help --png - > "$work/stdout.png" 2> /dev/null
if [ $? -ne 0 ] || [ "$(head -c 4 "$work/stdout.png" | tail -c 3)" != PNG ] || [ -e ./- ]; then
  echo "FAIL: --png - writes to standard output" >&2
  failures=$((failures + 1))
fi

# Error lines are valid UTF-8 with no control character but their newline, whatever bytes
# the value, a file name or DISPLAY held.
clean_utf8() {
  python3 -c 'import sys
t = sys.stdin.buffer.read().decode("utf-8")
sys.exit(any((ord(c) < 32 and c != "\n") or 0x7F <= ord(c) <= 0x9F for c in t))' 2> /dev/null
}
c1=$'\xc2\x9b2J' bad=$'\xff\xc3'
for command in "$novalik --seed $c1" "$novalik --speed 1$bad" "$replay --run $c1" "$replay --run menu --random $c1" \
  "$replay --run menu --keys 1:$bad"; do
  # shellcheck disable=SC2086  # split on purpose: the words hold no spaces
  $command > /dev/null 2> "$work/utf8.err"
  if ! clean_utf8 < "$work/utf8.err"; then
    echo "FAIL: an error line that is not clean UTF-8: $(printf %q "$command")" >&2
    failures=$((failures + 1))
  fi
done
DISPLAY="$c1:0" "$novalik" > /dev/null 2> "$work/utf8.err"
if ! clean_utf8 < "$work/utf8.err"; then
  echo "FAIL: an error line that is not clean UTF-8 with DISPLAY=$(printf %q "$c1:0")" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "bad input: all refused as they should be"
exit $((failures > 0))
