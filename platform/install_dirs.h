// SPDX-License-Identifier: GPL-3.0-or-later
// Where a program finds the game's other files once installed: by the
// install folders the build was configured with, each as a path relative to
// the program's own folder, so that an installed tree still finds its files
// when it is installed under another prefix or moved as a whole.
#pragma once

#include <filesystem>
#include <vector>

namespace sevantik {

enum class InstallDir {
    Programs,  ///< sevantik, sevantik-server, sevantik-pictures (bin/, or games/ on Debian)
    Helpers,   ///< sevantik-window (libexec/sevantik/)
    Data,      ///< the pictures, the page (share/sevantik/)
    Icons,     ///< the desktop's icon themes (share/icons/)
};

/// The folder of the running program; empty when it cannot be told.
std::filesystem::path programFolder();

/// Where `dir` lies for the running program, as it would be installed in
/// the programs' folder and as in the helpers' folder (the program does not
/// know which of them it is in). Empty when the program's folder is unknown.
std::vector<std::filesystem::path> installFolders(InstallDir dir);

/// The first `folder / name` of `folders` that exists; empty when none does.
std::filesystem::path firstExisting(const std::vector<std::filesystem::path>& folders,
                                    const std::filesystem::path& name);

}  // namespace sevantik
