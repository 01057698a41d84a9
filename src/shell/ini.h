// SPDX-License-Identifier: MIT
// INI files: every setting, menu, sound and text file is read and written through here. One file
// is cached at a time. Main thread only. Names are compared ignoring ASCII case.
#pragma once
#include <cstddef>

// The value as text, or "" when the file, section or key is missing. The returned text stays
// valid until the next call of any ini* function (the empty result stays valid for ever).
const char* iniGetString(const char* file, const char* section, const char* key);
// Decimal whole number (leading blanks, sign, digits); 0 when missing or not a number.
int iniGetInt(const char* file, const char* section, const char* key);
// Decimal floating point; 0.0 when missing.
double iniGetFloat(const char* file, const char* section, const char* key);
// 0 when the file was written, -1 when it was not (the cache keeps the new value regardless).
[[nodiscard]] int iniSetString(const char* file, const char* section, const char* key,
                               const char* value);
[[nodiscard]] int iniSetInt(const char* file, const char* section, const char* key, int value);
[[nodiscard]] int iniSetFloat(const char* file, const char* section, const char* key, float value);
// Every section name followed by a NUL, then one more NUL; never writes past capacity.
void iniGetSections(const char* file, char* out, size_t capacity);
// Writes the file with zero length and empties the cache; 0, or -1 when it could not be written.
[[nodiscard]] int iniCreateEmpty(const char* file);
// Writes a batch left open (a failure goes to the failure log) and empties the cache.
void iniRelease();

// A batch gathers many sets on one file into one atomic rewrite: between iniBeginBatch and
// iniEndBatch the sets (and iniCreateEmpty) change only the cached text and return 0. The text
// is written when the batch ends, or before the cache moves to another file. iniEndBatch returns
// the result of those writes (-1 when any failed, 0 also when nothing changed). Batches do not
// nest. A file is read only up to INI_SIZE_LIMIT bytes: a bigger one reads as empty.
void iniBeginBatch();
[[nodiscard]] int iniEndBatch();
inline constexpr long INI_SIZE_LIMIT = 1L << 20;

// The sets of a batch, whose result is the batch's: they change the cached text for iniEndBatch
// to write. Outside a batch they write at once, and a failure goes to the failure log only.
void iniPutString(const char* file, const char* section, const char* key, const char* value);
void iniPutInt(const char* file, const char* section, const char* key, int value);
void iniPutFloat(const char* file, const char* section, const char* key, float value);
void iniPutEmpty(const char* file);
