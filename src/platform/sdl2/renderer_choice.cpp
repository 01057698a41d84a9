// SPDX-License-Identifier: MIT
#include "platform/sdl2/renderer_choice.h"

#include <SDL.h>
#include <dirent.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <strings.h>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// How long wantsSoftware waits for the child; with no answer by then, answer_ stays unset and
// reads as accelerated.
constexpr int ANSWER_WAIT_MS = 2000;

// The child: opens the display, makes a hidden GL window and context, and writes '1' when the
// driver rasterises in software, '0' otherwise; nothing when there is no GL at all.
[[noreturn]] void answerInChild(int out) {
  char answer = 0;
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    auto glGetString =
        context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    // The standard OpenGL enum for the renderer name string.
    constexpr unsigned GL_RENDERER = 0x1F01;
    const unsigned char* name = glGetString ? glGetString(GL_RENDERER) : nullptr;
    // Only a reported renderer name gives an answer; any earlier failure leaves it zero and
    // nothing is written, so the parent reads end of file or times out.
    if (name) answer = isSoftwareRasteriser(reinterpret_cast<const char*>(name)) ? '1' : '0';
  }
  if (answer && write(out, &answer, 1) != 1) answer = 0;
  _exit(0);  // no clean-up: the parent owns everything the child inherited
}

}  // namespace

// Lower-cases at most 255 bytes into a local buffer and looks for known software-driver words
// anywhere in it; "LLVMpipe" matches.
bool isSoftwareRasteriser(const char* glRenderer) {
  if (!glRenderer) return false;
  char lower[256];
  size_t n = 0;
  for (; glRenderer[n] && n + 1 < sizeof lower; ++n)
    lower[n] = static_cast<char>(std::tolower(static_cast<unsigned char>(glRenderer[n])));
  lower[n] = 0;
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
    if (std::strstr(lower, word)) return true;
  return false;
}

// The cache file's path: under XDG_CACHE_HOME, else HOME's .cache, else the password entry's home
// folder. Only absolute values count; empty when none is found.
std::string rendererCachePath() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && *cache == '/') return std::string(cache) + "/ploks/renderer";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.cache/ploks/renderer";
  const passwd* entry = getpwuid(getuid());
  if (entry && entry->pw_dir && *entry->pw_dir == '/')
    return std::string(entry->pw_dir) + "/.cache/ploks/renderer";
  return {};
}

// Builds a text that changes when the display setup or GL driver may have changed: the set
// environment variables, each DRM card's kernel driver name, and the size and modification time of
// each GL library found. Any difference makes a kept answer stale.
std::string graphicsDriverKey() {
  std::string key;
  for (const char* name : {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "DISPLAY", "LIBGL_ALWAYS_SOFTWARE",
                           "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE",
                           "__GLX_VENDOR_LIBRARY_NAME"}) {
    const char* value = std::getenv(name);
    if (value && *value) key += std::string(name) + "=" + value + " ";
  }
  // The kernel's GPU drivers: /sys/class/drm/cardN/device/driver links to the driver's folder.
  if (DIR* drm = opendir("/sys/class/drm")) {
    std::string cards;
    while (const dirent* entry = readdir(drm)) {
      const std::string card = entry->d_name;
      // Keeps entries such as card0 and skips connector entries, whose names hold a '-'.
      if (card.rfind("card", 0) != 0 || card.find('-') != std::string::npos) continue;
      char target[256];
      const std::string link = "/sys/class/drm/" + card + "/device/driver";
      // readlink does not terminate its result, so one byte is left for the NUL.
      const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
      if (n <= 0) continue;
      target[n] = 0;
      const char* slash = std::strrchr(target, '/');
      cards += card + ":" + (slash ? slash + 1 : target) + " ";
    }
    closedir(drm);
    key += cards;
  }
  for (const char* folder : {"/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu",
                             "/usr/lib/i386-linux-gnu", "/usr/lib64", "/usr/lib"}) {
    for (const char* library : {"libGLX_mesa.so.0", "libGLX_nvidia.so.0", "libGL.so.1"}) {
      const std::string path = std::string(folder) + "/" + library;
      struct stat info {};
      if (stat(path.c_str(), &info) != 0) continue;
      key += path + ":" + std::to_string(info.st_size) + ":" + std::to_string(info.st_mtime) + " ";
    }
  }
  // The kept file is line-based; a newline inside the key would break the format keptAnswer
  // parses.
  for (char& c : key)
    if (c == '\n' || c == '\r') c = ' ';
  return key;
}

