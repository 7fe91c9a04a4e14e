// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "file_limit.h"

namespace sevantik {
namespace {

namespace fs = std::filesystem;

// Checks that writeFileAtomically either replaces a file completely or leaves everything as it
// was. Each test works in a folder of its own, made before it and removed after it. The tests
// provoke a result, then look at the return value, the error text, the target, and the list of
// names in the folder, which gives away a forgotten temporary. Content is passed either as a
// string or as a writer that fills an open FILE.
class AtomicFile : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time apart. Within one process the
    // name repeats, which works because TearDown removes the folder.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("sevantik-atomic-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // A file that cannot be opened reads as empty, so an expected empty content would not prove
    // that the file exists.
    static std::string content(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// The names in the folder: a temporary left behind shows here.
    std::set<std::string> names() const {
        std::set<std::string> all;
        for (const auto& entry : fs::directory_iterator(dir_)) all.insert(entry.path().filename().string());
        return all;
    }

    fs::path dir_;
};

// The four writers fail at different moments: by their own decision, in a write they notice, in a
// write they ignore, and after they have returned true. The last two can be caught just by
// checking the stream after the writer.
TEST_F(AtomicFile, FailedWritesLeaveTheTargetAndNoTemporary) {
    // Files may grow to 1000 bytes: writing more fails as on a full disk.
    const std::string big(100000, 'x'), buffered(2000, 'x');
    struct Case {
        const char* what;
        FileWriter writer;
        const char* reason;
    };
    const Case cases[] = {
        {"the writer gives up after half the content",
         [](std::FILE* out, std::string& why) {
             std::fputs("half", out);
             why = "no more";
             return false;
         },
         "no more"},
        {"the writer sees its write fail",
         [&](std::FILE* out, std::string&) { return std::fputs(big.c_str(), out) >= 0; }, "File too large"},
        {"the writer does not look", [&](std::FILE* out, std::string&) { return std::fputs(big.c_str(), out), true; },
         "File too large"},
        {"only the flush fails", [&](std::FILE* out, std::string&) { return std::fputs(buffered.c_str(), out) >= 0; },
         "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, so damage done by one case cannot hide in or spill over into
        // the next.
        std::ofstream(path("old.txt")) << "old content";
        std::string error;
        {
            // The limit belongs to this block alone; the checks and the next case's setup run
            // outside it.
            testing::FileSizeLimit limit(1000);
            EXPECT_FALSE(writeFileAtomically(path("old.txt"), c.writer, error));
        }
        // The message must name the file the caller asked for, not a temporary, and carry the
        // reason, be it the writer's own or the system's.
        EXPECT_NE(error.find(path("old.txt")), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(content(path("old.txt")), "old content");
        EXPECT_EQ(names(), std::set<std::string>{"old.txt"});
    }
    // A writer that throws leaves nothing behind either.
    std::string error;
    const FileWriter throwing = [](std::FILE*, std::string&) -> bool { throw std::runtime_error("gone"); };
    // The exception must reach the caller unchanged, yet cleaning up still has to happen on its
    // way out.
    EXPECT_THROW(writeFileAtomically(path("new.txt"), throwing, error), std::runtime_error);
    EXPECT_EQ(names(), std::set<std::string>{"old.txt"});
}

TEST_F(AtomicFile, RefusesWhatIsNoRegularFileAndLeavesIt) {
    // Opening a pipe for writing waits for a reader, and there is none here: a function that
    // opened it before looking at its type would hang the test.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    fs::create_directory(path("folder"));
    // Link targets are relative to the folder of the link, so this one leads to the folder made
    // above.
    fs::create_symlink("folder", path("link to folder"));
    fs::create_symlink("nothing", path("dangling link"));
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"pipe", "not a regular file"},
        {"folder", "not a regular file"},
        {"link to folder", "not a regular file"},
        {"dangling link", "a link to a missing file"},
        {"no folder/file", "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(writeFileAtomically(path(c.name), "content", error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_fifo(path("pipe")));
    // symlink_status does not follow links, so a link put in the folder's place would not pass.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(path("folder"))));
    EXPECT_TRUE(fs::is_empty(path("folder")));
    EXPECT_TRUE(fs::is_symlink(path("link to folder")));
    EXPECT_TRUE(fs::is_symlink(path("dangling link")));
    // The pipe, the folder and two links: no temporary is left, and the missing parent of the last
    // case was not created.
    EXPECT_EQ(names().size(), 4u);
}

TEST_F(AtomicFile, WritesLikeAPlainFileWould) {
    std::string error;
    // A new file gets the permissions the umask leaves.
    const mode_t mask = ::umask(022);
    // A plain new file asks for 0666, and umask 022 takes the write bits of group and others:
    // 0644. A temporary made by mkstemp would have 0600.
    ASSERT_TRUE(writeFileAtomically(path("new.txt"), "new", error)) << error;
    ::umask(mask);
    EXPECT_EQ(content(path("new.txt")), "new");
    EXPECT_EQ(fs::status(path("new.txt")).permissions(), fs::perms(0644));

    // A replaced file keeps its permissions; a link to it stays a link.
    fs::permissions(path("new.txt"), fs::perms(0640));
    fs::create_symlink("new.txt", path("link"));
    // Renaming onto the link itself would replace it by a file; the content has to land in new.txt
    // instead.
    ASSERT_TRUE(writeFileAtomically(path("link"), "newer", error)) << error;
    EXPECT_TRUE(fs::is_symlink(path("link")));
    EXPECT_EQ(content(path("new.txt")), "newer");
    // 0640 differs from the 0644 a new file got above, so this shows that the mode was carried
    // over and not made afresh.
    EXPECT_EQ(fs::status(path("new.txt")).permissions(), fs::perms(0640));

    // Empty content is a file too.
    ASSERT_TRUE(writeFileAtomically(path("new.txt"), "", error)) << error;
    EXPECT_EQ(fs::file_size(path("new.txt")), 0u);
    EXPECT_EQ(names(), (std::set<std::string>{"new.txt", "link"}));
}

}  // namespace
}  // namespace sevantik
