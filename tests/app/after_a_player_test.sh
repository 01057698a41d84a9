#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tests that play through the whole game pass after a player has played from the same build,
# and leave that player's files as they were. A game folder like the build's, after ./play: the
# built data, a player with progress, changed settings, a failure log. The tests take their data
# from it (PLOKS_TEST_GAME_DIR) as they take it from the build's game folder, then every file the
# player made is compared byte for byte, and the folder must hold no file it did not hold before.
#   after_a_player_test.sh BUILD_FOLDER APP_TESTS CRASH_TESTS
set -euo pipefail
build=$1
app_tests=$2
crash_tests=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game=$work/game
mkdir -p "$game"
# Hard links: the game folder's data without a copy of its megabytes.
cp -al "$build/game/data" "$game/data"
mkdir -p "$game/data/profiles"

# What a player leaves: a named player current, a quest under way, settings changed.
printf '[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n' >"$game/profiles.ini"
printf '[main]\r\nNoSound=0\r\nWindowWidth=1031\r\nWindowHeight=677\r\nMaximized=1\r\nx=-1\r\ny=-1\r\nxs=800\r\nys=600\r\nFullScreen=1\r\nColor32=0\r\nNOTCustom=1\r\nname=Ploks\r\nmusic=0.100000\r\nsound=0.200000\r\n[highscores]\r\nname0=Ann\r\nscore0=4321\r\n' \
  >"$game/game.ini"
head -c 46 /dev/urandom >"$game/data/profiles/Ann.sav"
head -c 300 /dev/urandom >"$game/data/profiles/Ann_quest.map"
printf 'runwin line: 1  -  a record = 1\n' >"$game/gerr.log"

players_files() { (cd "$game" && find . -path ./data -prune -o -type f -print; find ./data/profiles -type f) | sort; }
fingerprint() { (cd "$game" && players_files | xargs sha256sum; find . -type f | sort | sha256sum); }
before=$(fingerprint)

export PLOKS_TEST_GAME_DIR=$game
mkdir -p "$work/run"
cd "$work/run"
status=0
"$app_tests" --gtest_brief=1 \
  --gtest_filter='MenuTour.*:PlayThroughMenus.*:WithoutAMouse.*:GameScenario.ANewPlayer*' || status=1
"$crash_tests" --gtest_brief=1 --gtest_filter='CrashAtWrites.RandomMoments' || status=1

after=$(fingerprint)
if [[ "$before" != "$after" ]]; then
  echo "the player's game folder changed:"
  diff <(echo "$before") <(echo "$after") || true
  status=1
fi
exit $status
