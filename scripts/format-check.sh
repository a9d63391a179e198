#!/usr/bin/env bash
# Checks every tracked *.cpp and *.h against .clang-format with clang-format 14
# (Debian 12's; other versions format differently) and fails on any difference.
#
#   bash scripts/format-check.sh         report the files that differ, fail if any
#   bash scripts/format-check.sh --fix   reformat them in place
#
# CLANG_FORMAT names another clang-format 14 binary. scripts/test.sh runs the
# check; so does the CMake target format-check.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
case "${1:-}" in
  "") ;;
  --fix) fix=1 ;;
  *) echo "usage: bash scripts/format-check.sh [--fix]" >&2; exit 2 ;;
esac

tool=${CLANG_FORMAT:-}
if [ -z "${tool}" ]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "${candidate}" >/dev/null; then tool=${candidate}; break; fi
  done
fi
[ -n "${tool}" ] ||
  { echo "format-check: clang-format 14 not found (Debian package clang-format)" >&2; exit 2; }
version=$("${tool}" --version)
[[ "${version}" =~ version\ 14\. ]] ||
  { echo "format-check: ${tool} is not clang-format 14: ${version}" >&2; exit 2; }

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "format-check: no tracked *.cpp or *.h (not a git checkout?)" >&2; exit 2; }

if [ "${fix}" = 1 ]; then
  "${tool}" -i --style=file "${files[@]}"
  echo "format-check: ${#files[@]} files formatted with ${tool}"
  exit 0
fi

differ=()
for file in "${files[@]}"; do
  "${tool}" --dry-run --Werror --style=file "${file}" >/dev/null 2>&1 || differ+=("${file}")
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "format-check: ${#differ[@]} of ${#files[@]} files differ from .clang-format:" >&2
  printf '  %s\n' "${differ[@]}" >&2
  echo "format-check: see one with '${tool} --dry-run FILE'; fix all with 'bash scripts/format-check.sh --fix'" >&2
  exit 1
fi
echo "format-check: ${#files[@]} files match .clang-format"
