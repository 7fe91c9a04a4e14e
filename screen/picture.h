// Picture files: one block behind a 7-byte header.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "screen/block.h"

namespace sevantik {

/// Where a picture file is looked for: the current directory first, then the
/// pictures folder beside the program (build tree) or of its installation.
std::filesystem::path findPicture(const std::string& name);

/// Fills the block from the picture file. A file that is missing, shorter than
/// its header says, not a block of the mode, or larger than the block's
/// capacity throws FatalError naming the file and the problem; the block is
/// then left as it was.
void loadPicture(const std::string& name, Block& target);

/// The container around a block's bytes, as the picture files hold it.
std::vector<std::uint8_t> pictureFileBytes(const Block& block);

}  // namespace sevantik
