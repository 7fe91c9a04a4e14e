// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/recording_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "texts/catalog.h"

namespace sevantik {

std::string recordingHeader(const ScriptSettings& settings, std::uint64_t startMs, std::uint32_t dayMs) {
    std::string text = "# Sevantik: one game, wait by wait; sevantik --resume FILE goes on with it\n";
    text += "recording " + std::to_string(kRecordingVersion) + "\n";
    if (settings.seed) text += "seed " + std::to_string(*settings.seed) + "\n";
    if (settings.noMouse) text += "no-mouse\n";
    // A game without the line was played in German, as every game before there were others.
    if (!settings.language.empty() && settings.language != kGerman)
        text.append("language ").append(settings.language).append("\n");
    text += "start " + std::to_string(startMs) + " " + std::to_string(dayMs) + "\n";
    return text;
}

std::string recordingStep(const std::vector<ScriptEvent>& events, std::uint64_t advanceMs) {
    std::string text;
    for (const ScriptEvent& event : events) text += scriptLine(event) + "\n";
    // A machine suspended for longer than anything a step may say wakes as if after the longest.
    ScriptEvent step;
    step.kind = ScriptEvent::Kind::Step;
    step.ms = std::min(advanceMs, kStepMostMs);
    return text + scriptLine(step) + "\n";
}

std::string recordingSnapshot(const std::string& text) {
    return "snapshot " + std::to_string(text.size()) + " " + text + "\n";
}

std::string recordingGoesOn(int lastVersion) {
    return lastVersion < kRecordingVersion ? "version " + std::to_string(kRecordingVersion) + "\n" : std::string{};
}

RecordingRefused::RecordingRefused(const std::string& path, const std::string& reason, int error)
    : FatalError(trTerminal("cannot record into %s: %s", {path, reason})), reason_(reason), error_(error) {}

namespace {

[[noreturn]] void refuse(const std::string& path, const std::string& why) { throw RecordingRefused(path, why); }
[[noreturn]] void refuseFor(const std::string& path, int error);

std::string errorText(int error) {
    // A kept file is never opened through a link, and the system's words for that mislead.
    if (error == ELOOP) return trTerminal("it is a symbolic link");
    return std::strerror(error);
}

/// Why an existing file is no place for a new recording, suggesting only what works.
[[noreturn]] void refuseExisting(const std::string& path, const struct stat& info) {
    if (S_ISLNK(info.st_mode)) refuse(path, trTerminal("it exists; it is a symbolic link"));
    if (!S_ISREG(info.st_mode)) refuse(path, trTerminal("not a regular file"));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    bool inUse = false;
    bool recording = false;
    if (fd >= 0) {
        inUse = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (!inUse) {
            try {
                std::string text = readScriptText(fd, path);
                if (const auto tail = damagedTail(text)) text.resize(tail->wholeBytes);
                recording = ScriptReader(std::move(text)).settings().recording;
            } catch (const FatalError&) {
            }
        }
        ::close(fd);
    }
    if (inUse) refuse(path, trTerminal("it exists, and another Sevantik is recording into it"));
    if (recording) refuse(path, trTerminal("it exists; sevantik --resume %s goes on with the game in it", {path}));
    refuse(path, trTerminal("it exists"));
}

void refuseFor(const std::string& path, int error) { throw RecordingRefused(path, errorText(error), error); }

}  // namespace

RecordingFile::RecordingFile(const std::string& path, Mode mode) : path_(path) {
    struct stat info {};
    if (mode == Mode::New) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0644);
        if (fd_ < 0 && errno == EEXIST && ::lstat(path.c_str(), &info) == 0) refuseExisting(path, info);
        if (fd_ < 0) refuseFor(path, errno);
        created_ = true;
    } else {
        // Opened without waiting, so that a FIFO cannot hold the program up
        // before it is found to be one; never through a link, which could
        // name any file of the player's.
        constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
        fd_ = ::open(path.c_str(), O_RDWR | O_APPEND | kFlags);
        if (fd_ < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
            // A game that cannot be written to can still be played on.
            // TRANSLATORS: any width; why the game is not recorded, in a notice wrapped into lines of 34
            readOnly_ = errno == EROFS ? tr("der Datenträger ist schreibgeschützt.")
                                       // TRANSLATORS: any width; why the game is not recorded, in a notice wrapped into lines of 34
                                       : tr("die Datei ist schreibgeschützt.");
            fd_ = ::open(path.c_str(), O_RDONLY | kFlags);
        }
        if (fd_ < 0) refuseFor(path, errno);
        const auto fail = [&](const std::string& why) {
            ::close(fd_);
            fd_ = -1;
            refuse(path, why);
        };
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) fail(trTerminal("not a regular file"));
        if (info.st_uid != ::geteuid()) fail(trTerminal("it belongs to another user"));
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK) throw RecordingInUse(path, trTerminal("another Sevantik is recording into it"));
        refuseFor(path, error);
    }
    if (mode == Mode::New) {
        // The new name itself must survive a power cut, not only what is written to it.
        const std::string folder = std::filesystem::path(path).parent_path().string();
        const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return;
    }
    try {
        text_ = readScriptText(fd_, path);
    } catch (...) {
        ::close(fd_);
        fd_ = -1;
        throw;
    }
    size_ = text_.size();
    if (!readOnly_.empty()) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool RecordingFile::keepUpTo(std::size_t bytes) {
    if (fd_ < 0) return true;
    if (bytes < size_) {
        // Only the damaged tail goes; what stays is the whole waits before it.
        if (::ftruncate(fd_, static_cast<off_t>(bytes)) != 0) {
            // TRANSLATORS: any width; why the game is no longer recorded, in a notice wrapped into lines of 34
            stop(tr("sie lässt sich nicht kürzen."));
            return false;
        }
        size_ = bytes;
    }
    // A line without its end would take the first new line onto it.
    if (size_ > 0) {
        char last = 0;
        if (::pread(fd_, &last, 1, static_cast<off_t>(size_ - 1)) == 1 && last != '\n') write("\n");
    }
    return !stopped();
}

