// Menu previews: `menupreview <game folder> <out folder>` composes every menu file of the game
// folder the way its controls draw themselves (pictures, captions, sliders, check boxes, edit
// fields, prompts), over the screen the menu opens on, with the game's own 16-bit blitters and
// fonts, and sample values where the code fills in text. Each picture is marked as a preview:
// the real screenshots come from the running game.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graphics/font.h"
#include "graphics/graph.h"
#include "graphics/image_registry.h"
#include "graphics/sprite.h"
#include "platform/headless/headless_platform.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "preview_png.h"
#include "shell/failure_log.h"
#include "shell/game_random.h"
#include "shell/ini.h"

namespace {

// The four fonts main loads once and hands to every painter: menu for button captions and prompts,
// plain for static text, edit fields and sample tables, dark for static text in the no-moves
// dialog, help for the tip line.
struct Fonts {
  Font* menu;
  Font* plain;
  Font* dark;
  Font* help;
};

// Builds the backslash-separated relative path of a menu's ini file; main checks the same form of
// path with paths::resolveRead to find which help pages exist.
std::string menuFile(const std::string& name) { return "data\\menu\\" + name + ".ini"; }

std::string get(const std::string& file, const std::string& section, const char* key) {
  return iniGetString(file.c_str(), section.c_str(), key);
}
int getInt(const std::string& file, const std::string& section, const char* key) {
  return iniGetInt(file.c_str(), section.c_str(), key);
}

// Sample values for what the code writes into controls.
std::string sampleText(const std::string& menu, const std::string& control,
                       const std::string& text) {
  if (control == "name") return "Alex";
  if (menu == "levelcomplete") {
    if (control == "levelscore") return "12,450";
    if (control == "time") return "1 : 05";
    if (control == "ploks") return "4";
  }
  if (menu == "game") {
    if (control == "level") return "2-4";
    if (control == "score") return "24,350";
    if (control == "lifes") return "3";
    if (control == "mw") return "5";
  }
  return text;
}

// Returns the filled fraction of a progress bar; "sound" at 0.8 on a bar 200 pixels wide fills 160
// of them, and any unnamed bar gets 0.62.
float sampleValue(const std::string& control) {
  if (control == "sound") return 0.8f;
  if (control == "music") return 0.55f;
  if (control == "loading") return 0.6f;
  return 0.62f;
}

class MenuPainter {
 public:
  // The fonts struct is copied, so the painter keeps its own four pointers; the screen pointer is
  // only stored.
  MenuPainter(Sprite* screen, const Fonts& fonts) : screen_(screen), fonts_(fonts) {}

