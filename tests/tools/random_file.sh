#!/usr/bin/env bash
# A --random file far larger than memory should need: the run draws its values as it goes,
# so peak memory stays under LIMIT_MB (32 by default), and a bad line at the file's end is still
# refused before the run starts (status 2, no trace), the values before it read exactly.
# usage: random_file.sh NOVALIK-REPLAY [LIMIT_MB]
set -uo pipefail
replay=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
limit_kb=$((${2:-32} * 1024))
lines=16777216  # 64 MB of "0.5" lines; read whole, as floats, they alone would take 64 MB
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

yes 0.5 | head -n "$lines" > "$work/big.txt"
cp "$work/big.txt" "$work/bad_end.txt"
echo half >> "$work/bad_end.txt"

run() {  # run NAME ARGS...: status, peak KB, stdout and stderr of one run into $work/NAME.*
  local name=$1; shift
  /usr/bin/time -f "%M" -o "$work/$name.kb" "$replay" "$@" > "$work/$name.out" 2> "$work/$name.err"
  echo $? > "$work/$name.status"
}
peak() { tail -n 1 "$work/$1.kb"; }

run good --run bolletjes --random "$work/big.txt" --max-polls 2000 --trace
[ "$(cat "$work/good.status")" -eq 0 ] || fail "a good large file: status $(cat "$work/good.status"): $(cat "$work/good.err")"
[ "$(tail -n 1 "$work/good.out")" = "end max-polls" ] || fail "a good large file: the run did not reach its poll limit"
grep -q '^random_unit -> 0.5$' "$work/good.out" || fail "a good large file: no value drawn from it"
[ "$(peak good)" -lt "$limit_kb" ] || fail "a good large file: peak $(peak good) KB"

run bad --run bolletjes --random "$work/bad_end.txt" --max-polls 2000 --trace
[ "$(cat "$work/bad.status")" -eq 2 ] || fail "a bad last line: status $(cat "$work/bad.status")"
[ ! -s "$work/bad.out" ] || fail "a bad last line: the run started ($(wc -l < "$work/bad.out") trace lines)"
[ "$(wc -l < "$work/bad.err")" -eq 1 ] && grep -q "line $((lines + 1)) is not a number in \[0, 1)" "$work/bad.err" ||
  fail "a bad last line: stderr $(head -c 300 "$work/bad.err")"
[ "$(peak bad)" -lt "$limit_kb" ] || fail "a bad last line: peak $(peak bad) KB"

# Through a pipe, which cannot be read twice, the same holds.
run pipe --run bolletjes --random <(cat "$work/big.txt") --max-polls 2000
[ "$(cat "$work/pipe.status")" -eq 0 ] || fail "a large pipe: status $(cat "$work/pipe.status"): $(cat "$work/pipe.err")"
[ "$(peak pipe)" -lt "$limit_kb" ] || fail "a large pipe: peak $(peak pipe) KB"

echo "peak memory with a $((lines / 262144)) MB --random file: $(peak good) KB good, $(peak bad) KB bad last line, $(peak pipe) KB through a pipe"
exit $((failures > 0))
