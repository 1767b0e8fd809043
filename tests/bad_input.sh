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

[ "$failures" -eq 0 ] && echo "bad input: all refused as they should be"
exit $((failures > 0))
