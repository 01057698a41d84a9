#include "platform/sdl2/renderer_choice.h"

#include <SDL.h>
#include <poll.h>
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
    constexpr unsigned GL_RENDERER = 0x1F01;
    const unsigned char* name = glGetString ? glGetString(GL_RENDERER) : nullptr;
    if (name) answer = isSoftwareRasteriser(reinterpret_cast<const char*>(name)) ? '1' : '0';
  }
  if (answer && write(out, &answer, 1) != 1) answer = 0;
  _exit(0);  // no clean-up: the parent owns everything the child inherited
}

}  // namespace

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

std::string rendererCachePath() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && *cache == '/') return std::string(cache) + "/ploks/renderer";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.cache/ploks/renderer";
  return {};
}

namespace {

int readKept() {
  const std::string path = rendererCachePath();
  std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  char text[16] = {};
  const size_t n = std::fread(text, 1, sizeof text - 1, f);
  std::fclose(f);
  if (n >= 8 && std::strncmp(text, "software", 8) == 0) return 1;
  if (n >= 11 && std::strncmp(text, "accelerated", 11) == 0) return 0;
  return -1;
}

void writeKept(int answer) {
  const std::string path = rendererCachePath();
  if (path.empty()) return;
  const std::string folder = path.substr(0, path.rfind('/'));
  mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);  // ~/.cache may not exist yet
  mkdir(folder.c_str(), 0700);
  const std::string temporary = path + ".tmp";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return;
  const bool written = std::fputs(answer == 1 ? "software\n" : "accelerated\n", f) >= 0;
  if (std::fclose(f) == 0 && written) std::rename(temporary.c_str(), path.c_str());
  else std::remove(temporary.c_str());
}

}  // namespace

void RendererProbe::start() {
  if (child_ >= 0 || answer_ >= 0 || fromEnvironment_) return;
  const char* chosen = std::getenv("SDL_RENDER_DRIVER");
  if (chosen && *chosen) {
    answer_ = strcasecmp(chosen, "software") == 0;  // otherwise SDL follows the variable
    fromEnvironment_ = true;
    return;
  }
  kept_ = readKept();
  int ends[2];
  if (pipe(ends) != 0) return;
  const pid_t pid = fork();
  if (pid == 0) {
    close(ends[0]);
    answerInChild(ends[1]);
  }
  close(ends[1]);
  if (pid < 0) {
    close(ends[0]);
    return;
  }
  child_ = pid;
  pipe_ = ends[0];
}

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
    if (poll(&p, 1, waitMs) == 1 && read(pipe_, &answer, 1) == 1) answer_ = answer == '1';
    close(pipe_);
    pipe_ = -1;
    if (answer_ >= 0 && answer_ != kept_) {
      writeKept(answer_);
      kept_ = answer_;
    }
  }
  if (child_ >= 0) {
    kill(child_, SIGKILL);  // only matters when it still hangs: it ends once it has answered
    waitpid(child_, nullptr, 0);
    child_ = -1;
  }
}

RendererProbe::~RendererProbe() { finish(0); }
