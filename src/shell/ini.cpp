// SPDX-License-Identifier: MIT
#include "shell/ini.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shell/failure_log.h"
#include "shell/files.h"
#include "shell/fixed_string.h"

namespace {

constexpr const char* LOG_SOURCE = "ini";

// Hash and comparison of names ignoring ASCII case, for lookups by string_view.
struct NoCaseHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const {
    size_t h = 14695981039346656037ull;
    for (char c : s)
      h = (h ^ static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c)) * 1099511628211ull;
    return h;
  }
};
struct NoCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return equalsNoCase(a, b); }
};
template <typename Value>
using NoCaseMap = std::unordered_map<std::string_view, Value, NoCaseHash, NoCaseEqual>;

// Where each section's keys are, built once per text so a lookup does not scan the file. The
// views point into the cached text and are rebuilt after every change of it.
struct SectionIndex {
  NoCaseMap<size_t> values;  // key -> first character of its value
};
struct TextIndex {
  bool built = false;
  NoCaseMap<size_t> sections;  // name -> slot in `keys`; the first header of a name wins
  std::vector<SectionIndex> keys;
};

// The one cached file: its name as the caller spelled it and its bytes as read.
struct IniCache {
  std::string name;
  std::string text;
  bool loaded = false;  // a name is cached (with or without text)
  bool dirty = false;   // changed inside a batch, not yet written
  TextIndex index;
};

IniCache cache;
bool inBatch = false;
bool batchWriteFailed = false;  // a write made for the open batch (a cache move) failed
char resultBuffer[1024];
constexpr const char* EMPTY = "";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

size_t skipBlanks(std::string_view t, size_t p) {
  while (p < t.size() && isBlank(t[p])) ++p;
  return p;
}
// Moves to the end of the line, then over the line ends and indentation after it.
size_t nextLine(std::string_view t, size_t p) {
  while (p < t.size() && !isLineEnd(t[p])) ++p;
  return skipBlanks(t, p);
}

int writeCache() {
  cache.dirty = false;
  auto bytes = std::span(reinterpret_cast<const uint8_t*>(cache.text.data()), cache.text.size());
  return fileWriteAll(cache.name.c_str(), bytes);
}

// Writes a batch's text before the cache leaves it; a failure is kept for iniEndBatch to return
// and recorded, as nobody else sees it.
void writePendingBatch() {
  if (!cache.dirty) return;
  if (GCHECK(writeCache()) != 0) batchWriteFailed = true;
}

void textChanged() { cache.index.built = false; }

void loadFromDisk(const char* file) {
  writePendingBatch();
  cache.name = file;
  cache.text.clear();
  cache.loaded = true;
  textChanged();
  FileBlock block;
  long length = 0;
  // A settings, menu or text file is a few kilobytes; a bigger one is damaged and reads as empty
  // (fileReadAll records the refusal).
  if (fileReadAll(file, block, length, INI_SIZE_LIMIT) == 0)
    cache.text.assign(reinterpret_cast<const char*>(block.get()), static_cast<size_t>(length));
}

void chooseFile(const char* file) {
  if (cache.loaded && equalsNoCase(cache.name, file)) return;
  loadFromDisk(file);
}

// Position just after the section's closing bracket, or npos when the section is missing.
size_t findSection(std::string_view t, std::string_view section) {
  size_t p = skipBlanks(t, 0);
  while (p < t.size()) {
    if (t[p] == '[') {
      std::string_view rest = t.substr(p + 1);
      if (rest.size() > section.size() && equalsNoCase(rest.substr(0, section.size()), section) &&
          rest[section.size()] == ']')
        return p + 1 + section.size() + 1;
    }
    p = nextLine(t, p);
  }
  return std::string_view::npos;
}

struct KeyHit {
  size_t entries = 0;                     // first non-blank character of the line after the header
  size_t value = std::string_view::npos;  // first character of the value, npos when missing
};

