#!/usr/bin/env bash
# The programs a user runs are hardened as the distribution's own are (hardening-check, from
# devscripts: scripts/setup.sh package).
# usage: hardening.sh PROGRAM...
set -uo pipefail
command -v hardening-check >/dev/null || { echo "skipped: hardening-check is not installed"; exit 77; }
checks=()
# A program is marked for control-flow protection only when every object linked in is; where
# the C library's own start file is not (Debian 12's), no program can be, the system's neither.
start=$(c++ -print-file-name=Scrt1.o)
if [ "$(uname -m)" = x86_64 ] && ! readelf -n "$start" 2>/dev/null | grep -q "IBT"; then
  echo "not checked: control-flow protection ($start is not marked for it)"
  checks+=(--nocfprotection)
fi
hardening-check "${checks[@]}" "$@"
