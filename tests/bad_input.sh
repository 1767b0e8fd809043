#!/usr/bin/env bash
# Bad command lines of both programs: one line on stderr naming the problem, a non-zero
# status, nothing on stdout, and no output file left behind.
# usage: bad_input.sh NOVALIK NOVALIK-REPLAY
set -uo pipefail
novalik=$1
replay=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '0.5\nhalf\n' > "$work/malformed.txt"
printf '0.5\n1.0\n' > "$work/one.txt"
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
expect_refused 2 "$replay" --run menu --trace "${png[@]}" --keys "1:up,x"
expect_refused 2 "$replay" --run menu --trace "${png[@]}" --keys "1:nokey"
expect_refused 2 "$replay" --run menu --trace "${png[@]}" --keys "5:up,2:down"
expect_refused 2 "$replay" --run menu --trace "${png[@]}" --random "$work/missing.txt"
expect_refused 2 "$replay" --run menu --trace "${png[@]}" --random "$work/malformed.txt"
expect_refused 2 "$replay" --run menu --trace "${png[@]}" --random "$work/one.txt"
expect_refused 2 "$replay" --run menu --trace "${png[@]}" --bogus
expect_refused 2 "$replay" --run nowhere --trace "${png[@]}"
expect_refused 2 "$replay" --trace "${png[@]}"
expect_refused 2 "$replay" --run menu --max-polls many "${png[@]}"
expect_refused 2 "$replay" --run menu --clock 90000 "${png[@]}"
expect_refused 2 "$replay" --run menu --tick -1 "${png[@]}"
printf '0.5\n' > "$work/short.txt"
expect_refused 3 "$replay" --run bolletjes --random "$work/short.txt" "${png[@]}"
expect_refused 1 "$replay" --run menu --png "$work/no/such/dir/shot.png"

expect_refused 2 "$novalik" --bogus
expect_refused 2 "$novalik" --scale
expect_refused 2 "$novalik" --scale zero
expect_refused 2 "$novalik" --scale 0
expect_refused 2 "$novalik" --speed -2
expect_refused 2 "$novalik" --speed fast
expect_refused 2 "$novalik" --seed
expect_refused 2 "$novalik" --seed x1

# A run that ran out of random values wrote its trace up to that point, and no picture.
"$replay" --run bolletjes --random "$work/short.txt" --trace "${png[@]}" > "$work/trace" 2> /dev/null
if [ $? -ne 3 ] || [ "$(tail -n 1 "$work/trace")" != 'random_unit -> 0.5' ] || [ -e "$work/shot.png" ]; then
  echo "FAIL: exhausted random values" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "bad input: all refused as they should be"
exit $((failures > 0))
