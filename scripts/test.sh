#!/usr/bin/env bash
# Installs what is missing (the package tools too), checks the layout of the C++ sources, builds with warnings as
# errors into build-ci/, runs clang-tidy over what that build compiles, and runs the whole test suite
# (the browser version included: ctest builds it with em++ into build-ci/web/ and drives it in
# headless Chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/setup.sh all
scripts/check_format.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
scripts/tidy.sh build-ci
ctest --preset ci -j"$jobs"
