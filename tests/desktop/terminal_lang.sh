#!/usr/bin/env bash
# The lines the program writes on the terminal, whole, in the language --lang or the environment
# names, English under C or nothing set: a refused command line, the first line of --help, and no
# window to open (through the host for other displays too).
# usage: terminal_lang.sh NOVALIK
set -uo pipefail
novalik=$1
failures=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# expect STREAM STATUS WANT [VAR=VALUE]... -- ARGS...: the first line of the stream as wanted.
expect() {
  local stream=$1 want_status=$2 want=$3 env_args=()
  shift 3
  while [ "$1" != -- ]; do env_args+=("$1"); shift; done
  shift
  local status line
  if [ "$stream" = err ]; then
    env -i PATH="$PATH" "${env_args[@]}" timeout 10 "$novalik" "$@" 2>"$out" >/dev/null </dev/null
  else
    env -i PATH="$PATH" "${env_args[@]}" timeout 10 "$novalik" "$@" >"$out" 2>/dev/null </dev/null
  fi
  status=$?
  line=$(head -n 1 "$out")
  if [ "$status" -ne "$want_status" ] || [ "$line" != "$want" ]; then
    echo "FAIL: ${env_args[*]} $*: status $status (want $want_status)" >&2
    echo "  got:  $line" >&2
    echo "  want: $want" >&2
    failures=$((failures + 1))
  fi
}

bad='--scale braucht eine ganze Zahl von 1 bis 16, nicht "0" (siehe --help)'
expect err 2 "novalik: $bad" LANG=de_DE.UTF-8 -- --scale 0
expect err 2 "novalik: $bad" LANGUAGE=de LANG=C.UTF-8 -- --scale 0
expect err 2 "novalik: $bad" LANG=C.UTF-8 -- --scale 0 --lang de
expect err 2 'novalik: --scale needs a whole number from 1 to 16, not "0" (see --help)' LANG=C.UTF-8 -- --scale 0
expect err 2 'novalik: --scale needs a whole number from 1 to 16, not "0" (see --help)' -- --scale 0
expect err 2 'novalik: onbekende optie "--bogus" (zie --help)' LANG=en_US.UTF-8 -- --lang nl --bogus
expect err 2 'novalik: onbekende optie "--bogus" (zie --help)' LC_ALL=nl_NL.UTF-8 -- --bogus
expect err 2 'novalik: XSCREENSAVER_WINDOW enthält keine X-Fenster-ID: "w" (siehe --help)' \
  LANG=de_DE.UTF-8 XSCREENSAVER_WINDOW=w -- --screensaver
expect out 0 'Aufruf: novalik [OPTION]...' LANG=de_DE.UTF-8 -- --help
expect out 0 'Gebruik: novalik [OPTIE]...' LANG=C.UTF-8 -- --lang=nl --help
expect out 0 'Usage: novalik [OPTION]...' LANG=C.UTF-8 -- --help
# No display: the X host hands over to the host for other displays, which says it in the same language.
expect err 1 'novalik: kann kein Fenster öffnen: kein Bildschirm (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt)' \
  LANG=de_DE.UTF-8 -- --seed 1
expect err 1 'novalik: kan geen venster openen: geen beeldscherm (DISPLAY en WAYLAND_DISPLAY zijn niet ingesteld)' \
  LANG=C.UTF-8 -- --seed 1 --lang nl
expect err 1 'novalik: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)' -- --seed 1

[ "$failures" -eq 0 ] && echo "ok"
exit "$failures"
