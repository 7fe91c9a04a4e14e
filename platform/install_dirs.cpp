// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/install_dirs.h"

#include <system_error>

// The build passes each as a relative path between the install folders
// (CMakeLists.txt); a build without them, as the browser's, finds nothing installed.
#ifndef SEVANTIK_INSTALL_FROM_PROGRAMS
#define SEVANTIK_INSTALL_FROM_PROGRAMS {}
#define SEVANTIK_INSTALL_FROM_HELPERS {}
#endif

namespace sevantik {

namespace {

namespace fs = std::filesystem;

/// From one install folder to each of InstallDir's, in its order.
struct FromFolder {
    const char* to[4];
};

constexpr FromFolder kFromPrograms SEVANTIK_INSTALL_FROM_PROGRAMS;
constexpr FromFolder kFromHelpers SEVANTIK_INSTALL_FROM_HELPERS;

}  // namespace

fs::path programFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

std::vector<fs::path> installFolders(InstallDir dir) {
    const fs::path self = programFolder();
    std::vector<fs::path> folders;
    if (self.empty()) return folders;
    for (const FromFolder& from : {kFromPrograms, kFromHelpers}) {
        const char* relative = from.to[static_cast<int>(dir)];
        if (relative == nullptr) continue;
        const fs::path folder = (self / relative).lexically_normal();
        bool known = false;
        for (const fs::path& f : folders) known = known || f == folder;
        if (!known) folders.push_back(folder);
    }
    return folders;
}

fs::path firstExisting(const std::vector<fs::path>& folders, const fs::path& name) {
    std::error_code error;
    for (const fs::path& folder : folders) {
        if (fs::exists(folder / name, error)) return folder / name;
    }
    return {};
}

}  // namespace sevantik
