#!/usr/bin/env bash
# The English screens as novalik-replay --lang en traces them: both help pages, and the menu with
# its exit question opened, cancelled, opened again and answered. Rewrite a file with the same
# command when a text is meant to change.
# usage: lang_traces.sh REPLAY GOLDEN_DIR
set -uo pipefail
replay=$1 golden=$2
failures=0
check() {  # check NAME ARGS...
  local name=$1
  shift
  if ! diff -u "$golden/$name.en.trace" <("$replay" "$@" --trace --lang en) >&2; then
    echo "FAIL: $name differs from $golden/$name.en.trace" >&2
    failures=$((failures + 1))
  fi
}
check help --run help --keys 1:x,2:x
check menu --run menu --keys 10:up,20:enter,30:enter,40:enter,50:x
# Without --lang the runner speaks Dutch whatever the locale says.
if LANGUAGE=en LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 "$replay" --run help --keys 1:x,2:x --trace | grep -q Welcome; then
  echo "FAIL: novalik-replay read the locale" >&2
  failures=$((failures + 1))
fi
exit $((failures > 0))
