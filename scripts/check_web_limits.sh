#!/usr/bin/env bash
# Fails, naming each line, when code that the browser build compiles uses what its C++ library
# (libc++ 13) lacks: <ranges> algorithms and views, std::format, std::bit_cast. The SDL host and
# the picture writers are built only natively, like the tools. A second before em++ would say so.
#   scripts/check_web_limits.sh [SOURCE_DIR]   (default: this checkout)
set -uo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
[ -d src ] || { echo "check_web_limits: no src/ in $root" >&2; exit 2; }
# Comments may name them; code may not.
found=$(find src -path src/hosts/sdl -prune -o -path src/pictures -prune -o \
          -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) -print0 | sort -z |
        xargs -0 -r awk '{ line = $0; sub(/\/\/.*/, "", line) }
          line ~ /#[ \t]*include[ \t]*<(ranges|format)>|std::(ranges|views|format|vformat|bit_cast)/ {
            print FILENAME ":" FNR ": " $0 }')
if [ -n "$found" ]; then
  echo "check_web_limits: the browser build's libc++ 13 has no <ranges> algorithms or views, std::format or" \
       "std::bit_cast:" >&2
  echo "$found" >&2
  exit 1
fi
