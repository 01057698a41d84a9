#include "shell/runwin.h"

// Start-up is being written; until then the program ends at once.
int runGame(int, char**) { return 0; }