// The rest of the header's line is not part of the section: "[a][b]" names section a, and a key
// written into a must not go between the two brackets, where it would make "[b]" a header.
KeyHit findKey(std::string_view t, size_t afterHeader, std::string_view key) {
  KeyHit hit;
  size_t p = nextLine(t, afterHeader);
  hit.entries = p;
  while (p < t.size() && t[p] != '[') {
    if (t.size() - p >= key.size() && equalsNoCase(t.substr(p, key.size()), key)) {
      size_t q = p + key.size();
      while (q < t.size() && (t[q] == ' ' || t[q] == '\t')) ++q;
      if (q < t.size() && t[q] == '=') {
        while (q < t.size() && (t[q] == '=' || t[q] == ' ' || t[q] == '\t')) ++q;
        hit.value = q;
        return hit;
      }
    }
    p = nextLine(t, p);
  }
  return hit;
}

// Walks the text once by the rules of findSection and findKey above: every line starting with '['
// ends the section before it; a header names the section up to its first ']' (the first header
// of a name wins); a key line's key is the text before its first '=' without trailing blanks
// (the first line of a key wins); the value starts after the run of '=' and blanks.
void buildIndex(TextIndex& index, std::string_view t) {
  constexpr size_t NONE = static_cast<size_t>(-1);
  index.sections.clear();
  index.keys.clear();
  size_t current = NONE;  // the slot of the section whose keys the lines are
  for (size_t p = skipBlanks(t, 0); p < t.size(); p = nextLine(t, p)) {
    size_t end = p;
    while (end < t.size() && !isLineEnd(t[end])) ++end;
    std::string_view line = t.substr(p, end - p);
    if (line[0] == '[') {
      current = NONE;
      size_t close = line.find(']');
      if (close == std::string_view::npos) continue;  // a boundary that names no section
      auto added = index.sections.try_emplace(line.substr(1, close - 1), index.keys.size());
      if (!added.second) continue;  // a later header of a name already seen: never looked up
      current = index.keys.size();
      index.keys.emplace_back();
      continue;
    }
    if (current == NONE) continue;
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    size_t keyEnd = equals;
    while (keyEnd > 0 && (line[keyEnd - 1] == ' ' || line[keyEnd - 1] == '\t')) --keyEnd;
    size_t value = equals;
    while (value < line.size() && (line[value] == '=' || line[value] == ' ' || line[value] == '\t'))
      ++value;
    index.keys[current].values.try_emplace(line.substr(0, keyEnd), p + value);
  }
  index.built = true;
}

// Names the index answers for exactly; any other name (one with a line end, a ']' in a section,
// an '=' or trailing blank in a key) is looked up by scanning, as rare as it is odd.
bool plainSection(std::string_view s) { return s.find_first_of("]\r\n") == std::string_view::npos; }
bool plainKey(std::string_view k) {
  return k.find_first_of("=\r\n") == std::string_view::npos &&
         (k.empty() || (k.back() != ' ' && k.back() != '\t'));
}

// The first character of the value, or npos when the section or key is missing.
size_t findValue(std::string_view section, std::string_view key) {
  std::string_view t = cache.text;
  if (!plainSection(section) || !plainKey(key)) {
    size_t header = findSection(t, section);
    return header == std::string_view::npos ? header : findKey(t, header, key).value;
  }
  if (!cache.index.built) buildIndex(cache.index, t);
  auto sectionAt = cache.index.sections.find(section);
  if (sectionAt == cache.index.sections.end()) return std::string_view::npos;
  const SectionIndex& keys = cache.index.keys[sectionAt->second];
  auto keyAt = keys.values.find(key);
  return keyAt == keys.values.end() ? std::string_view::npos : keyAt->second;
}

}  // namespace

const char* iniGetString(const char* file, const char* section, const char* key) {
  chooseFile(file);
  std::string_view t = cache.text;
  const size_t value = findValue(section, key);
  if (value == std::string_view::npos) return EMPTY;
  size_t end = value;
  while (end < t.size() && !isLineEnd(t[end])) ++end;
  // A value longer than the buffer keeps its first 1023 characters.
  size_t n = std::min(end - value, sizeof resultBuffer - 1);
  std::memcpy(resultBuffer, t.data() + value, n);
  resultBuffer[n] = '\0';
  return resultBuffer;
}

