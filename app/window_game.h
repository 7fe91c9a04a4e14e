// The game in a window: recorded into the state folder, or into a file the
// command line names, and continued from a recording.
#pragma once

#include "app/command_line.h"

namespace sevantik {

int runWindow(const Options& options);

}  // namespace sevantik
