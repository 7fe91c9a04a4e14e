// SPDX-License-Identifier: GPL-3.0-or-later
// A seat's connection to a room on a server, on a thread of its own: the
// room's recording comes in and is handed to the machine wait by wait, the
// seat's input goes out, and a dropped connection is made again by itself,
// with backoff, going on from what had come.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/room_link.h"
#include "platform/room_protocol.h"
#include "platform/room_seat.h"

namespace sevantik {

/// Where a room is: a server's page address with ?room=ROOM, or without a
/// room for a server to open one on.
struct RoomAddress {
    std::string host;
    std::string port;
    bool tls = false;  ///< https:// or wss://: a proxy in front of the server speaks TLS
    std::string room;  ///< empty: a new room
};
/// Reads http://HOST[:PORT]/[?room=ROOM] (or https://, ws://, wss://); none, with `why`, for anything else.
std::optional<RoomAddress> readRoomAddress(std::string_view url, std::string& why);
/// The page's address of a room, which a player opens in a browser or gives --join.
std::string roomPageAddress(const RoomAddress& address);

class RoomClient : public RoomLink {
public:
    struct Options {
        RoomAddress address;
        std::string language;  ///< of a new room
        std::string version;   ///< the program's
        std::string token;     ///< a seat taken before; empty for a new one
        /// Called on the client's thread whenever something came that the game may look at.
        std::function<void()> wake;
    };
    /// What the window shows of the room beside the picture.
    using Status = RoomSeat::Status;

    explicit RoomClient(Options options);
    ~RoomClient() override;
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    /// Waits until the seat is taken and the room's recording up to then has
    /// come: the text to go on from. None when the server refused (status().refused) or time ran out.
    std::optional<std::string> waitForStart(std::chrono::milliseconds most);
    Status status();
    /// Plays the room from its start again: the connection is made afresh.
    void restart();
    /// The host's word: a computer shipowner of `strength` plays for the away player of `seat`; 0 gives it back.
    void handOver(int seat, int strength);

    std::optional<RoomStep> take() override;
    bool behind() override;
    void send(const ScriptEvent& event) override;
    void turnBegins(const std::string& snapshot, std::uint64_t waits) override;

private:
    class Connection;
    // On the client's thread.
    std::vector<std::string> greeting();
    void heard(const std::string& text);
    void disconnected();
    bool gaveUp();
    std::string roomCode();

    Options options_;
    std::mutex mutex_;
    std::condition_variable changed_;
    RoomSeat seat_;  // what the server said, under mutex_
    std::unique_ptr<Connection> connection_;
    std::thread thread_;
};

}  // namespace sevantik