RecordingFile::~RecordingFile() {
    if (fd_ < 0) return;
    ::fsync(fd_);
    ::close(fd_);
}

void RecordingFile::begin(const ScriptSettings& settings, std::uint64_t startMs, std::uint32_t dayMs) {
    // A file without its header is no recording: left behind, a later start could not tell it from a damaged game.
    if (!write(recordingHeader(settings, startMs, dayMs)) && created_) ::unlink(path_.c_str());
}

void RecordingFile::step(const std::vector<ScriptEvent>& events, std::uint64_t advanceMs) {
    write(std::exchange(before_, {}) + recordingStep(events, advanceMs));
}

void RecordingFile::snapshot(const std::string& text) {
    // One write, like a wait's lines: a cut can only damage the last of them.
    write(std::exchange(before_, {}) + recordingSnapshot(text));
}

void RecordingFile::checkpoint() {
    // TRANSLATORS: any width; why the game is no longer recorded, in a notice wrapped into lines of 34
    if (fd_ >= 0 && ::fsync(fd_) != 0 && errno != EINVAL) stop(tr("die Aufzeichnung lässt sich nicht sichern."));
}

bool RecordingFile::write(const std::string& text) {
    if (fd_ < 0) return false;
    // A file the reader would refuse is no recording; it ends before that.
    if (size_ + text.size() > kScriptMostBytes) {
        // TRANSLATORS: any width; why the game is no longer recorded, in a notice wrapped into lines of 34
        stop(tr("die Aufzeichnung ist voll (64 MiB)."));
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd_, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            const int error = wrote < 0 ? errno : ENOSPC;
            // What part of the lines got out is taken back: the file ends after its last whole line.
            if (done > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) {
                // Nothing more can be done; the reader refuses a cut word with its line.
            }
            // TRANSLATORS: any width; why the game is no longer recorded ("sie": the recording),
            // in a notice wrapped into lines of 34
            std::string why = tr("sie lässt sich nicht schreiben.");
            // TRANSLATORS: any width; why the game is no longer recorded, in a notice wrapped into lines of 34
            if (error == ENOSPC) why = tr("die Platte ist voll.");
            // TRANSLATORS: any width; why the game is no longer recorded (the file reached its size limit),
            // in a notice wrapped into lines of 34
            if (error == EFBIG) why = tr("die Datei darf nicht größer werden.");
            stop(why);
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    size_ += text.size();
    if (written_) written_(size_ - text.size(), text);
    return true;
}

void RecordingFile::stop(const std::string& reason) {
    ::fsync(fd_);
    ::close(fd_);
    fd_ = -1;
    // TRANSLATORS: any width; a notice in a framed window, wrapped at blanks into lines of 34; %s says why
    if (tell_) tell_(trf("Das Spiel wird nicht mehr\naufgezeichnet: %s", {reason}));
}

}  // namespace sevantik
