#!/usr/bin/env bash
# The check for what the browser build's C++ library lacks: the tree passes it, and each thing it
# looks for, planted in a copy of a shared source, is caught with its file and line; a mention in a
# comment and a use in the SDL host are not.
# usage: web_limits.sh SOURCE_DIR
set -uo pipefail
source=$1
check=$source/scripts/check_web_limits.sh
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$check" "$source" || fail "the tree itself"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/core" "$work/src/hosts/sdl"
printf 'int x;\n// std::format and std::bit_cast are not for here\n' > "$work/src/core/clean.cpp"
printf '#include <bit>\nauto y = std::bit_cast<unsigned>(1.0f);\n' > "$work/src/hosts/sdl/native.cpp"
"$check" "$work" 2> /dev/null || fail "a comment or the SDL host is refused"

planted=(
  '#include <ranges>'
  '#  include <format>'
  'auto v = std::views::iota(0, 3);'
  'std::ranges::sort(values);'
  'auto s = std::format("{}", 1);'
  'std::vformat(f, args);'
  'auto u = std::bit_cast<unsigned>(f);'
)
for line in "${planted[@]}"; do
  printf 'int x;\n%s\n' "$line" > "$work/src/core/planted.hpp"
  err=$("$check" "$work" 2>&1) && fail "not caught: $line"
  [[ $err == *"src/core/planted.hpp:2: $line"* ]] || fail "not named with its line: $line ($err)"
done

[ "$failures" -eq 0 ] && echo "ok: ${#planted[@]} planted uses caught"
exit $((failures > 0))
