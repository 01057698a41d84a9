#include "app/runwin.h"
#include "platform/platform.h"
#include "shell/game_folder.h"

int main(int argc, char** argv) {
  setupGameFolders();
  setPlatform(createPlatform(PlatformKind::SDL2));
  int result = runGame(argc, argv);
  setPlatform(nullptr);
  return result;
}
