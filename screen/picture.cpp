#include "screen/picture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace sevantik {

namespace {

constexpr std::size_t kHeaderBytes = 7;

[[noreturn]] void fail(const std::string& name, const std::string& problem) {
    throw FatalError("picture file " + name + ": " + problem);
}

}  // namespace

std::filesystem::path findPicture(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_regular_file(name, error)) return name;
    // Beside the program in the build tree, or in the data folder of an installation.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const fs::path& dir : {program.parent_path() / "pictures",
                                    program.parent_path().parent_path() / "share" / "sevantik" / "pictures"}) {
            if (fs::is_regular_file(dir / name, error)) return dir / name;
        }
    }
    return name;
}

void loadPicture(const std::string& name, Block& target) {
    std::ifstream file(findPicture(name), std::ios::binary);
    if (!file) fail(name, "not found (missing file)");
    const std::vector<std::uint8_t> content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (content.size() < kHeaderBytes) fail(name, "shorter than its header (damaged file)");
    const std::size_t length = content[5] | (content[6] << 8);
    if (content.size() - kHeaderBytes < length) {
        fail(name, "shorter than its header says: " + std::to_string(length) + " bytes announced, " +
                       std::to_string(content.size() - kHeaderBytes) + " present (damaged file)");
    }
    if (length > target.capacityBytes()) {
        fail(name, "larger than its picture store: " + std::to_string(length) + " bytes for " +
                       std::to_string(target.capacityBytes()));
    }
    std::vector<std::uint8_t> bytes(content.begin() + kHeaderBytes,
                                    content.begin() + static_cast<long>(kHeaderBytes + length));
    const std::string problem = Block::checkLayout(target.mode(), bytes);
    if (!problem.empty()) fail(name, problem + " (damaged file)");
    target.assign(std::move(bytes));
}

std::vector<std::uint8_t> pictureFileBytes(const Block& block) {
    const auto& data = block.bytes();
    // The segment and offset words are what the old loader saved; they are never read.
    std::vector<std::uint8_t> bytes(kHeaderBytes + data.size());
    const std::uint8_t header[kHeaderBytes] = {0xFD,
                                               0x00,
                                               0xB8,
                                               0x00,
                                               0x00,
                                               static_cast<std::uint8_t>(data.size() & 0xFF),
                                               static_cast<std::uint8_t>(data.size() >> 8)};
    std::copy(std::begin(header), std::end(header), bytes.begin());
    std::copy(data.begin(), data.end(), bytes.begin() + kHeaderBytes);
    return bytes;
}

}  // namespace sevantik
