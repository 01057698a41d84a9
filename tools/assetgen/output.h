// SPDX-License-Identifier: MIT
// Where generated content goes: game files under the output root, and a record of every picture
// for the contact sheet. Safe to call from several threads; the sheet is sorted by name.
#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "image.h"

class Output {
 public:
  explicit Output(std::string root) : root_(std::move(root)) {}

  // `name` is the game file name in lower case with '/' separators, relative to the game folder.
  void tga32(const std::string& name, const Image& img, int frames = 1);
  void tga24(const std::string& name, const Image& img, int frames = 1);
  void grey(const std::string& name, const Image& img);  // masks: not shown on the sheet
  void jpeg(const std::string& name, const Image& img, int quality = 92);
  void png(const std::string& name, const Image& img, bool onSheet = true);
  void cursor(const std::string& name, const Image& img, int hotX, int hotY);
  void text(const std::string& name, const std::string& bytes);

  struct Entry {
    Image image;
    int frames = 1;
    bool additive = false;  // drawn by adding light: shown on black
  };
  const std::map<std::string, Entry>& sheet() const { return sheet_; }
  bool failed() const { return failed_; }
  // A picture written earlier (as drawn, before any format conversion), with its mask applied
  // when one was written; an empty image when there is none.
  Image picture(const std::string& name) const;
  std::string path(const std::string& name) const { return root_ + "/" + name; }

 private:
  void record(const std::string& name, const Image& img, int frames, bool additive);
  std::string root_;
  mutable std::mutex lock_;
  std::map<std::string, Entry> sheet_;
  std::map<std::string, Image> drawn_;
  std::map<std::string, Image> masks_;
  std::atomic<bool> failed_{false};
};
