#!/usr/bin/env bash
# Runs every display the replay tool lists for many polls with the program's own generator and
# every key it reads pressed in turn at intervals, with up and right once more a round so the
# settings climb to their ends; each run must end normally, and memory must stay flat.
# usage: soak.sh NOVALIK-REPLAY POLLS
set -euo pipefail
replay=$1
polls=$2
interval=997

keys_for() {
  local pattern=$1 list="" n=$interval i=0
  IFS=, read -r -a names <<< "$pattern"
  while [ "$n" -lt "$polls" ]; do
    list+="${list:+,}$n:${names[$((i % ${#names[@]}))]}"
    n=$((n + interval))
    i=$((i + 1))
  done
  echo "$list"
}

peak_kb() {  # peak resident memory of one run, in KB; fails when the run fails
  local out status
  out=$(mktemp)
  set +e
  /usr/bin/time -f "%M" -o "$out" "$replay" "$@" > /dev/null
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then echo "soak: $* ended with status $status" >&2; rm -f "$out"; return 1; fi
  tail -n 1 "$out"
  rm -f "$out"
}

status=0
listed=$("$replay" --list-displays)
[ -n "$listed" ] || { echo "soak: novalik-replay lists no display" >&2; exit 1; }
while IFS=$'\t' read -r display _ read_keys; do
  pattern=$read_keys
  for climb in up right; do
    if [[ ",$read_keys," == *",$climb,"* ]]; then pattern+=",$climb"; fi
  done
  keys=$(keys_for "$pattern")
  quarter=$(peak_kb --run "$display" --max-polls $((polls / 4)) --keys "$keys") || { status=1; continue; }
  full=$(peak_kb --run "$display" --max-polls "$polls" --keys "$keys") || { status=1; continue; }
  echo "soak: $display $polls polls, peak ${full} KB (${quarter} KB after a quarter)"
  # Flat: four times the polls may not cost more than 10 % (plus 1 MB of noise) more memory.
  if [ "$full" -gt $((quarter * 11 / 10 + 1024)) ]; then
    echo "soak: $display memory grew from ${quarter} KB to ${full} KB" >&2
    status=1
  fi
done <<< "$listed"
exit $status
