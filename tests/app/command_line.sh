#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built game's command line, as a shell sees it: --help and --version end with 0 before any
# window; an unknown option and a missing value print one line on stderr and end with 2.
#   command_line.sh PATH_TO_PLOKS
set -uo pipefail
ploks=$1
fail() { echo "FAIL: $*"; exit 1; }
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
expect() {  # expect STATUS STREAM_THAT_HAS_TEXT TEXT ARGS...
  local status=$1 stream=$2 text=$3
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY "$ploks" "$@" >"$out" 2>"$err"
  local got=$?
  [ $got = "$status" ] || fail "ploks $* ended with $got, not $status: $(cat "$err")"
  grep -q -- "$text" "$stream" || fail "ploks $* did not print '$text': $(cat "$out" "$err")"
}
expect 0 "$out" "Usage: ploks" --help
expect 0 "$out" "^ploks [0-9.]* (commit .*)$" --version
expect 2 "$err" "unknown option '--bogus'" --bogus
expect 2 "$err" "needs a value" --renderer
expect 2 "$err" "not 'metal'" --renderer=metal
[ "$(wc -l <"$err")" = 1 ] || fail "the error is not one line: $(cat "$err")"
[ ! -s "$out" ] || fail "an error printed to stdout"
echo "CommandLine: ok"
