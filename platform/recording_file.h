// SPDX-License-Identifier: GPL-3.0-or-later
// A recording of a game in a file: written line by line while the game
// runs, every wait's lines whole or not at all, locked against a second
// program, forced to the disk at each turn and at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/script.h"

namespace sevantik {

/// The header of a new recording: its format, how it was played, the clock it starts at.
std::string recordingHeader(const ScriptSettings& settings, std::uint64_t startMs, std::uint32_t dayMs);
/// The lines of one wait: its input, then its step.
std::string recordingStep(const std::vector<ScriptEvent>& events, std::uint64_t advanceMs);
/// The line of a snapshot: its length first, so that a cut shows.
std::string recordingSnapshot(const std::string& text);
/// What a program writes first into a recording of version `lastVersion`
/// that it goes on with: "version N" when that is older than its own.
std::string recordingGoesOn(int lastVersion);

/// A file that cannot be recorded into, and why in a few words (UTF-8),
/// for a message that names the file its own way.
class RecordingRefused : public FatalError {
public:
    RecordingRefused(const std::string& path, const std::string& reason, int error = 0);
    const std::string& reason() const { return reason_; }
    /// The system's error number, where a call refused it; 0 otherwise.
    int error() const { return error_; }

private:
    std::string reason_;
    int error_ = 0;
};

/// Another program records into the file.
class RecordingInUse : public RecordingRefused {
public:
    using RecordingRefused::RecordingRefused;
};

class RecordingFile : public RecordingSink {
public:
    enum class Mode {
        New,       ///< a file that does not exist yet
        Continue,  ///< an existing recording, to be played and then appended to
    };
    /// Opens and locks `path`, never through a symbolic link. Refuses
    /// (FatalError, with the reason) a New file that exists, anything that
    /// is not a regular file of the player's (a FIFO is never opened, so
    /// nothing blocks), a file another program records into, and a Continue
    /// file larger than a script may be. Continue writes nothing until
    /// keepUpTo(), when the text is known to be a recording; a file that may
    /// not be written is read all the same, and stays as it is (readOnly()).
    RecordingFile(const std::string& path, Mode mode);
    ~RecordingFile() override;
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    const std::string& path() const { return path_; }
    /// Continue: the text as it was found.
    std::string takeText() { return std::move(text_); }
    /// Continue, once the text is known to be a recording: the file ends
    /// after its first `bytes` (a damaged tail is cut off) and with a line end.
    /// False when it cannot be shortened or its line ended: the recording has stopped.
    bool keepUpTo(std::size_t bytes);
    /// Why the file is not written to (a read-only file or disk), for the
    /// player in code page 437; empty when it is.
    const std::string& readOnly() const { return readOnly_; }
    /// New: writes the header; a file that cannot take it is removed again,
    /// since nothing of a game is in it, and the player is told (onStop).
    void begin(const ScriptSettings& settings, std::uint64_t startMs, std::uint32_t dayMs);
    void step(const std::vector<ScriptEvent>& events, std::uint64_t advanceMs) override;
    void snapshot(const std::string& text) override;
    /// Continue: the recording's last lines are of this version (ScriptSettings::lastVersion).
    void goesOnFrom(int lastVersion) { before_ = recordingGoesOn(lastVersion); }
    /// Forces what was written to the disk.
    void checkpoint() override;
    /// Told once, with a text for the player in code page 437, when the
    /// recording stops because it cannot be written; the game goes on.
    void onStop(std::function<void(const std::string&)> tell) { tell_ = std::move(tell); }
    bool stopped() const { return fd_ < 0; }
    /// How long the file is, up to its last whole line.
    std::uint64_t size() const { return size_; }
    /// Heard after each write that got out whole: where it stands in the file, and what it is.
    void onWritten(std::function<void(std::uint64_t, const std::string&)> hear) { written_ = std::move(hear); }

private:
    bool write(const std::string& text);
    void stop(const std::string& reason);

    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;  // the file ends here, after the last whole line
    std::string text_;
    std::string readOnly_;
    bool created_ = false;
    std::string before_;  // written before the next lines
    std::function<void(const std::string&)> tell_;
    std::function<void(std::uint64_t, const std::string&)> written_;
};

}  // namespace sevantik
