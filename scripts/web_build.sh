#!/usr/bin/env bash
# Builds the browser version with em++ into OUT_DIR (default build-web/), from what
# `scripts/setup.sh web` installed; it installs nothing itself. The page's icons are drawn by
# REPLAY, a novalik-replay built for this machine (default build/novalik-replay).
#   scripts/web_build.sh [OUT_DIR [REPLAY]]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$source_dir/build-web}
replay=${2:-$source_dir/build/novalik-replay}
if ! command -v emcmake >/dev/null; then
  echo "web_build: emscripten is not installed (scripts/setup.sh web installs it)" >&2
  exit 1
fi
if [ ! -x "$replay" ]; then
  echo "web_build: no novalik-replay at $replay to draw the page's icons (cmake --build --preset default --target novalik-replay)" >&2
  exit 1
fi
replay=$(cd "$(dirname "$replay")" && pwd)/$(basename "$replay")
# Debian's emscripten runs its JavaScript optimiser on Debian's Node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$source_dir" --preset web -B "$out" -DNOVALIK_REPLAY="$replay" >/dev/null
cmake --build "$out" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
