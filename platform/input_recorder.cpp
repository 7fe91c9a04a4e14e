/*
 * Writes timed input events as script lines to a file descriptor held open for the whole
 * recording. Each event's line follows a wait line for the time since the one before, if any
 * passed. The descriptor doubles as the state: after a failed write it is -1, and later lines are
 * dropped silently.
 */
#include "platform/input_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/machine.h"

namespace sevantik {

InputRecorder::InputRecorder(const std::string& path, bool append, const ScriptSettings& settings,
                             std::uint64_t startMs)
    : path_(path), last_(startMs) {
    // A recording grows while the game runs, so that a crash keeps what came
    // before it; it is written in place, but only ever to a regular file.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0644);
    if (fd_ < 0) throw FatalError("cannot write the recording " + path + ": " + std::strerror(errno));
    struct stat info {};
    // Asks the open descriptor, not the path, so the answer concerns the very file opened. A
    // constructor that throws gets no destructor call, hence the close here.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw FatalError("cannot write the recording " + path + ": not a regular file");
    }
    if (append) return;
    write("# Sevantik: the input of one game; sevantik --headless --input FILE plays it again");
    if (settings.seed) write("seed " + std::to_string(*settings.seed));
    if (settings.noMouse) write("no-mouse");
}

InputRecorder::~InputRecorder() {
    if (fd_ >= 0) ::close(fd_);
}

void InputRecorder::write(const std::string& line) {
    if (fd_ < 0) return;
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        // May take only part of the line; the loop goes on from there.
        const ssize_t wrote = ::write(fd_, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            std::fprintf(stderr, "sevantik: the recording %s stops here: %s\n", path_.c_str(),
                         wrote < 0 ? std::strerror(errno) : "nothing written");
            ::close(fd_);
            fd_ = -1;
            return;
        }
        done += static_cast<std::size_t>(wrote);
    }
}

void InputRecorder::note(std::uint64_t ms, const ScriptEvent& event) {
    // With last_ at 1000, events at 1250 and 1250 give "wait 250" and then both events. An earlier
    // ms writes no wait, and last_ never moves back.
    if (ms > last_) write("wait " + std::to_string(ms - last_));
    last_ = std::max(last_, ms);
    write(scriptLine(event));
}

}  // namespace sevantik
