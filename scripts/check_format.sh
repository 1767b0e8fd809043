#!/usr/bin/env bash
# Fails, naming each file, when a C++ source of the project is not laid out as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check_format: clang-format is not installed" >&2; exit 2; }
status=0
while IFS= read -r file; do
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "check_format: $file is not formatted (clang-format -i $file)" >&2
    status=1
  fi
done < <(git ls-files -- '*.cpp' '*.hpp')
exit "$status"
