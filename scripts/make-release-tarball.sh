#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the release tarball ploks-X.Y.Z.tar.xz (X.Y.Z: the version in project() of
# CMakeLists.txt) from a commit with `git archive`: every tracked file, under ploks-X.Y.Z/, with
# the commit's time on every entry, so the same commit always gives the same bytes. The Debian
# packages build from it offline (scripts/build-package.sh).
#   scripts/make-release-tarball.sh [COMMIT] [OUT_FOLDER]     (defaults: HEAD, the current folder)
# Prints the tarball's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:-HEAD}
out=$(cd "${2:-.}" && pwd)
version=$(git -C "$root" show "$commit:CMakeLists.txt" |
          sed -n 's/^project(ploks VERSION \([0-9]*\.[0-9]*\.[0-9]*\)[ )].*/\1/p')
[ -n "$version" ] || { echo "no X.Y.Z version in project() of CMakeLists.txt at $commit" >&2; exit 1; }
tarball=$out/ploks-$version.tar.xz
# One xz thread: a threaded xz splits the stream by the machine's core count.
git -C "$root" archive --format=tar --prefix="ploks-$version/" "$commit" | xz -9 -T1 >"$tarball.tmp"
mv "$tarball.tmp" "$tarball"
echo "$tarball"
