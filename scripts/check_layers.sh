#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The layer rule: a file under src/ includes only headers of its own folder and of lower layers.
# Prints every include that breaks it and fails when there is one.
#   scripts/check_layers.sh [SRC_DIR]      (default: src/ beside this script)
set -euo pipefail

# The layers, lowest first. Folders in one entry are peers: they share a level and may not include
# each other. A new folder under src/ goes into this list; a folder missing from it is reported.
LAYERS=(
  "platform"
  "shell"
  "level_format"
  "graphics sound"
  "effects"
  "board"
  "menus"
  "game"
  "app"
)

SRC=${1:-"$(cd "$(dirname "$0")/.." && pwd)/src"}
[ -d "$SRC" ] || { echo "check_layers: no folder $SRC" >&2; exit 2; }

declare -A level=()
for i in "${!LAYERS[@]}"; do
  for folder in ${LAYERS[$i]}; do level[$folder]=$i; done
done

failures=0
report() {
  echo "$1"
  failures=$((failures + 1))
}

while IFS= read -r -d '' file; do
  rel=${file#"$SRC"/}
  case "$rel" in
    */*) own=${rel%%/*} ;;
    *) continue ;;  # src/main.cpp sits above every layer
  esac
  if [ -z "${level[$own]+x}" ]; then
    report "$rel: folder '$own' is not in the layer list of $(basename "$0")"
    continue
  fi
  lineNo=0
  while IFS= read -r line; do
    lineNo=$((lineNo + 1))
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    header=${BASH_REMATCH[1]}
    target=${header%%/*}
    # A path without a folder, or not starting with a layer folder, is beside the file itself.
    [ "$header" != "$target" ] || continue
    [ -n "${level[$target]+x}" ] || continue
    [ "$target" = "$own" ] && continue
    if [ "${level[$target]}" -gt "${level[$own]}" ]; then
      report "$rel:$lineNo: includes \"$header\" of a higher layer ($own may include only lower ones)"
    elif [ "${level[$target]}" -eq "${level[$own]}" ]; then
      report "$rel:$lineNo: includes \"$header\" of its peer layer $target"
    fi
  done <"$file"
done < <(find "$SRC" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$failures" -gt 0 ]; then
  echo "check_layers: $failures include(s) break the layer rule" >&2
  exit 1
fi
echo "check_layers: every include under $SRC keeps to the layer rule"
