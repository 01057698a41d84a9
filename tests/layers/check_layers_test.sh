#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Shows that scripts/check_layers.sh catches what it is for: on a small tree with one include of
# each kind it reports exactly the upward include, the peer include and the unlisted folder.
set -euo pipefail
check=${1:?path of check_layers.sh}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree"/{platform/sdl2,shell,graphics,sound,board,game,newfolder}
printf '#include "platform/platform.h"\n#include "sdl_helper.h"\n' >"$tree/platform/sdl2/backend.cpp"
printf '#include "platform/platform.h"\n#include <vector>\n' >"$tree/shell/ini.cpp"
printf '#include "shell/ini.h"\n#include "sound/mixer.h"\n' >"$tree/graphics/sprite.cpp"
printf '#include "shell/ini.h"\n' >"$tree/sound/mixer.h"
printf '// a comment naming "game/game_screen.h"\n#include "board/board.h"\n  #  include "game/game_screen.h"\n' \
  >"$tree/board/board.cpp"
printf '#include "board/board.h"\n#include "graphics/sprite.h"\n' >"$tree/game/screen.cpp"
printf '#include "shell/ini.h"\n' >"$tree/newfolder/x.cpp"
printf '#include "app/runwin.h"\n' >"$tree/main.cpp"

set +e
out=$("$check" "$tree" 2>&1)
status=$?
set -e
expected='board/board.cpp:3: includes "game/game_screen.h" of a higher layer (board may include only lower ones)
graphics/sprite.cpp:2: includes "sound/mixer.h" of its peer layer sound
newfolder/x.cpp: folder '"'newfolder'"' is not in the layer list of check_layers.sh
check_layers: 3 include(s) break the layer rule'
if [ "$status" -ne 1 ] || [ "$out" != "$expected" ]; then
  printf 'status %d, output:\n%s\n--- expected status 1 and:\n%s\n' "$status" "$out" "$expected"
  exit 1
fi

# The same tree without its three faults passes.
rm "$tree/newfolder/x.cpp"
printf '#include "board/board.h"\n' >"$tree/board/board.cpp"
printf '#include "shell/ini.h"\n' >"$tree/graphics/sprite.cpp"
"$check" "$tree" >/dev/null
echo "check_layers_test: ok"
