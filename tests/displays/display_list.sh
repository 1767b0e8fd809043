#!/usr/bin/env bash
# novalik-replay --list-displays, as the scripts and the window tests read it: one display a line,
# NAME<tab>STEPS-A-SECOND<tab>KEY,KEY,... with each KEY a --keys name. Each name runs, and each
# listed key is one its display reads (a key it does not read would end it).
# usage: display_list.sh NOVALIK-REPLAY
set -uo pipefail
replay=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

err=$(mktemp)
trap 'rm -f "$err"' EXIT
list=$("$replay" --list-displays 2> "$err") || fail "status $?"
[ -s "$err" ] && fail "stderr: $(cat "$err")"
[ -n "$list" ] || fail "no displays listed"

names=()
while IFS= read -r line; do
  IFS=$'\t' read -r name rate keys extra <<< "$line"
  if [ -z "$name" ] || [ -z "$keys" ] || [ -n "${extra:-}" ] || [[ ! $rate =~ ^[0-9]+(\.[0-9]+)?$ ]]; then
    fail "not NAME<tab>RATE<tab>KEYS: $(printf '%q' "$line")"
    continue
  fi
  names+=("$name")
  IFS=, read -r -a key_list <<< "$keys"
  for key in "${key_list[@]}"; do
    trace=$("$replay" --run "$name" --keys "1:$key" --max-polls 30 --trace) || fail "$name with $key: status $?"
    [ "$(tail -n 1 <<< "$trace")" = "end max-polls" ] || fail "$name returned on its own key $key"
  done
  # And a key it does not read leads back, so the list is not simply every key.
  trace=$("$replay" --run "$name" --keys "1:enter" --max-polls 30 --trace)
  [ "$(tail -n 1 <<< "$trace")" = "end returned" ] || fail "$name kept running on enter"
done <<< "$list"

# In menu order: the menu's own labels, after its arrow.
menu=$("$replay" --run menu --max-polls 0 --trace | sed -n 's/^print_line " -> \(.*\)"$/\1/p' | head -n "${#names[@]}")
[ "$menu" = "$(printf '%s\n' "${names[@]}")" ] || fail "not in menu order: ${names[*]} / $(echo $menu)"

[ "$failures" -eq 0 ] && echo "ok: ${#names[@]} displays listed"
exit $((failures > 0))
