// SPDX-License-Identifier: MIT
// docs/art/dither_comparison.png: one gradient at 24 bits, cut to 16 bits as the display would
// without a dither, and dithered as every generated picture now is.
#pragma once
#include <string>

#include "output.h"

void writeDitherComparison(Output& docs, const std::string& fontDir);
