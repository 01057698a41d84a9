#!/usr/bin/env bash
# Puts the licence line `SPDX-License-Identifier: MIT` at the top of every source file of ours
# that lacks one (C++ sources and headers, CMake files, shell and Python scripts, the manual
# page, debian/rules), after a #! line where there is one. Files that already carry an SPDX line
# in their first five lines are left alone, so it can run again after every merge. Data files
# (INI, levels, pictures) carry no comment the game would read. Prints what it changed.
#   scripts/spdx_headers.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tag="SPDX-License-Identifier: MIT"
changed=0
while IFS= read -r file; do
  case "$file" in
    *.cpp | *.h | *.c) line="// $tag" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py | *.supp | play | test | .ci/run | debian/rules)
      line="# $tag" ;;
    *.6) line=".\\\" $tag" ;;
    *) continue ;;
  esac
  [ -f "$file" ] || continue
  head -n 5 "$file" | grep -q "SPDX-License-Identifier:" && continue
  tmp=$(mktemp)
  if [ "$(head -c 2 "$file")" = "#!" ]; then
    { head -n 1 "$file"; printf '%s\n' "$line"; tail -n +2 "$file"; } >"$tmp"
  else
    { printf '%s\n' "$line"; cat "$file"; } >"$tmp"
  fi
  cat "$tmp" >"$file"  # over the old file, so its mode (executable or not) stays
  rm -f "$tmp"
  echo "$file"
  changed=$((changed + 1))
done < <(git ls-files)
echo "spdx_headers: $changed files given the licence line" >&2
