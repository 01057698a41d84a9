// SPDX-License-Identifier: MIT
// Menu files: every file in data/menu read the way the menus read it. Control lists are whole,
// every control has a known type, the controls the code finds by name are there with the right
// type, every picture a menu names decodes, captions fit their buttons and panels, and the
// places the code draws on its own (profile list, score table, game screen bar) have room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "graphics/font.h"
#include "support/shipped_game.h"

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct Control {
  std::string section, type;
  int x = 0, y = 0, w = 0,
      h = 0;  // on screen (menu position added), size from xs/ys or the picture
};

struct MenuFile {
  std::string name, file;
  int x = 0, y = 0, w = 0, h = 0;
  std::vector<Control> controls;          // in list order
  std::vector<std::string> numberedKeys;  // the numeric keys of [main] as written
};

// The numeric keys of [main], read from the raw text (the INI reader cannot list keys).
std::vector<std::string> mainListKeys(const std::vector<uint8_t>& bytes) {
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string line, section;
  std::vector<std::string> keys;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      section = lower(line.substr(1, line.find(']') - 1));
      continue;
    }
    const size_t eq = line.find('=');
    if (section != "main" || eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    if (!key.empty() && std::all_of(key.begin(), key.end(), ::isdigit)) keys.push_back(key);
  }
  return keys;
}

int get(const std::string& file, const std::string& section, const char* key) {
  return iniGetInt(file.c_str(), section.c_str(), key);
}
std::string text(const std::string& file, const std::string& section, const char* key) {
  return iniGetString(file.c_str(), section.c_str(), key);
}

// The screen rectangle [x0, x1) x [y0, y1) lies within the control.
bool covers(const Control& c, int x0, int y0, int x1, int y1) {
  return c.x <= x0 && c.x + c.w >= x1 && c.y <= y0 && c.y + c.h >= y1;
}

