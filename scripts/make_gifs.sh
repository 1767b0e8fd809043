#!/usr/bin/env bash
# Writes docs/<display>.gif: each display as a three-second animation from the program's own
# drawing code, through novalik-replay --gif. Needs a build (scripts/run.sh or the default preset).
#   scripts/make_gifs.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
replay=${1:-build}/novalik-replay
[ -x "$replay" ] || { echo "make_gifs: no $replay; build first" >&2; exit 1; }
frames=180        # three seconds of 60 Hz refreshes
limit=$((300 * 1024))

film() {  # film NAME DISPLAY [KEYS]
  local name=$1 display=$2 keys=${3:-}
  "$replay" --run "$display" ${keys:+--keys "$keys"} --max-polls 100000 --gif "docs/$name.gif" --frames "$frames"
  local size
  size=$(stat -c %s "docs/$name.gif")
  echo "docs/$name.gif: $size bytes"
  if [ "$size" -gt "$limit" ]; then echo "make_gifs: docs/$name.gif is over $limit bytes" >&2; exit 1; fi
}

# A film of every display the replay tool lists, some with keys that show it at its best.
while IFS=$'\t' read -r display _; do
  case $display in
    rotatie) film rotatie rotatie "1:." ;;       # with trails, so the turn shows as rings
    zijraam) film zijraam zijraam "1:space" ;;   # behind the window frame
    cockpit) film cockpit cockpit "1:space,2:right,3:right,4:right,5:right,6:right,7:right,8:right,9:right" ;;  # and more stars
    *) film "$display" "$display" ;;
  esac
done < <("$replay" --list-displays)
