#include <malloc.h>

#include "app/runwin.h"
#include "platform/platform.h"
#include "shell/game_folder.h"

int main(int argc, char** argv) {
  // Pictures and sounds are big blocks, freed when their screen is out of sight: mapped on their
  // own, their memory goes back to the system when freed, instead of staying in the heap.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  setupGameFolders();
  setPlatform(createPlatform(PlatformKind::SDL2));
  int result = runGame(argc, argv);
  setPlatform(nullptr);
  return result;
}
