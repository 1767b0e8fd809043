#!/usr/bin/env bash
# Installs what is missing, builds the browser version into build-web/, and serves it on
# this machine only.
#   scripts/web.sh [PORT]   build, then serve on 127.0.0.1:PORT (default 8080) until Ctrl+C
#   scripts/web.sh build    build only
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh native
scripts/setup.sh web
# The page's icons are drawn by the replay tool, built for this machine.
cmake --preset default >/dev/null
cmake --build --preset default --target novalik-replay -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
scripts/web_build.sh build-web build/novalik-replay
[ "${1:-}" = build ] && exit 0

port=${1:-8080}
case "$port" in
  ''|*[!0-9]*) echo "web.sh: \"$port\" is not a port number (see the comment at the top)" >&2; exit 2 ;;
esac
echo "NOVALIK: open http://127.0.0.1:$port/ in a browser; Ctrl+C here stops the server."
# The page's files alone: the build directory also holds its cache, objects and libraries.
exec python3 scripts/serve_page.py build-web "$port"
