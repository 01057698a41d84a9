#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages twice from one release tarball and compares the .deb files byte
# for byte. The two builds differ in what must not matter: the folder (its name and depth), the
# time, the time zone and the umask; SOURCE_DATE_EPOCH comes from debian/changelog. Where bytes
# differ, diffoscope says where (its report goes to WORK/diffoscope-*.txt).
#   scripts/check-reproducible.sh TARBALL WORK
# A build already in WORK/one (a .changes there) is taken as the first, so a caller that built
# and checked it (scripts/check-package.sh) pays for one more build only; so is one already in
# WORK/two as the second.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tarball=$(realpath "$1")
mkdir -p "$2"
work=$(cd "$2" && pwd)

if ! ls "$work"/one/ploks_*.changes >/dev/null 2>&1; then
  (umask 022 && TZ=UTC "$here/build-package.sh" "$tarball" "$work/one" >/dev/null)
fi
second=$work/two/a/deeper/folder
if ! ls "$second"/ploks_*.changes >/dev/null 2>&1; then
  (umask 002 && TZ=Pacific/Kiritimati "$here/build-package.sh" "$tarball" "$second" >/dev/null)
fi

status=0
count=0
for deb in "$work"/one/*.deb; do
  name=$(basename "$deb")
  count=$((count + 1))
  if [ ! -f "$second/$name" ]; then
    echo "FAIL: the second build made no $name"
    status=1
  elif cmp -s "$deb" "$second/$name"; then
    echo "identical: $name ($(sha256sum <"$deb" | cut -c1-16))"
  else
    echo "FAIL: $name differs between the two builds"
    report=$work/diffoscope-${name%.deb}.txt
    diffoscope --text "$report" "$deb" "$second/$name" >/dev/null 2>&1 || true
    head -60 "$report"
    echo "(the whole report: $report)"
    status=1
  fi
done
[ "$count" -gt 0 ] || { echo "FAIL: the first build made no .deb"; status=1; }
[ $status = 0 ] && echo "reproducible: $count packages identical in two builds"
exit $status
