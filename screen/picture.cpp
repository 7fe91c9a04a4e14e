// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>

#include "platform/install_dirs.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

constexpr std::size_t kHeaderBytes = 7;
constexpr std::uint8_t kMarker = 0xFD;
/// The longest file a header can announce: its length word counts at most 65,535 bytes.
constexpr std::size_t kMostFileBytes = kHeaderBytes + 0xFFFF;

[[noreturn]] void fail(const std::string& name, const std::string& problem) {
    throw FatalError(trTerminal("picture file %s: %s", {name, problem}));
}

/// The whole file, read no further than a picture file can reach.
std::vector<std::uint8_t> readPictureFile(const std::filesystem::path& path, const std::string& name) {
    const auto cannot = [&](const std::string& why) { fail(name, trTerminal("cannot be read: %s", {why})); };
    // Not blocking: a pipe under the name would wait for a writer forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) fail(name, trTerminal("not found (missing file)"));
        cannot(std::strerror(errno));
    }
    struct stat info {};
    int problem = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    if (!problem && !S_ISREG(info.st_mode)) {
        ::close(fd);
        cannot(trTerminal("not a regular file"));
    }
    // One byte more than the longest picture file tells a longer file.
    std::vector<std::uint8_t> content(problem ? 0 : kMostFileBytes + 1);
    std::size_t got = 0;
    while (!problem && got < content.size()) {
        const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) problem = errno;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (problem) cannot(std::strerror(problem));
    if (got > kMostFileBytes) {
        fail(name,
             trTerminal("longer than a picture file can be (more than %s bytes)", {std::to_string(kMostFileBytes)}));
    }
    // Erased rather than resized: g++ 12 at -O2 sees a growth that cannot happen (-Warray-bounds).
    content.erase(content.begin() + static_cast<std::ptrdiff_t>(got), content.end());
    return content;
}

int word(const std::vector<std::uint8_t>& bytes, std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

/// Whether block bytes are laid out exactly as a block of a mode, by the size
/// its header gives.
bool exactlyOfMode(DisplayMode mode, const std::vector<std::uint8_t>& bytes) {
    const int widthWord = word(bytes, 0);
    if (mode == DisplayMode::Cga && widthWord % 2 != 0) return false;  // 2 bits a pixel
    const int width = mode == DisplayMode::Cga ? widthWord / 2 : widthWord;
    return width > 0 && bytes.size() == Block::sizeBytes(mode, width, word(bytes, 2));
}

const char* colours(DisplayMode mode) { return mode == DisplayMode::Ega ? "16" : "4"; }

}  // namespace

namespace {

/// The first of the places that holds anything under the name.
std::optional<std::filesystem::path> locatePicture(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Whatever the current folder holds under the name is meant, readable or not.
    if (fs::exists(name, error)) return name;
    // Beside the program in the build tree, or in the data folder of an installation.
    std::vector<fs::path> folders = installFolders(InstallDir::Data);
    if (const fs::path self = programFolder(); !self.empty()) folders.insert(folders.begin(), self);
    const fs::path found = firstExisting(folders, fs::path("pictures") / name);
    if (found.empty()) return std::nullopt;
    return found;
}

/// The name of the picture the current languages show: a language's pictures,
/// with their labels in it, lie in a folder of its code beside the German
/// ones; the first of the languages, in their order, that has one of its own
/// serves (the texts' English after French), else the German picture.
std::string pictureOfLanguage(const std::string& name) {
    for (const std::string& code : languageOrder()) {
        std::string own = code + "/" + name;
        if (locatePicture(own)) return own;
    }
    return name;
}

}  // namespace

std::filesystem::path findPicture(const std::string& name) {
    const std::string shown = pictureOfLanguage(name);
    return locatePicture(shown).value_or(shown);
}

void loadPicture(const std::string& name, Block& target) {
    const std::string shown = pictureOfLanguage(name);
    parsePicture(shown, readPictureFile(locatePicture(shown).value_or(shown), shown), target);
}

void parsePicture(const std::string& name, const std::vector<std::uint8_t>& content, Block& target) {
    if (content.size() > kMostFileBytes) fail(name, trTerminal("longer than a picture file can be"));
    if (content.size() < kHeaderBytes) fail(name, trTerminal("shorter than its header (damaged file)"));
    // TRANSLATORS: FD is the byte, in hexadecimal, that every picture file begins with
    if (content[0] != kMarker) fail(name, trTerminal("not a picture file (its first byte is not FD)"));
    const std::size_t length = content[5] | (content[6] << 8);
    if (content.size() - kHeaderBytes < length) {
        fail(name, trTerminal("shorter than its header says: %s bytes announced, %s present (damaged file)",
                              {std::to_string(length), std::to_string(content.size() - kHeaderBytes)}));
    }
    std::vector<std::uint8_t> bytes(content.begin() + kHeaderBytes,
                                    content.begin() + static_cast<long>(kHeaderBytes + length));
    // A block of the other mode can pass for one of this mode and show as garbage.
    const DisplayMode other = target.mode() == DisplayMode::Ega ? DisplayMode::Cga : DisplayMode::Ega;
    if (bytes.size() >= 4 && exactlyOfMode(other, bytes) && !exactlyOfMode(target.mode(), bytes)) {
        // TRANSLATORS: the numbers of colours (16 or 4) of the file's and of the screen's display mode
        fail(name, trTerminal("a picture of %s colours, not of %s (the other mode's file)",
                              {colours(other), colours(target.mode())}));
    }
    if (length > target.capacityBytes()) {
        fail(name, trTerminal("larger than its picture store: %s bytes for %s",
                              {std::to_string(length), std::to_string(target.capacityBytes())}));
    }
    const std::string problem = Block::checkLayout(target.mode(), bytes);
    // TRANSLATORS: %s says what is wrong with the picture's data
    if (!problem.empty()) fail(name, trTerminal("%s (damaged file)", {problem}));
    target.assign(std::move(bytes));
}

std::vector<std::uint8_t> pictureFileBytes(const Block& block) {
    const auto& data = block.bytes();
    // The segment and offset words are what the old loader saved; they are never read.
    std::vector<std::uint8_t> bytes(kHeaderBytes + data.size());
    const std::uint8_t header[kHeaderBytes] = {kMarker,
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
