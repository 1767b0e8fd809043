#!/usr/bin/env bash
# Installs what is missing, builds, and starts NOVALIK; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
# The machines are small: more jobs than two cores only thrash.
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" --target novalik novalik-replay
exec build/novalik "$@"