  // Draws every listed control of a menu at its place, moved by (ox, oy). `hover` names a control
  // shown under the mouse.
  void draw(const std::string& menu, int ox, int oy, const std::string& hover = "",
            bool skipBack = false, const std::set<std::string>& hidden = {}) {
    // The menu's "main" section gives its origin, shifted by the caller's offset; every control
    // position below is added to that origin.
    const std::string file = menuFile(menu);
    const int mx = getInt(file, "main", "x") + ox, my = getInt(file, "main", "y") + oy;
    Font* staticFont = menu == "nomovespuzzle" ? fonts_.dark : fonts_.plain;
    // Controls are listed under "main" as keys "0", "1", ... and the first empty key ends the
    // list; 1000 only bounds the scan.
    for (int i = 0; i < 1000; ++i) {
      const std::string section = get(file, "main", std::to_string(i).c_str());
      if (section.empty()) break;
      // The game screen passes skipBack because gameScreen has already drawn the "back" picture
      // itself, under the board.
      if ((skipBack && section == "back") || hidden.count(section)) continue;
      const std::string type = get(file, section, "type");
      const int x = mx + getInt(file, section, "x"), y = my + getInt(file, section, "y");
      // When xs or ys read as 0, the picture's own size is used below, so text centring then
      // follows the picture.
      int w = getInt(file, section, "xs"), h = getInt(file, section, "ys");
      const std::string text = sampleText(menu, section, get(file, section, "name"));
      if (type == "static") {
        Sprite* img = picture(get(file, section, "path"));
        if (img) {
          const int length = getInt(file, section, "length"),
                    period = getInt(file, section, "period");
          // Animation is set only when both length and period are positive; a static picture with
          // either at 0 stays on its current frame.
          if (length > 0 && period > 0) img->Animate(length, period);
          if (w == 0) w = img->width;
          if (h == 0) h = img->height;
          screen_->Draw(x, y, img, OP_MASK, 0);
        }
        // Static text is placed at the box's centre and then aligned by the section's xalign and
        // yalign.
        if (!text.empty())
          DrawText(screen_, staticFont, x + w / 2, y + h / 2, text.c_str(), 0,
                   getInt(file, section, "xalign"), getInt(file, section, "yalign"));
      } else if (type == "button" || type == "checkbox") {
        const bool checked = type == "checkbox" && getInt(file, section, "value") != 0;
        // Picture choice: a checked checkbox uses path_p, the hovered control path_a, else path;
        // if the chosen key gives no usable picture it falls back to path.
        const char* key = checked ? "path_p" : section == hover ? "path_a" : "path";
        Sprite* img = picture(get(file, section, key));
        if (!img) img = picture(get(file, section, "path"));
        if (img) {
          screen_->Draw(x, y, img, OP_NORMAL, 0);
          if (w == 0) w = img->width;
          if (h == 0) h = img->height;
        }
        // Captions sit at the picture's centre, 4 pixels lower when a picture exists; the hovered
        // control passes 2 instead of 1 to DrawText.
        if (type == "button" && !text.empty())
          DrawText(screen_, fonts_.menu, x + w / 2, y + h / 2 + (img ? 4 : 0), text.c_str(),
                   section == hover ? 2 : 1, 0, 0);
        // A prompt names another section whose x and y are used as they stand, not added to the
        // menu origin as control positions are.
        const std::string prompt = get(file, section, "prompt");
        if (!prompt.empty()) {
          const std::string pt = get(file, prompt, "name");
          const int px = getInt(file, prompt, "x"), py = getInt(file, prompt, "y");
          DrawText(screen_, fonts_.menu, px + getInt(file, prompt, "xs") / 2,
                   py + getInt(file, prompt, "ys") / 2, pt.c_str(), section == hover ? 2 : 1, 0, 0);
        }
      } else if (type == "progress") {
        Sprite* left = picture(get(file, section, "leftpath"));
        Sprite* right = picture(get(file, section, "rightpath"));
        Sprite* knob = picture(get(file, section, "path"));
        // The left picture is the filled part and the right one the empty part; either gives the
        // bar's length and height, and a bar with neither is skipped.
        Sprite* bar = left ? left : right;
        if (!bar) continue;
        const int length = bar->width;
        // Rounded to the nearest pixel: length 150 at 0.55 gives 82.5 + 0.5 = 83.
        const int filled =
            static_cast<int>(static_cast<float>(length) * sampleValue(section) + 0.5f);
        if (left && filled > 0)
          screen_->DrawPart(x, y, filled, bar->height, left, 0, 0, OP_NORMAL, 0);
        // The right picture is drawn from its own column `filled` onward, so the two parts meet
        // without a seam or a shift.
        if (right && filled < length)
          screen_->DrawPart(x + filled, y, length - filled, bar->height, right, filled, 0,
                            OP_NORMAL, 0);
        // The knob is centred horizontally on the boundary between the filled and empty parts and
        // vertically on the bar.
        if (knob)
          screen_->Draw(x - knob->width / 2 + filled, y + bar->height / 2 - knob->height / 2, knob,
                        OP_NORMAL, 0);
      } else if (type == "edit") {
        Sprite* img = picture(get(file, section, "path"));
        if (img) screen_->Draw(x, y, img, OP_NORMAL, 0);
        // An edit field with no ys takes one line of the plain font as its height.
        if (h == 0) h = fonts_.plain->lineHeight;
        DrawText(screen_, fonts_.plain, x, y + h / 2, "Alex", 0, -1, 0);
        const int cw = TextWidth(fonts_.plain, "Alex"), lh = fonts_.plain->lineHeight;
        // The caret is a white bar 3 pixels wide just after the sample text, centred on the line
        // and raised 2 pixels: with h 30 and line height 20 it spans y+3 to y+23.
        screen_->FillRect(x + cw, y + (h - lh) / 2 - 2, x + cw + 3, y + (lh + h) / 2 - 2,
                          0xFFFFFFFF);
      }
    }
  }

