#!/usr/bin/env bash
# The suite on a machine without Xvfb, xscreensaver, weston, emscripten, Node.js or Chromium:
# ctest, run with a PATH that lacks them, disables exactly the tests that need them and says
# why, one line a group. Lists the tests only (ctest -N): running them is the suite itself.
# usage: needs_check.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d /tmp/novalik-needs.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mkdir "$work/bin"
for dir in /usr/local/bin /usr/bin /bin; do
  for program in "$dir"/*; do
    name=${program##*/}
    case $name in Xvfb | xscreensaver | weston | emcmake | node | nodejs | chromium | chromium-browser | google-chrome) continue ;; esac
    [ -e "$work/bin/$name" ] || ln -s "$program" "$work/bin/$name"
  done
done
env -u CHROMIUM PATH="$work/bin" ctest --test-dir "$build" -N > "$work/listed" 2>&1 || fail "ctest -N failed"
for reason in "no Xvfb is on PATH (Debian package xvfb): the [0-9]+ tests labelled window" \
              "no xscreensaver is on PATH (Debian package xscreensaver): the [0-9]+ tests labelled daemon" \
              "no weston is on PATH (Debian package weston): the [0-9]+ tests labelled wayland" \
              "no emcmake is on PATH (Debian package emscripten); no node is on PATH (Debian package nodejs): the [0-9]+ tests labelled web" \
              "no chromium, chromium-browser or google-chrome is on PATH and CHROMIUM names none (Debian package chromium): the [0-9]+ tests labelled browser"; do
  pattern=${reason//(/\\(}
  pattern=${pattern//)/\\)}
  [ "$(grep -cE "^Disabled, as $pattern$" "$work/listed")" -eq 1 ] || fail "no one line \"Disabled, as $reason\""
done
# What needs none of them stays; what needs one is disabled, the tests made per display too.
for test in window_menu window_rotatie desktop_screensaver desktop_xscreensaver desktop_wayland web_build web_browser; do
  grep -qE "Test +#[0-9]+: $test \(Disabled\)$" "$work/listed" || fail "$test is not disabled"
done
# Every test that carries one of the labels, the tests made per display included.
for label in window daemon wayland web browser; do
  env -u CHROMIUM PATH="$work/bin" ctest --test-dir "$build" -N -L "^$label\$" 2> /dev/null | grep -E '^ +Test +#' > "$work/labelled"
  [ -s "$work/labelled" ] || fail "no test is labelled $label"
  if grep -v '(Disabled)$' "$work/labelled"; then fail "tests labelled $label left enabled"; fi
done
for test in bad_input web_limits desktop_install desktop_no_display dummy_drivers; do
  grep -qE "Test +#[0-9]+: $test$" "$work/listed" || fail "$test is not listed as enabled"
done
[ "$failures" -eq 0 ] || { cat "$work/listed" >&2; exit 1; }
echo "ok: $(grep -c '(Disabled)$' "$work/listed") tests disabled"