// Two lines: the answer word, then the key.
std::string keptText(int answer, const std::string& key) {
  return std::string(answer == 1 ? "software" : "accelerated") + "\n" + key + "\n";
}

// Returns 1 for software, 0 for accelerated, -1 for malformed or unknown text or a different key;
// the key must match exactly up to the end of the text.
int keptAnswer(const std::string& text, const std::string& key) {
  const size_t end = text.find('\n');
  if (end == std::string::npos || text.compare(end + 1, std::string::npos, key + "\n") != 0)
    return -1;
  const std::string answer = text.substr(0, end);
  if (answer == "software") return 1;
  if (answer == "accelerated") return 0;
  return -1;
}

namespace {

int readKept() {
  const std::string path = rendererCachePath();
  std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  std::string text;
  char chunk[512];
  size_t n = 0;
  while (text.size() < 16384 && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
  std::fclose(f);
  return keptAnswer(text, graphicsDriverKey());
}

void writeKept(int answer) {
  const std::string path = rendererCachePath();
  if (path.empty()) return;
  // The folder is the path up to its last slash; mkdir failures, such as an existing folder, are
  // ignored, and fopen reports any real problem.
  const std::string folder = path.substr(0, path.rfind('/'));
  mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);  // ~/.cache may not exist yet
  mkdir(folder.c_str(), 0700);
  const std::string temporary = path + ".tmp";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return;
  const bool written = std::fputs(keptText(answer, graphicsDriverKey()).c_str(), f) >= 0;
  // Written to a temporary file and renamed over the old one, so a reader finds the old or the new
  // content; on failure the temporary is removed.
  if (std::fclose(f) == 0 && written) std::rename(temporary.c_str(), path.c_str());
  else std::remove(temporary.c_str());
}

}  // namespace

void RendererProbe::start() {
  // Does nothing while a probe runs, once answered, or once the environment decided.
  if (child_ >= 0 || answer_ >= 0 || fromEnvironment_) return;
  const char* chosen = std::getenv("SDL_RENDER_DRIVER");
  if (chosen && *chosen) {
    answer_ = strcasecmp(chosen, "software") == 0;  // otherwise SDL follows the variable
    fromEnvironment_ = true;
    return;
  }
  kept_ = readKept();
  if (kept_ >= 0) return;  // asked before, for this very driver
  int ends[2];
  if (pipe(ends) != 0) return;
  const pid_t pid = fork();
  // The child writes only to the write end and the parent keeps only the read end, so the parent
  // sees end of file once the child exits.
  if (pid == 0) {
    close(ends[0]);
    answerInChild(ends[1]);
  }
  close(ends[1]);
  // A failed fork leaves no probe; wantsSoftware then finds no answer and reports accelerated.
  if (pid < 0) {
    close(ends[0]);
    return;
  }
  child_ = pid;
  pipe_ = ends[0];
}

// Precedence: the environment, then a kept answer, then the child's answer, waited for up to
// ANSWER_WAIT_MS; no answer at all means accelerated.
bool RendererProbe::wantsSoftware() {
  if (fromEnvironment_) return answer_ == 1;
  if (kept_ >= 0) return kept_ == 1;
  finish(ANSWER_WAIT_MS);
  return answer_ == 1;
}

void RendererProbe::finish(int waitMs) {
  if (pipe_ >= 0) {
    pollfd p{pipe_, POLLIN, 0};
    char answer = 0;
    // A timeout or a child that exits without writing leaves answer_ unchanged.
    if (poll(&p, 1, waitMs) == 1 && read(pipe_, &answer, 1) == 1) answer_ = answer == '1';
    close(pipe_);
    pipe_ = -1;
    // kept_ is -1 after a cache miss, so any fresh answer gets saved for the next start.
    if (answer_ >= 0 && answer_ != kept_) {
      writeKept(answer_);
      kept_ = answer_;
    }
  }
  if (child_ >= 0) {
    kill(child_, SIGKILL);  // only matters when it still hangs: it ends once it has answered
    // Reaping the child keeps it from lingering as a zombie process.
    waitpid(child_, nullptr, 0);
    child_ = -1;
  }
}

// Does not wait: an unanswered probe is closed, killed and reaped.
RendererProbe::~RendererProbe() { finish(0); }
