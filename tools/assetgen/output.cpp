// SPDX-License-Identifier: MIT
// Writes game files and remembers them for the contact sheet.
#include "output.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "dither.h"

// Both maps are keyed by name, so writing a name again replaces its earlier entry; the lock
// serialises the worker threads that write at the same time.
void Output::record(const std::string& name, const Image& img, int frames, bool additive) {
  std::lock_guard<std::mutex> guard(lock_);
  sheet_[name] = Entry{img, frames, additive};
  drawn_[name] = img;
}

// The mask name puts an underscore before the file's base name and swaps the extension:
// "data/back/quad_right.jpg" looks for "data/back/_quad_right.tga". A mask of another size is
// ignored and the picture keeps its own alpha. The picture is returned by value, so callers may
// paint on it.
Image Output::picture(const std::string& name) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto it = drawn_.find(name);
  if (it == drawn_.end()) return {};
  Image img = it->second;
  const size_t slash = name.rfind('/');
  const size_t dot = name.rfind('.');
  const std::string maskName =
      name.substr(0, slash + 1) + "_" + name.substr(slash + 1, dot - slash - 1) + ".tga";
  auto m = masks_.find(maskName);
  if (m != masks_.end() && m->second.w == img.w && m->second.h == img.h)
    for (size_t i = 0; i < img.px.size(); ++i) img.px[i].a = m->second.px[i].a;
  return img;
}

// Every game picture is dithered to the display's 5-6-5 levels on its way out (see dither.h).
void Output::tga32(const std::string& name, const Image& img, int frames) {
  // The per-frame height img.h / frames is passed with frames of 0 treated as 1, so a strip of 12
  // frames of 40 rows is dithered in 40-row pieces.
  const Image shown = ditherTo565(img, img.h / std::max(1, frames), Levels::Exact);
  if (!writeTga32(path(name), shown)) failed_ = true;
  record(name, shown, frames, false);
}

void Output::tga24(const std::string& name, const Image& img, int frames) {
  // The 24-bit file has no alpha, so the picture is laid on black first; it is recorded as
  // additive so the sheet shows it on black too.
  const Image shown =
      ditherTo565(flatten(img, rgb(0, 0, 0)), img.h / std::max(1, frames), Levels::Exact);
  if (!writeTga24(path(name), shown)) failed_ = true;
  record(name, shown, frames, true);
}

// Masks go only into masks_, never onto the sheet; picture() applies one only if grey() ran before
// it.
void Output::grey(const std::string& name, const Image& img) {
  if (!writeTgaGrey(path(name), img)) failed_ = true;
  std::lock_guard<std::mutex> guard(lock_);
  masks_[name] = img;
}

// JPEG keeps each level's middle so that its small coding errors stay inside the level.
void Output::jpeg(const std::string& name, const Image& img, int quality) {
  // The whole height is one frame, and Levels::Centre is used in place of the Exact levels of the
  // TGA writers.
  const Image shown = ditherTo565(flatten(img, rgb(0, 0, 0)), img.h, Levels::Centre);
  if (!writeJpeg(path(name), shown, quality)) failed_ = true;
  record(name, shown, 1, false);
}

// PNGs are written as given, without dithering, and may be left off the sheet.
void Output::png(const std::string& name, const Image& img, bool onSheet) {
  if (!writePng(path(name), img)) failed_ = true;
  if (onSheet) record(name, img, 1, false);
}

void Output::cursor(const std::string& name, const Image& img, int hotX, int hotY) {
  if (!writeCur(path(name), img, hotX, hotY)) failed_ = true;
  record(name, img, 1, false);
}

void Output::text(const std::string& name, const std::string& bytes) {
  // The folder is created here before fopen; a failed open or a short write sets failed_, and an
  // opened file is closed either way.
  std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
  FILE* f = std::fopen(path(name).c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) failed_ = true;
  if (f) std::fclose(f);
}
