// SPDX-License-Identifier: GPL-3.0-or-later
// The current game of the state folder as anything a crash, a full disk or
// a hostile hand can leave: whatever it holds, the previous game stays as it
// was, and the found file is either played on (only a damaged tail cut off)
// or set aside byte for byte.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/saved_games.h"

using namespace sevantik;
namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path& base() {
    static const fs::path path = [] {
        char name[] = "/tmp/sevantik-fuzz-XXXXXX";
        if (::mkdtemp(name) == nullptr) std::abort();
        ::setenv("XDG_STATE_HOME", name, 1);
        return fs::path(name);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The tail's reader on its own: what it keeps reads whole and ends a wait.
    if (const auto tail = damagedTail(text)) {
        if (tail->wholeBytes == 0 || tail->wholeBytes > text.size() || text[tail->wholeBytes - 1] != '\n')
            __builtin_trap();
        try {
            ScriptReader reader(text.substr(0, tail->wholeBytes));
        } catch (const FatalError&) {
            __builtin_trap();
        }
    }

    const fs::path folder = base() / "sevantik";
    fs::remove_all(folder);
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0700);
    const std::string previous = "recording 1\nseed 1\nstart 0 0\nkey a\nstep 5\n";
    std::ofstream(folder / "previous-game.txt", std::ios::binary) << previous;
    std::ofstream(folder / "current-game.txt", std::ios::binary) << text;
    Keeping keeping;
    findSavedGame(keeping, false);
    keeping.file.reset();
    if (contents(folder / "previous-game.txt") != previous) __builtin_trap();
    const fs::path current = folder / "current-game.txt";
    if (keeping.ask) {
        // Played on: the file is what it held, at most its tail cut off and its last line ended.
        const std::string kept = contents(current);
        const std::string body = !kept.empty() && kept.back() == '\n' ? kept.substr(0, kept.size() - 1) : kept;
        if (text.compare(0, body.size(), body) != 0) __builtin_trap();
    } else if (fs::exists(folder / "unreadable-game-1.txt")) {
        if (contents(folder / "unreadable-game-1.txt") != text || fs::exists(current)) __builtin_trap();
    } else if (fs::exists(current)) {
        __builtin_trap();  // neither offered nor set aside, yet left where the next start would find it
    }
    return 0;
}
