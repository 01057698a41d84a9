// SPDX-License-Identifier: MIT
// The window's icon, drawn in code (the same picture as dist/ploks.svg): four ploks of different
// colours and shapes on a dark tile.
#pragma once
#include "platform/platform.h"

CursorImage makeWindowIcon(int size = 64);
