// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files: one block behind a 7-byte header.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "screen/block.h"

namespace sevantik {

/// Where a picture file is looked for: the current directory first, then the
/// pictures folder beside the program (build tree) or of its installation.
/// The first place that holds anything under the name is taken. In another
/// language than German, CODE/name is looked for first in all of them ("en/APIC.ega").
std::filesystem::path findPicture(const std::string& name);

/// Fills the block from the picture file. A file that is missing or cannot be
/// read, longer than any header can announce, without the marker byte,
/// shorter than its header says, laid out for the other mode, not a block of
/// the mode, or larger than the block's capacity throws FatalError naming the
/// file and the problem; the block is then left as it was.
void loadPicture(const std::string& name, Block& target);
/// The same from the bytes of a picture file already read; `name` only names it in the message.
void parsePicture(const std::string& name, const std::vector<std::uint8_t>& content, Block& target);

/// The container around a block's bytes, as the picture files hold it.
std::vector<std::uint8_t> pictureFileBytes(const Block& block);

}  // namespace sevantik
