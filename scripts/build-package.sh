#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages from a release tarball in a folder of their own: unpacks it into
# FOLDER/ploks-X.Y.Z and runs `dpkg-buildpackage -us -uc -b` there, which leaves
# ploks_*.deb, ploks-data_*.deb (and the debug symbols, ploks-dbgsym_*.deb) with the .changes
# and .buildinfo in FOLDER. Nothing is fetched: the build dependencies must be installed
# (`apt-get build-dep ./` in the source folder). The build log is FOLDER/build.log.
#   scripts/build-package.sh TARBALL FOLDER
# Prints the path of the .changes file.
set -euo pipefail
tarball=$(realpath "$1")
mkdir -p "$2"
folder=$(cd "$2" && pwd)
tar -xJf "$tarball" -C "$folder"
source_dir=$(find "$folder" -mindepth 1 -maxdepth 1 -type d -name 'ploks-*' | head -1)
jobs=$(nproc)
(cd "$source_dir" &&
 DEB_BUILD_OPTIONS="parallel=$jobs${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}" \
   dpkg-buildpackage -us -uc -b >"$folder/build.log" 2>&1) ||
  { tail -40 "$folder/build.log" >&2; echo "dpkg-buildpackage failed: $folder/build.log" >&2; exit 1; }
ls "$folder"/ploks_*.changes
