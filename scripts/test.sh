#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
# The machines are small: more jobs than two cores only thrash.
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))
scripts/setup.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs"
