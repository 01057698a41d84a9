#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The version is set once, in project() of CMakeLists.txt (passed here by CMake): the newest
# debian/changelog entry must be that version (with its Debian revision), and the releases of
# debian/changelog, NEWS.md and the AppStream entry must be the same list, newest first.
#   versions_agree.sh SOURCE_DIR PROJECT_VERSION
set -euo pipefail
src=$1
version=$2
fail() { echo "FAIL: $*"; exit 1; }

top=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
[ "${top%-*}" = "$version" ] ||
  fail "debian/changelog's newest entry is $top, the project's version is $version"
changelog=$(sed -n 's/^[a-z0-9][a-z0-9.+-]* (\([^)]*\)).*/\1/p' "$src/debian/changelog" | sed 's/-[^-]*$//' | uniq)
news=$(sed -n 's/^## \([0-9][0-9.]*\) .*/\1/p' "$src/NEWS.md")
metainfo=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$src/dist/ploks.metainfo.xml.in")
[ "$changelog" = "$news" ] ||
  fail "debian/changelog has releases $(echo $changelog), NEWS.md $(echo $news)"
[ "$changelog" = "$metainfo" ] ||
  fail "debian/changelog has releases $(echo $changelog), the AppStream entry $(echo $metainfo)"
echo "VersionsAgree: $version; releases $(echo $changelog)"