  // An empty name returns null without loading, and a sprite of width 0 counts as missing, so
  // every caller only needs a null check.
  Sprite* picture(const std::string& name) {
    if (name.empty()) return nullptr;
    Sprite* s = LoadSprite(name.c_str());
    return s && s->width > 0 ? s : nullptr;
  }

 private:
  Sprite* screen_;
  Fonts fonts_;
};

// Letters of a banner word side by side from x, each centred on the line y.
void letters(Sprite* screen, MenuPainter& p, const std::string& word, int x, int y, bool centred) {
  // Two passes: the first sums the widths to find the total for centring, the second draws; a
  // space or a missing letter picture advances 30 pixels in both passes, so they agree.
  int width = 0;
  for (char c : word) {
    Sprite* s = c == ' ' ? nullptr : p.picture(std::string("data\\letters\\") + c + ".tga");
    width += s ? s->width : 30;
  }
  if (centred) x -= width / 2;
  for (char c : word) {
    Sprite* s = c == ' ' ? nullptr : p.picture(std::string("data\\letters\\") + c + ".tga");
    if (s) screen->Draw(x, y - s->height / 2, s, OP_NORMAL, 0);
    x += s ? s->width : 30;
  }
}

// The controls each mode hides on the game screen.
std::set<std::string> hiddenIn(const std::string& mode) {
  // Any mode other than puzzle or action is drawn as the quest screen, which hides the puzzle
  // controls and live_plate.
  if (mode == "puzzle") return {"magic", "mw", "score", "lifes", "timebar", "live_plate"};
  if (mode == "action") return {"puzzle_plat", "undo", "reset", "magic", "mw", "lifes"};
  return {"puzzle_plat", "undo", "reset", "live_plate"};
}

// A level as the game screen shows it in a mode: the base picture with the mode's scene and
// panel, the board's border, cells and ploks, then the labels and buttons.
void gameScreen(Sprite* screen, MenuPainter& p, const std::string& mode, const std::string& hover) {
  auto draw = [&](const std::string& name, int x, int y) {
    if (Sprite* s = p.picture(name)) screen->Draw(x, y, s, OP_NORMAL, 0);
  };
  // The base picture comes from the game menu's "back" control, which is why the later p.draw call
  // skips that control.
  draw(get(menuFile("game"), "back", "path"), 0, 0);
  if (mode == "quest") {
    draw("data\\BACK\\back2.jpg", 15, 15);
    draw("data\\BACK\\2\\plok2shadow.tga", 6, 141);
    draw("data\\BACK\\2\\plok03.jpg", 6, 141);
    draw("DATA\\BACK\\adventure_right.jpg", 635, 15);
  } else if (mode == "puzzle") {
    draw("DATA\\BACK\\puzzle.jpg", 15, 15);
    draw("DATA\\BACK\\puzzle_right.jpg", 635, 15);
  }
  // The board is 8 columns by 9 rows of 48-pixel cells with its top-left cell at (250, 70); the
  // border tiles lie one cell outside it.
  const int x0 = 250, y0 = 70, cols = 8, rows = 9;
  auto tile = [&](int n, int x, int y) {
    char name[32];
    std::snprintf(name, sizeof name, "data\\tiles\\%02d.tga", n);
    draw(name, x, y);
  };
  for (int c = 0; c < cols; ++c) {
    // Each edge cell stacks three tiles in the listed order, later ones drawn over earlier ones.
    for (int t : {17, 9, 16}) tile(t, x0 + 48 * c, y0 - 48);
    for (int t : {19, 11, 18}) tile(t, x0 + 48 * c, y0 + 48 * rows);
  }
  for (int r = 0; r < rows; ++r) {
    for (int t : {10, 12, 13}) tile(t, x0 - 48, y0 + 48 * r);
    for (int t : {14, 15, 8}) tile(t, x0 + 48 * cols, y0 + 48 * r);
  }
  // Corners fill the four cells the edge loops leave empty, just outside both the column and the
  // row ranges.
  tile(1, x0 - 48, y0 - 48);
  tile(0, x0 + 48 * cols, y0 - 48);
  tile(2, x0 - 48, y0 + 48 * rows);
  tile(3, x0 + 48 * cols, y0 + 48 * rows);
  // A fixed seed gives the same plok layout on every run; the seed advances for every cell, even
  // cells skipped in puzzle mode, so a cell's plok does not depend on the mode.
  uint32_t seed = 7;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      draw("data\\field.tga", x0 + 48 * c, y0 + 48 * r);
      if (mode == "quest" && (r + c) % 3 == 0) draw("data\\cell0.tga", x0 + 48 * c, y0 + 48 * r);
      seed = randStep(seed);
      // In puzzle mode the top four rows stay empty.
      if (mode == "puzzle" && r < 4) continue;
      Sprite* plok =
          p.picture("data\\ploks\\none\\active" + std::to_string((seed >> 16) % 8) + ".tga");
      if (plok) {
        plok->Animate(20, 500);
        screen->Draw(x0 + 48 * c + 2, y0 + 48 * r + 2, plok, OP_NORMAL, 0);
      }
    }
  // The game menu's controls go over the board, without its back picture and without the controls
  // the mode hides.
  p.draw("game", 0, 0, hover, true, hiddenIn(mode));
}

