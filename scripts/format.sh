#!/usr/bin/env bash
# Formats every C++ file git tracks (`scripts/format.sh`), or checks them (`scripts/format.sh --check`).
# Files whose first line says they are generated keep their generator's layout.
set -euo pipefail
cd "$(dirname "$0")/.."

files=()
while IFS= read -r f; do
  head -n 1 "$f" | grep -q '^// Generated' || files+=("$f")
done < <(git ls-files '*.cpp' '*.h' '*.hpp' '*.cc')

clang_format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$clang_format" ]; then
  echo "format: clang-format not found (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

if [ "${1:-}" = "--check" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 32 "$clang_format" --dry-run -Werror --style=file
  echo "format: ${#files[@]} files formatted"
else
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 32 "$clang_format" -i --style=file
fi
