// SPDX-License-Identifier: MIT
// A file of the game's own data (a picture, a font, a menu, a sound, a level) that is missing or
// does not read. The game goes on without it — a blank picture, a silent sound, an empty menu —
// and tells the player once per run, naming the first such file; every one goes to the failure
// log.
#pragma once

void reportDataFault(const char* file);
// Forgets that the player was told (a new run of the game tells again).
void resetDataFaults();