// One output picture: the menu to draw, what lies under it, the hovered control, a help page (-1
// for none), the game-screen mode and an optional file name.
struct Preview {
  Preview(std::string m, std::string u, std::string h, int page = -1,
          std::string gameMode = "quest", std::string name = "")
      : menu(std::move(m)),
        under(std::move(u)),
        hover(std::move(h)),
        helpPage(page),
        mode(std::move(gameMode)),
        file(std::move(name)) {}
  std::string menu;
  std::string under;  // "" none, "game", or a menu name
  std::string hover;
  int helpPage;
  std::string mode;  // of the game screen
  std::string file;  // the picture's name when not preview_<menu>
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: menupreview <game folder> <out folder>\n");
    return 2;
  }
  // The raw pointer is kept after ownership moves into setPlatform, so the collected message boxes
  // can be read at the end.
  auto headless = std::make_unique<HeadlessPlatform>();
  HeadlessPlatform* platform = headless.get();
  setPlatform(std::move(headless));
  currentPixelFormat = PixelFormatTable[0];
  imageRegistry().create();
  const std::filesystem::path game = std::filesystem::absolute(argv[1]);
  const std::filesystem::path out = std::filesystem::absolute(argv[2]);
  std::filesystem::create_directories(out);
  // The scratch folder becomes the current folder and the first root, so the failure log and
  // anything the game writes stay out of the game folder, which is the read root.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / "ploks_menupreview";
  std::filesystem::create_directories(scratch);
  std::filesystem::current_path(scratch);
  failureLogSetPath("gerr.log");
  paths::setRoots(scratch, game);
  platform->setDesktop(1920, 1080, 32, 0x00FF00);
  // The screen is 800×600 at 16 bits per pixel, which is why writePreviewPng gets pitch / 2 as the
  // row length in pixels.
  InitDisplay(800, 600, 16, 0);
  Sprite* screen = BackBuffer;
  const Fonts fonts{LoadFont("DATA\\fonts\\fontmenu.tga"), LoadFont("DATA\\fonts\\fontStatic.tga"),
                    LoadFont("DATA\\fonts\\font_dark.tga"), LoadFont("DATA\\fonts\\font_help.tga")};
  MenuPainter painter(screen, fonts);

  std::vector<Preview> previews = {
      {"logo", "", ""},
      {"mainmenu", "", "players"},
      {"options", "mainmenu", "ok"},
      {"highscores", "mainmenu", ""},
      {"profilemenu", "mainmenu", "ok"},
      {"editname", "mainmenu", ""},
      {"deletedialog", "profilemenu", "no"},
      {"game", "", "menu"},
      {"game", "", "undo", -1, "puzzle", "game_puzzle"},
      {"game", "", "", -1, "action", "game_action"},
      {"resumemenu", "game", "ok"},
      {"confirm_dlg", "game", "cancel"},
      {"questmap", "", "episode3"},
      {"continue", "questmap", "ok"},
      {"levelcomplete", "game", "next"},
      {"timeup", "game", "yes"},
      {"gameover", "game", ""},
      {"winquest", "game", ""},
      {"winpuzzle", "game", "", -1, "puzzle"},
      {"nomovespuzzle", "game", "", -1, "puzzle"},
      {"readyintro", "game", ""},
      {"puzzlesolved", "game", "", -1, "puzzle"},
  };
  for (const char* tip : {"tiptile", "tipscore", "tipwand", "tipraduga", "tipdouble", "tiplocked",
                          "tipteleport", "tipbad"})
    previews.push_back({std::string(tip) + "_dlg", "game", "ok"});
  // Help pages are found by testing help0 to help9 for existing files; each one found adds a help
  // preview over the main menu.
  for (int k = 0; k < 10; ++k)
    if (std::filesystem::exists(paths::resolveRead(menuFile("help" + std::to_string(k)))))
      previews.push_back({"helpmenu", "mainmenu", "next", k});

  int written = 0;
  for (const Preview& v : previews) {
    // Each preview starts from a black screen so nothing of the previous one shows through.
    screen->FillRect(0, 0, 800, 600, 0xFF000000);
    // The hovered control goes to the game screen only when the game screen is itself the
    // previewed menu; under a dialog it is drawn with no hover.
    if (v.under == "game" || v.menu == "game")
      gameScreen(screen, painter, v.mode, v.menu == "game" ? v.hover : "");
    // The quest map of a player who has finished two episodes.
    const std::set<std::string> hidden =
        v.menu == "questmap" || v.under == "questmap"
            ? std::set<std::string>{"episode3_f", "episode4", "episode4_f", "episode5",
                                    "episode5_f", "episode6", "episode6_f"}
            : std::set<std::string>{};
    // The quest map under a dialog uses the same hidden episodes as the quest map preview.
    if (v.under == "questmap") painter.draw("questmap", 0, 0, "", false, hidden);
    if (v.under == "mainmenu" || v.under == "profilemenu" || v.menu == "mainmenu") {
      if (v.menu != "mainmenu") painter.draw("mainmenu", 0, 0);
      else painter.draw("mainmenu", 0, 0, v.hover);
      // The main menu is drawn unhovered unless it is the previewed menu itself.
      DrawText(screen, fonts.plain, 513, 138, "Alex", 0, 0, 0);  // the player's name
    }
    if (v.under == "profilemenu") painter.draw("profilemenu", 0, 0);
    // The menu itself; a dialog over the profile list comes after the list.
    if (v.menu != "game" && v.menu != "mainmenu" && v.under != "profilemenu")
      painter.draw(v.menu, 0, 0, v.hover, false, hidden);
    // A sample high-score table of ten rows 34 pixels apart; empty names are shown as "Empty" with
    // a score of 0.
    if (v.menu == "highscores") {
      const int ox = getInt(menuFile("highscores"), "main", "x"),
                oy = getInt(menuFile("highscores"), "main", "y");
      const char* names[10] = {"Alex", "Sam", "Robin", "", "", "", "", "", "", ""};
      const int scores[10] = {48210, 31075, 9600, 0, 0, 0, 0, 0, 0, 0};
      for (int i = 0; i < 10; ++i) {
        const int y = oy + 90 + 34 * i;
        DrawText(screen, fonts.plain, ox + 90, y, (std::to_string(i + 1) + ".").c_str(), 0, -1, 0);
        DrawText(screen, fonts.plain, ox + 120, y, names[i][0] ? names[i] : "Empty", 0, -1, 0);
        DrawText(screen, fonts.plain, ox + 360, y, std::to_string(scores[i]).c_str(), 0, 1, 0);
      }
    }
    // The profile list: a black band is filled first, then the first row is read from language.ini
    // and followed by four sample names, 25 pixels apart.
    if (v.menu == "profilemenu" || v.under == "profilemenu") {
      const char* rows[5] = {iniGetString("data\\language.ini", "game", "createnewplayer"), "Alex",
                             "Sam", "Robin", "Kim"};
      std::string first = rows[0];
      screen->FillRect(396, 215, 620, 240, 0xFF000000);
      for (int k = 0; k < 5; ++k)
        DrawText(screen, fonts.plain, 395 + 114, 190 + 25 * k + 12,
                 k == 0 ? first.c_str() : rows[k], 0, 0, 0);
    }
    if (v.under == "profilemenu") painter.draw(v.menu, 0, 0, v.hover);
    // A help page is drawn at the origin of helpmenu, since its own coordinates are relative to
    // that menu.
    if (v.helpPage >= 0) {
      const std::string help = menuFile("helpmenu");
      painter.draw("help" + std::to_string(v.helpPage), getInt(help, "main", "x"),
                   getInt(help, "main", "y"));
    }
    // rfind with position 0 is a prefix test: it matches every tip dialog.
    if (v.menu.rfind("tip", 0) == 0)
      DrawText(screen, fonts.help, 436, 354,
               iniGetString("data\\language.ini", "game", "dontshowtips"), 0, -1, -1);
    if (v.menu == "nomovespuzzle") letters(screen, painter, "NO MOVES", 430, 150, true);
    if (v.menu == "readyintro") letters(screen, painter, "LEVEL 2-4", 196, 300, false);
    if (v.menu == "puzzlesolved") {
      letters(screen, painter, "PUZZLE SOLVED", 120, 300, false);
      DrawText(screen, fonts.dark, 400, 500,
               iniGetString("data\\language.ini", "game", "pressanykey"), 0, 0, 0);
    }
    // The mark of a preview, in the bottom left corner.
    screen->FillRect(12, 574, 126, 594, 0xC0000000);
    DrawText(screen, fonts.plain, 18, 584, "PREVIEW", 0, -1, 0);
    // Help pages share the menu name helpmenu, so they are named by page number instead.
    std::string name = "preview_" + (v.file.empty() ? v.menu : v.file) + ".png";
    if (v.helpPage >= 0) name = "preview_help" + std::to_string(v.helpPage) + ".png";
    // The screen is locked before its pixels are read for the PNG.
    screen->Lock();
    // A failed write ends at once with status 1, without the shutdown steps below.
    if (!writePreviewPng((out / name).string(), screen->pixels, 800, 600, screen->pitch / 2)) {
      std::fprintf(stderr, "menupreview: cannot write %s\n", name.c_str());
      return 1;
    }
    ++written;
  }
  // Each message box the headless platform collected counts as one missing picture and makes the
  // exit status 1.
  for (const auto& box : platform->messageBoxes())
    std::fprintf(stderr, "menupreview: %s\n", box.text.c_str());
  const size_t missing = platform->messageBoxes().size();
  std::printf("menupreview: %d previews, %zu missing pictures\n", written, missing);
  // Shutdown undoes the setup: display, images, log, ini data, then the platform.
  ShutdownDisplay();
  imageRegistry().destroyAll();
  failureLogClose();
  iniRelease();
  setPlatform(nullptr);
  return missing == 0 ? 0 : 1;
}
