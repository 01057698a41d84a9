#include "shell/ini.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "shell/files.h"
#include "shell/fixed_string.h"

namespace {

// The one cached file: its name as the caller spelled it and its bytes as read.
struct IniCache {
  std::string name;
  std::string text;
  bool loaded = false;  // a name is cached (with or without text)
  bool dirty = false;   // changed inside a batch, not yet written
};

IniCache cache;
bool inBatch = false;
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

void loadFromDisk(const char* file) {
  if (cache.dirty) writeCache();
  cache.name = file;
  cache.text.clear();
  cache.loaded = true;
  FileBlock block;
  long length = 0;
  if (fileReadAll(file, block, length) == 0)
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

}  // namespace

const char* iniGetString(const char* file, const char* section, const char* key) {
  chooseFile(file);
  std::string_view t = cache.text;
  size_t header = findSection(t, section);
  if (header == std::string_view::npos) return EMPTY;
  KeyHit hit = findKey(t, header, key);
  if (hit.value == std::string_view::npos) return EMPTY;
  size_t end = hit.value;
  while (end < t.size() && !isLineEnd(t[end])) ++end;
  // A value longer than the buffer keeps its first 1023 characters.
  size_t n = std::min(end - hit.value, sizeof resultBuffer - 1);
  std::memcpy(resultBuffer, t.data() + hit.value, n);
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

int iniSetString(const char* file, const char* section, const char* key, const char* value) {
  chooseFile(file);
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
  if (inBatch) {
    cache.dirty = true;
    return 0;
  }
  return writeCache();
}

int iniSetInt(const char* file, const char* section, const char* key, int value) {
  std::snprintf(resultBuffer, sizeof resultBuffer, "%d", value);
  return iniSetString(file, section, key, resultBuffer);
}

int iniSetFloat(const char* file, const char* section, const char* key, float value) {
  std::snprintf(resultBuffer, sizeof resultBuffer, "%f", static_cast<double>(value));
  return iniSetString(file, section, key, resultBuffer);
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

void iniCreateEmpty(const char* file) {
  if (cache.dirty && !equalsNoCase(cache.name, file)) writeCache();
  if (inBatch) {
    cache.name = file;
    cache.text.clear();
    cache.loaded = true;
    cache.dirty = true;
    return;
  }
  cache.dirty = false;
  fileWriteAll(file, {});
  cache.text.clear();
  cache.name.clear();
  cache.loaded = false;
}

void iniRelease() {
  if (cache.dirty) writeCache();
  inBatch = false;
  cache = IniCache{};
}

void iniBeginBatch() { inBatch = true; }

int iniEndBatch() {
  inBatch = false;
  return cache.dirty ? writeCache() : 0;
}
