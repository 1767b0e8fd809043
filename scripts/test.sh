#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the whole test suite
# (the browser version included: ctest builds it with em++ and drives it in headless Chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
# The machines are small: more jobs than two cores only thrash.
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))
scripts/setup.sh all
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs"
