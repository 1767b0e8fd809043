#!/usr/bin/env bash
# Runs clang-tidy, as .clang-tidy says, over every C++ source of ours that a build compiles;
# fails on any finding. usage: scripts/tidy.sh [BUILD_DIR] (default build-ci, configured by
# the ci preset, whose compile_commands.json it reads)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-ci}
command -v run-clang-tidy >/dev/null || { echo "tidy: clang-tidy is not installed (scripts/setup.sh)" >&2; exit 2; }
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json (cmake --preset ci)" >&2; exit 2; }
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Sources generated into the build (the glyph table) are left out: only ours are checked.
status=0
run-clang-tidy -quiet -p "$build" -j "$jobs" "^$PWD/(src|tools|tests|bench|fuzz)/" >"$log" 2>&1 || status=1
# The PNG and GIF writers' stand-ins are compiled only by em++, so no native build lists them:
# they are checked as the native compiler would build them, their own headers found first.
for source in src/pictures/standalone/*.cpp; do
  clang-tidy -quiet "$source" -- -std=c++20 -Isrc/pictures/standalone -Isrc >>"$log" 2>&1 || status=1
done
if [ "$status" -ne 0 ]; then
  grep -E '(warning|error):' "$log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2 || cat "$log" >&2
  echo "tidy: clang-tidy found the problems above" >&2
  exit 1
fi
echo "tidy: no findings"