int iniGetInt(const char* file, const char* section, const char* key) {
  const char* text = iniGetString(file, section, key);
  errno = 0;
  long v = std::strtol(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

double iniGetFloat(const char* file, const char* section, const char* key) {
  return std::strtod(iniGetString(file, section, key), nullptr);
}

namespace {

// Changes the cached text only.
void setInCache(const char* file, const char* section, const char* key, const char* value) {
  chooseFile(file);
  textChanged();
  std::string& t = cache.text;
  size_t header = findSection(t, section);
  if (header == std::string::npos) {
    // A last line without a line end gets one, so the header starts a line of its own.
    if (!t.empty() && !isLineEnd(t.back())) t += "\r\n";
    t += "[";
    t += section;
    t += "]\r\n";
    header = findSection(t, section);
  }
  KeyHit hit = findKey(t, header, key);
  if (hit.value != std::string::npos) {
    size_t end = hit.value;
    while (end < t.size() && !isLineEnd(t[end])) ++end;
    end = skipBlanks(t, end);
    t.replace(hit.value, end - hit.value, std::string(value) + "\r\n");
  } else {
    // A header on the file's last line, without a line end, gets one before the new key.
    const bool headerLineOpen = hit.entries == t.size() && !isLineEnd(t.back());
    t.insert(hit.entries, (headerLineOpen ? "\r\n" : "") + std::string(key) + "=" + value + "\r\n");
  }
}

const char* intText(int value) {
  std::snprintf(resultBuffer, sizeof resultBuffer, "%d", value);
  return resultBuffer;
}
const char* floatText(float value) {
  std::snprintf(resultBuffer, sizeof resultBuffer, "%f", static_cast<double>(value));
  return resultBuffer;
}

}  // namespace

int iniSetString(const char* file, const char* section, const char* key, const char* value) {
  setInCache(file, section, key, value);
  if (inBatch) {
    cache.dirty = true;
    return 0;
  }
  return writeCache();
}

int iniSetInt(const char* file, const char* section, const char* key, int value) {
  return iniSetString(file, section, key, intText(value));
}

int iniSetFloat(const char* file, const char* section, const char* key, float value) {
  return iniSetString(file, section, key, floatText(value));
}

void iniPutString(const char* file, const char* section, const char* key, const char* value) {
  setInCache(file, section, key, value);
  cache.dirty = true;
  if (!inBatch) writePendingBatch();
}

void iniPutInt(const char* file, const char* section, const char* key, int value) {
  iniPutString(file, section, key, intText(value));
}

void iniPutFloat(const char* file, const char* section, const char* key, float value) {
  iniPutString(file, section, key, floatText(value));
}

void iniGetSections(const char* file, char* out, size_t capacity) {
  if (capacity == 0) return;
  loadFromDisk(file);
  std::string_view t = cache.text;
  size_t used = 0;
  size_t p = 0;
  while (p < t.size() && (t[p] == ' ' || t[p] == '\t')) ++p;
  while (p < t.size()) {
    if (t[p] == '[') {
      size_t end = p + 1;
      while (end < t.size() && t[end] != ']' && !isLineEnd(t[end])) ++end;
      // A header without its bracket on the same line is no section. A name that does not fit
      // (with its NUL and the closing NUL) ends the list.
      if (end < t.size() && t[end] == ']') {
        size_t n = end - p - 1;
        if (used + n + 2 > capacity) break;
        std::memcpy(out + used, t.data() + p + 1, n);
        used += n;
        out[used++] = '\0';
      }
    }
    p = nextLine(t, p);
  }
  out[used] = '\0';
}

int iniCreateEmpty(const char* file) {
  if (inBatch) {
    iniPutEmpty(file);
    return 0;
  }
  if (!equalsNoCase(cache.name, file)) writePendingBatch();
  cache = IniCache{};
  return fileWriteAll(file, {});
}

void iniPutEmpty(const char* file) {
  if (!equalsNoCase(cache.name, file)) writePendingBatch();
  cache.name = file;
  cache.text.clear();
  cache.loaded = true;
  cache.dirty = true;
  textChanged();
  if (!inBatch) writePendingBatch();
}

void iniRelease() {
  writePendingBatch();
  inBatch = false;
  batchWriteFailed = false;
  cache = IniCache{};
}

void iniBeginBatch() {
  inBatch = true;
  batchWriteFailed = false;
}

int iniEndBatch() {
  inBatch = false;
  const int written = cache.dirty ? writeCache() : 0;
  const bool failedEarlier = batchWriteFailed;
  batchWriteFailed = false;
  return failedEarlier ? -1 : written;
}
