// SPDX-License-Identifier: GPL-3.0-or-later
// Files written whole or not at all: a write that fails part-way must not
// leave a cut-off file, nor remove or replace anything it did not make.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace sevantik {

/// Puts a file's content into the open stream; false with a message in `error`.
using FileWriter = std::function<bool(std::FILE* out, std::string& error)>;

/// Writes `path` through a temporary file beside it, which replaces the target
/// only once it is complete (flushed, synced and closed without error). On any
/// failure the temporary is removed and the target is untouched; a target
/// that exists and is not a regular file is refused. A symbolic link is
/// followed, so that the link stays and the file it names is replaced.
/// False with a message naming the path in `error`.
bool writeFileAtomically(const std::string& path, const FileWriter& write, std::string& error);
bool writeFileAtomically(const std::string& path, std::string_view content, std::string& error);

}  // namespace sevantik
