// SPDX-License-Identifier: GPL-3.0-or-later
// One room: one game, played by the game's own code on a thread of its own,
// on a machine whose input comes from the seats. Its recording, ROOM.txt in
// the server's folder, is the room's truth: every seat plays it as it
// grows, and a server started again goes on from it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/room_protocol.h"
#include "platform/script.h"

namespace sevantik {

class RecordingFile;

/// What the server keeps of a seat's token: its SHA-256, in hexadecimal.
std::string seatTokenHash(const std::string& token);
class RoomMachine;
class SeatRules;

class Room {
public:
    /// What the server hears of a room, on the room's thread.
    struct Listener {
        /// The recording grew by `text`, which stands at `offset`, and is in the file.
        std::function<void(std::uint64_t offset, const std::string& text)> written;
        /// The move went to another seat, or a shipowner's name came.
        std::function<void()> changed;
    };

    /// A new room in `folder`, played in `language`. Throws FatalError when
    /// its recording cannot be made.
    static std::unique_ptr<Room> create(const std::filesystem::path& folder, const std::string& code,
                                        const std::string& language, Listener listener);
    /// A room of the folder's, going on from its recording. Throws FatalError
    /// (with the reason) for a recording that cannot be played on.
    static std::unique_ptr<Room> resume(const std::filesystem::path& folder, const std::string& code,
                                        Listener listener);
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    const std::string& code() const { return code_; }
    std::filesystem::path recordingPath() const;

    // Any thread may call what follows.
    /// The next free seat, with the token that takes it back; none when all are taken.
    std::optional<std::pair<int, std::string>> takeSeat();
    /// Whether a seat has been taken (its player may be away).
    bool seatTaken(int seat) const;
    /// The seat `token` holds; 0 for none.
    int seatOf(const std::string& token) const;
    /// A seat's input for the game; false when the room holds too much already.
    bool offer(int seat, const ScriptEvent& event);
    /// The room's game stopped on an error (a picture it could not read, a full disk): no seat plays it.
    bool broken() const { return broken_; }
    /// How much of the recording the seats have been told of.
    std::uint64_t told() const { return told_; }
    /// The recording from `offset` to what the seats have been told of; none when it cannot be read.
    std::optional<std::string> textFrom(std::uint64_t offset) const;
    /// Whether a seat's digest of the turn that began at wait `waits` differs
    /// from the room's; none when the room knows no digest of that turn.
    std::optional<bool> differs(std::uint64_t waits, std::uint64_t digest) const;
    /// The seat that has the move (kEveryBidder in an auction), and the shipowners' names (UTF-8).
    struct Status {
        int mover = 1;
        std::array<std::string, kRoomSeats + 1> names;
        /// Once the game has begun: how many shipowners humans play (seats 1 to that).
        int humans = 0;
        /// The strength of the computer shipowner standing in for each seat's away player; 0 for none.
        std::array<int, kRoomSeats + 1> standIns{};
        bool operator==(const Status&) const = default;
    };
    Status status() const;
    /// A computer shipowner of `strength` plays the shipowner of `seat` from
    /// its next turn on, while its player is away; 0 gives it back. It goes
    /// into the recording as the room's own input, at the game's next wait.
    void handOver(int seat, int strength);

private:
    class Sink;
    Room(std::filesystem::path folder, std::string code, Listener listener);
    void start(std::optional<ScriptReader> resumed);
    void run(std::optional<ScriptReader> resumed);
    void waitBegins();
    void saveSeats();
    void loadSeats();

    const std::filesystem::path folder_;
    const std::string code_;
    Listener listener_;
    ScriptSettings settings_;
    std::unique_ptr<RecordingFile> file_;
    std::unique_ptr<Sink> sink_;
    std::unique_ptr<RoomMachine> machine_;
    std::unique_ptr<SeatRules> rules_;
    std::atomic<std::uint64_t> told_{0};
    std::atomic<bool> broken_{false};

    mutable std::mutex mutex_;
    std::array<std::string, kRoomSeats + 1> tokenHashes_;  // [1..4]; empty: free
    Status status_;
    std::deque<std::pair<std::uint64_t, std::uint64_t>> digests_;  // wait, digest
    std::thread thread_;
};

}  // namespace sevantik
