#!/usr/bin/env bash
# The English screens as novalik-replay --lang en traces them: every help page, and the menu with
# its exit question opened, cancelled, opened again and answered. When a text or a display is
# meant to change them, rewrite the files: lang_traces.sh REPLAY GOLDEN_DIR --write
# usage: lang_traces.sh REPLAY GOLDEN_DIR [--write]
set -uo pipefail
replay=$1 golden=$2 write=${3:-}
failures=0
# A key for more help pages than any layout has; those left over are never read.
help_keys=1:x,2:x,3:x,4:x,5:x,6:x,7:x,8:x,9:x
check() {  # check NAME ARGS...
  local name=$1
  shift
  if [ "$write" = --write ]; then
    "$replay" "$@" --trace --lang en >"$golden/$name.en.trace"
  elif ! diff -u "$golden/$name.en.trace" <("$replay" "$@" --trace --lang en) >&2; then
    echo "FAIL: $name differs from $golden/$name.en.trace" >&2
    failures=$((failures + 1))
  fi
}
check help --run help --keys "$help_keys"
check menu --run menu --keys 10:up,20:enter,30:enter,40:enter,50:x
# Without --lang the runner speaks Dutch whatever the locale says.
if LANGUAGE=en LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 "$replay" --run help --keys "$help_keys" --trace | grep -q Welcome; then
  echo "FAIL: novalik-replay read the locale" >&2
  failures=$((failures + 1))
fi
exit $((failures > 0))
