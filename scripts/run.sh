#!/usr/bin/env bash
# Installs what is missing, builds, and starts NOVALIK; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" --target novalik novalik-replay
exec build/novalik "$@"
