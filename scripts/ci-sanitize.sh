#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole test suite once more under AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-asan/ (warnings are errors there too). CI runs it after ./test; a sanitizer finding aborts
# the program it is in, so its test fails and so does this script.
set -euo pipefail
cd "$(dirname "$0")/.."
PLOKS_SANITIZE=1 ./test
