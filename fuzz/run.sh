#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs every target for SECONDS seconds, each with its own corpus and findings
# under fuzz-out/<target>/. Targets run side by side, at most JOBS at a time (default 6).
#   fuzz/run.sh SECONDS [TARGET...]
set -euo pipefail

seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
out=$root/fuzz-out
jobs=${JOBS:-6}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPLOKS_FUZZ=ON -DPLOKS_ASSETS=OFF -DPLOKS_TESTS=OFF -DPLOKS_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$root"/fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

mkdir -p "$out/seeds"
"$build/fuzz/fuzz_seeds" "$out/seeds"
mkdir -p "$out"/seeds/{fuzz_game_ini,fuzz_profiles_ini,fuzz_menu_file}
# Our own files as further seeds: the shipped sound catalogue, the readers' test fixtures and, when
# the game has been built (./test), its compiled levels.
cp "$root/data/sound/sound.ini" "$out/seeds/fuzz_sound_catalogue/"
cp "$root"/tests/sound/data/*.ogg "$out/seeds/fuzz_ogg/"
cp "$root/data/game.ini" "$out/seeds/fuzz_game_ini/"
cp "$root"/fuzz/seeds/profiles/*.ini "$out/seeds/fuzz_profiles_ini/"
# A menu target's input is one byte choosing the menu (its place in the sorted list of the shipped
# menu files, as fuzz_menu_file.cpp lists them; with 128 added the menu is played too) and then
# the file.
index=0
for menu in $(cd "$root/data/menu" && ls *.ini | LC_ALL=C sort); do
  for play in 0 128; do
    { printf "\\$(printf '%03o' $((index + play)))"; cat "$root/data/menu/$menu"; } \
      >"$out/seeds/fuzz_menu_file/$play-$menu"
  done
  index=$((index + 1))
done
for target in fuzz_level_map fuzz_snapshot; do
  cp "$root"/tests/board/data/*.map "$out/seeds/$target/"
  if [ -d "$root/build/game/data/levels" ]; then
    find "$root/build/game/data/levels" -name '*.map' | while read -r map; do
      cp "$map" "$out/seeds/$target/$(basename "$(dirname "$map")")_$(basename "$map")"
    done
  fi
done

# The menu target reads the game's content (fonts, pictures) from a built game folder when there is
# one (./test builds build/game, PLOKS_SANITIZE=1 ./test build-asan/game).
for game in "$root/build/game" "$root/build-asan/game"; do
  if [ -z "${PLOKS_FUZZ_GAME_DIR:-}" ] && [ -d "$game/data" ]; then export PLOKS_FUZZ_GAME_DIR=$game; fi
done

# Leaks inside system libraries that no caller can free (see the file) are not findings.
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

run_one() {
  local target=$1
  local dir=$out/$target
  mkdir -p "$dir/corpus" "$dir/findings"
  local seeds=()
  [ -d "$out/seeds/$target" ] && seeds=("$out/seeds/$target")
  # -rss_limit_mb keeps a runaway allocation a finding instead of a dead machine.
  local timeout=10
  local status=0
  "$build/fuzz/$target" "$dir/corpus" "${seeds[@]}" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout="$timeout" -print_final_stats=1 \
    -artifact_prefix="$dir/findings/" >"$dir/log.txt" 2>&1 || status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log.txt" | grep -o '[0-9]*$' || true)
  local found
  # Slow inputs are noted (slow-unit-*) but are not findings.
  found=$(find "$dir/findings" -type f ! -name 'slow-unit-*' | wc -l)
  echo "$target: exit $status, executions ${runs:-?}, findings $found, corpus $(ls "$dir/corpus" | wc -l)"
}

pids=()
results=$(mktemp)
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  (run_one "$target" >>"$results") &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
sort "$results"
rm -f "$results"
if grep -l 'ERROR\|runtime error' "$out"/*/log.txt >/dev/null 2>&1; then status=1; fi
exit $status