class MenuFilesTest : public ContentTest {
 protected:
  MenuFile read(const std::string& name) {
    MenuFile m;
    m.name = name;
    m.file = "data\\menu\\" + name + ".ini";
    m.numberedKeys = mainListKeys(readBytes(m.file));
    m.x = get(m.file, "main", "x");
    m.y = get(m.file, "main", "y");
    m.w = get(m.file, "main", "xs");
    m.h = get(m.file, "main", "ys");
    for (int i = 0;; ++i) {
      const std::string section = text(m.file, "main", std::to_string(i).c_str());
      if (section.empty()) break;
      Control c;
      c.section = section;
      c.type = lower(text(m.file, section, "type"));
      c.x = m.x + get(m.file, section, "x");
      c.y = m.y + get(m.file, section, "y");
      c.w = get(m.file, section, "xs");
      c.h = get(m.file, section, "ys");
      const char* sizeKey = c.type == "progress" ? "leftpath" : "path";
      const std::string path = text(m.file, section, sizeKey);
      if (!path.empty() && (c.w == 0 || c.h == 0)) {
        Sprite* s = LoadSprite(path.c_str());
        if (c.w == 0) c.w = s->width;
        if (c.h == 0) c.h = s->height;
      }
      m.controls.push_back(c);
    }
    return m;
  }
  // The screen box of a static's caption: left, top, right, bottom.
  struct Box {
    int left, top, right, bottom;
  };
  static Box captionBox(const MenuFile& m, const Control& c, Font* font) {
    const std::string caption = text(m.file, c.section, "name");
    const int w = TextWidth(font, caption.c_str()), h = font->lineHeight;
    const int x = c.x + c.w / 2, y = c.y + c.h / 2;
    const int align = get(m.file, c.section, "xalign");
    const int left = align < 0 ? x : align > 0 ? x - w : x - w / 2;
    return {left, y - h / 2, left + w, y + h / 2};
  }
  // The static picture listed last before control k that lies under the point; null for none.
  static const Control* pictureBehind(const MenuFile& m, size_t k, int x, int y) {
    for (size_t j = k; j-- > 0;) {
      const Control& p = m.controls[j];
      if (p.type == "static" && !text(m.file, p.section, "path").empty() && x >= p.x &&
          x < p.x + p.w && y >= p.y && y < p.y + p.h)
        return &p;
    }
    return nullptr;
  }
  static const Control* find(const MenuFile& m, const std::string& name) {
    for (const Control& c : m.controls)
      if (lower(c.section) == lower(name)) return &c;
    return nullptr;
  }
  // Every menu file the game ships (the tutorial texts are not menus).
  static std::vector<std::string> menuNames() {
    std::vector<std::string> names;
    const std::filesystem::path folder = shippedGameData() / "data" / "menu";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string stem = lower(entry.path().stem().string());
      if (entry.path().extension() == ".ini" && stem.rfind("tut", 0) != 0) names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// "data\menu\logo.ini" -> "logo"
std::string menuOf(const std::string& path) {
  const size_t slash = path.rfind('\\');
  return lower(path.substr(slash + 1, path.rfind('.') - slash - 1));
}

}  // namespace

TEST_F(MenuFilesTest, ManifestMenusAndTheirControlsArePresentWithTheirTypes) {
  const std::vector<ManifestRow> rows = manifestCopy("menu_manifest.tsv");
  ASSERT_GT(rows.size(), 100u);
  for (const ManifestRow& r : rows) {
    SCOPED_TRACE(r.path + " " + r.key);
    if (r.kind == "menu") {
      if (r.required) {
        EXPECT_FALSE(readBytes(r.path).empty()) << "missing menu file";
      }
      continue;
    }
    const MenuFile m = read(menuOf(r.path));
    const std::string name = r.key.substr(0, r.key.find(':'));
    const std::string type = r.key.substr(r.key.find(':') + 1);
    const Control* c = find(m, name);
    ASSERT_NE(c, nullptr) << "not in the control list";
    EXPECT_EQ(c->type, type);
  }
}

TEST_F(MenuFilesTest, ControlListsAreWholeAndEveryPictureDecodes) {
  const std::set<std::string> types = {"static", "button", "checkbox", "progress", "edit"};
  const std::vector<std::string> names = menuNames();
  ASSERT_GE(names.size(), 29u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = readBytes("data\\menu\\" + name + ".ini");
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], '[') << "no byte-order mark before the first section";
    for (uint8_t b : bytes)
      ASSERT_TRUE(b == '\n' || b == '\r' || (b >= 32 && b < 127)) << "plain ASCII only";
    const MenuFile m = read(name);
    // The list is read up to the first gap: every numbered key must be reached.
    EXPECT_EQ(m.numberedKeys.size(), m.controls.size())
        << "a gap in the control list hides controls";
    std::set<std::string> seen;
    for (const Control& c : m.controls) {
      SCOPED_TRACE(c.section);
      EXPECT_TRUE(types.count(c.type)) << "unknown type '" << c.type << "'";
      EXPECT_TRUE(seen.insert(lower(c.section)).second) << "listed twice";
      for (const char* key : {"path", "path_a", "path_p", "path_d", "leftpath", "rightpath"}) {
        const std::string path = text(m.file, c.section, key);
        if (path.empty()) continue;
        EXPECT_NE(path.back(), ' ') << key << ": a trailing blank is part of the name";
        Sprite* s = LoadSprite(path.c_str());
        EXPECT_GT(s->width, 0) << path;
      }
      const std::string prompt = text(m.file, c.section, "prompt");
      if (!prompt.empty()) {
        EXPECT_EQ(lower(text(m.file, prompt, "type")), "button") << "prompt " << prompt;
        EXPECT_EQ(find(m, prompt), nullptr) << "a prompt is not a control of the menu";
      }
      // Everything lies on the screen.
      EXPECT_GE(c.x, 0);
      EXPECT_GE(c.y, 0);
      EXPECT_LE(c.x + c.w, 800);
      EXPECT_LE(c.y + c.h, 600);
      if (c.type == "progress") {
        Sprite* left = LoadSprite(text(m.file, c.section, "leftpath").c_str());
        Sprite* right = LoadSprite(text(m.file, c.section, "rightpath").c_str());
        EXPECT_EQ(left->width, right->width) << "both halves of a bar have one length";
        EXPECT_EQ(left->height, right->height);
      }
    }
  }
  EXPECT_TRUE(headless->messageBoxes().empty());
}

