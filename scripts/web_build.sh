#!/usr/bin/env bash
# Builds the browser version with em++ into OUT_DIR (default build-web/), from what
# `scripts/setup.sh web` installed; it installs nothing itself. The page's icons are drawn by
# the build's own novalik-replay.js under Node.js.
#   scripts/web_build.sh [OUT_DIR]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$source_dir/build-web}
if ! command -v emcmake >/dev/null; then
  echo "web_build: emscripten is not installed (scripts/setup.sh web installs it)" >&2
  exit 1
fi
# Debian's emscripten runs its JavaScript optimiser on Debian's Node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$source_dir" --preset web -B "$out" >/dev/null
cmake --build "$out" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
