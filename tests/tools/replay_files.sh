#!/usr/bin/env bash
# The files a runner writes: a new picture or film gets the mode the umask gives and reads back;
# a replaced file keeps its permission bits; a replaced link becomes a new file of its own.
# usage: replay_files.sh RUNNER... (novalik-replay, or node novalik-replay.js)
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
mode_of() { stat -c %a "$1"; }
# Whether FILE starts as a picture of KIND does (PNG or GIF).
starts_as() { [ "$(head -c 4 "$1" | tr -d '\211')" = "$2" ]; }

for mask in 022 077 027; do
  want=$(printf '%o' $((0666 & ~8#$mask)))
  dir="$work/$mask"
  mkdir "$dir"
  (umask "$mask" && "$@" --run help --png "$dir/new.png") || fail "umask $mask: --png exit $?"
  (umask "$mask" && "$@" --run zijraam --gif "$dir/new.gif" --frames 2) || fail "umask $mask: --gif exit $?"
  echo "elsewhere" > "$dir/target"
  ln -s target "$dir/link.png"
  (umask "$mask" && "$@" --run help --png "$dir/link.png") || fail "umask $mask: --png over a link exit $?"
  for file in new.png new.gif link.png; do
    [ "$(mode_of "$dir/$file")" = "$want" ] || fail "umask $mask: $file has mode $(mode_of "$dir/$file"), not $want"
  done
  starts_as "$dir/new.png" PNG || fail "umask $mask: new.png does not read back as a PNG"
  starts_as "$dir/link.png" PNG || fail "umask $mask: link.png does not read back as a PNG"
  starts_as "$dir/new.gif" GIF8 || fail "umask $mask: new.gif does not read back as a GIF"
  [ -L "$dir/link.png" ] && fail "umask $mask: the link was followed, not replaced"
  [ "$(cat "$dir/target")" = elsewhere ] || fail "umask $mask: the link's target was written"
done

# A replaced file keeps its own bits, whatever the umask.
printf 'old' > "$work/kept.png"
chmod 640 "$work/kept.png"
(umask 077 && "$@" --run help --png "$work/kept.png") || fail "replacing: exit $?"
[ "$(mode_of "$work/kept.png")" = 640 ] || fail "a replaced file has mode $(mode_of "$work/kept.png"), not 640"
starts_as "$work/kept.png" PNG || fail "the replaced file does not read back as a PNG"
# Nothing is left beside the files.
leftover=$(find "$work" -name '.novalik-*' | head -n 1)
[ -z "$leftover" ] || fail "a work file was left behind: $leftover"

[ "$failures" -eq 0 ] && echo "replay files: modes as the umask gives, links replaced"
exit $((failures > 0))
