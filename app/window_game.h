// SPDX-License-Identifier: GPL-3.0-or-later
// The game in a window: recorded into the state folder, or into a file the
// command line names, and continued from a recording.
#pragma once

#include "app/command_line.h"
#include "platform/sdl_machine.h"

namespace sevantik {

/// The window the command line asks for: its size, scaling, sound and mouse, notices painted over the picture.
SdlOptions windowOptions(const Options& options);

int runWindow(const Options& options);

}  // namespace sevantik