TEST_F(MenuFilesTest, CaptionsFitTheirButtonsAndPanels) {
  Font* menuFont = LoadFont("DATA\\fonts\\fontmenu.tga");
  Font* plain = LoadFont("DATA\\fonts\\fontStatic.tga");
  Font* dark = LoadFont("DATA\\fonts\\font_dark.tga");
  for (const std::string& name : menuNames()) {
    SCOPED_TRACE(name);
    MenuFile m = read(name);
    // Help pages are drawn inside the help menu's panel.
    const bool page = name.rfind("help", 0) == 0 && name != "helpmenu";
    if (page) {
      const MenuFile help = read("helpmenu");
      m.x += help.x;
      m.w = help.w;
      for (Control& c : m.controls) c.x += help.x;
    }
    for (size_t k = 0; k < m.controls.size(); ++k) {
      const Control& c = m.controls[k];
      SCOPED_TRACE(c.section);
      const std::string caption = text(m.file, c.section, "name");
      if (caption.empty()) continue;
      if (c.type == "button") {
        EXPECT_LE(TextWidth(menuFont, caption.c_str()) + 16, c.w)
            << "caption too wide for its button";
      } else if (c.type == "static") {
        // Within the panel behind it, else within the menu, else on the screen.
        const Box b = captionBox(m, c, name == "nomovespuzzle" ? dark : plain);
        const Control* p = pictureBehind(m, k, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
        const int left = p         ? p->x
                         : m.w > 0 ? m.x
                                   : 0,
                  right = p         ? p->x + p->w
                          : m.w > 0 ? m.x + m.w
                                    : 800;
        EXPECT_GE(b.left, left + 12) << "text leaves its panel on the left";
        EXPECT_LE(b.right, right - 12) << "text leaves its panel on the right";
      }
    }
  }
}

// Relative luminance of a 5-6-5 pixel (sRGB weights on linear light).
double luminance(uint16_t px) {
  auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  const double r = ((px >> 11) & 31) / 31.0, g = ((px >> 5) & 63) / 63.0, b = (px & 31) / 31.0;
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

// Mean luminance of a sprite's opaque pixels in a rectangle (sprite coordinates, clipped).
double meanLuminance(Sprite* s, int x0, int y0, int x1, int y1) {
  s->Lock();
  double sum = 0;
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(s->height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(s->width, x1); ++x) {
      const size_t i =
          static_cast<size_t>(y) * static_cast<size_t>(s->width) + static_cast<size_t>(x);
      if (s->alphaPlane && s->alphaPlane[i] < 240) continue;
      sum += luminance(s->pixels[static_cast<size_t>(y) * static_cast<size_t>(s->pitch / 2) +
                                 static_cast<size_t>(x)]);
      ++n;
    }
  return n ? sum / n : -1;
}

TEST_F(MenuFilesTest, StaticTextStandsOutFromThePictureBehindIt) {
  // The body of the plain font's letters: the mean of its fully opaque pixels, outline included,
  // is too dark; the fill is the brightest tenth.
  Sprite* glyphs = LoadSprite("DATA\\fonts\\fontStatic.tga");
  Font* plain = LoadFont("DATA\\fonts\\fontStatic.tga");
  glyphs->Lock();
  std::vector<double> lum;
  for (int y = 0; y < glyphs->height; ++y)
    for (int x = 0; x < glyphs->width; ++x) {
      const size_t i =
          static_cast<size_t>(y) * static_cast<size_t>(glyphs->width) + static_cast<size_t>(x);
      if (glyphs->alphaPlane && glyphs->alphaPlane[i] >= 240)
        lum.push_back(luminance(
            glyphs->pixels[static_cast<size_t>(y) * static_cast<size_t>(glyphs->pitch / 2) +
                           static_cast<size_t>(x)]));
    }
  ASSERT_FALSE(lum.empty());
  std::sort(lum.begin(), lum.end());
  const double letters = lum[lum.size() * 9 / 10];
  int checked = 0;
  for (const std::string& name : menuNames()) {
    if (name == "nomovespuzzle" || name == "game") continue;  // drawn over the board by the code
    SCOPED_TRACE(name);
    const MenuFile m = read(name);
    for (size_t k = 0; k < m.controls.size(); ++k) {
      const Control& c = m.controls[k];
      const std::string caption = text(m.file, c.section, "name");
      if (c.type != "static" || caption.empty()) continue;
      SCOPED_TRACE(c.section);
      const Box b = captionBox(m, c, plain);
      const Control* p = pictureBehind(m, k, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
      if (!p) continue;
      const double behind =
          meanLuminance(LoadSprite(text(m.file, p->section, "path").c_str()), b.left - p->x,
                        b.top - p->y, b.right - p->x, b.bottom - p->y);
      if (behind < 0) continue;
      ++checked;
      const double ratio = (std::max(letters, behind) + 0.05) / (std::min(letters, behind) + 0.05);
      EXPECT_GE(ratio, 4.5) << "'" << caption << "'";
    }
  }
  EXPECT_GT(checked, 60) << "the texts of the dialogs and help pages lie on their panels";
}

TEST_F(MenuFilesTest, PlacesTheCodeDrawsOnHaveRoom) {
  // The player's name sits inside the main menu's profile area (edges excluded).
  const MenuFile main = read("mainmenu");
  const Control* name = find(main, "name");
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->x > 360 && name->x + name->w < 665 && name->y > 80 && name->y + name->h < 170);
  // The profile list (8 rows of 228 x 25 at 395, 190) lies on the profile panel, clear of buttons.
  const MenuFile profiles = read("profilemenu");
  const Control* panel = find(profiles, "panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(covers(*panel, 395, 190, 623, 390));
  for (const Control& c : profiles.controls) {
    if (c.type == "static") continue;
    const bool overlaps = c.x < 623 && c.x + c.w > 395 && c.y < 390 && c.y + c.h > 190;
    EXPECT_FALSE(overlaps) << c.section << " covers the list";
  }
  // The score table (ranks at +90, scores ending at +360, rows 90..396 down) fits its panel.
  const MenuFile scores = read("highscores");
  const Control* table = find(scores, "panel");
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(covers(*table, scores.x + 80, scores.y + 73, scores.x + 370, scores.y + 396 + 17));
  for (const Control& c : scores.controls) {
    if (c.type != "static") {
      EXPECT_GE(c.y, scores.y + 396 + 17) << c.section << " covers the table";
    }
  }
  // The game screen: its base picture first, opaque and whole; the bar where the flash falls.
  const MenuFile game = read("game");
  EXPECT_EQ(game.x, 0);
  EXPECT_EQ(game.y, 0);
  ASSERT_FALSE(game.controls.empty());
  EXPECT_EQ(lower(game.controls[0].section), "back");
  Sprite* back = LoadSprite(text(game.file, "back", "path").c_str());
  EXPECT_EQ(back->width, 800);
  EXPECT_EQ(back->height, 600);
  EXPECT_FALSE(back->hasAlpha());
  const Control* bar = find(game, "timebar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->x, 268);
  EXPECT_EQ(bar->y, 535);
  EXPECT_EQ(get(game.file, "timebar", "bnotstatic"), 1);
  EXPECT_EQ(text(game.file, "timebar", "btabstop"), "0");
  Sprite* flash = LoadSprite("data\\timebar_n.jpg");
  EXPECT_EQ(bar->w, flash->width);
  EXPECT_EQ(bar->h, flash->height);
  for (const char* key : {"leftpath", "rightpath"})
    EXPECT_FALSE(LoadSprite(text(game.file, "timebar", key).c_str())->hasAlpha())
        << "an older bar lies beneath";
  // Quest map: each finished mark covers its episode button exactly and is listed after it.
  const MenuFile map = read("questmap");
  const Control* background = find(map, "background");
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->w, 800);
  EXPECT_FALSE(LoadSprite(text(map.file, "background", "path").c_str())->hasAlpha());
  for (int e = 1; e <= 6; ++e) {
    const std::string open = "episode" + std::to_string(e);
    const Control* a = find(map, open);
    const Control* f = find(map, open + "_f");
    ASSERT_TRUE(a && f) << open;
    EXPECT_EQ(a->x, f->x);
    EXPECT_EQ(a->y, f->y);
    EXPECT_LT(a - map.controls.data(), f - map.controls.data()) << open;
    EXPECT_GT(a->h, 50) << "the reveal copies all but the last 50 rows";
  }
  // Tips: the "don't show" words are written at (436, 354), right of the check box.
  Font* help = LoadFont("DATA\\fonts\\font_help.tga");
  for (const char* tip : {"tiptile_dlg", "tipscore_dlg", "tipwand_dlg", "tipraduga_dlg",
                          "tipdouble_dlg", "tiplocked_dlg", "tipteleport_dlg", "tipbad_dlg"}) {
    SCOPED_TRACE(tip);
    const MenuFile m = read(tip);
    const Control* box = find(m, "show");
    ASSERT_NE(box, nullptr);
    EXPECT_LE(box->x + box->w, 436);
    EXPECT_LE(box->y, 354);
    EXPECT_GE(box->y + box->h, 354 + help->lineHeight);
  }
  // Help pages: the first five exist, and the list has no gap.
  for (int k = 0; k < 5; ++k)
    EXPECT_FALSE(readBytes("data\\menu\\help" + std::to_string(k) + ".ini").empty()) << k;
  EXPECT_TRUE(headless->messageBoxes().empty());
}
