// SPDX-License-Identifier: GPL-3.0-or-later
// The words a seat and a room's server say to each other, one message a
// WebSocket text frame, the first word naming it. Every message is read by
// bounded code here, on both sides, before anything acts on it.
//
//   seat to server                 server to seat
//   hello VERSION RECORDING        welcome ROOM SEAT TOKEN SIZE
//   create LANGUAGE ROOM           text OFFSET\n<the recording from OFFSET>
//   join ROOM [TOKEN OFFSET]       seats MOVER\n<SEAT STATE NAME>... 
//   input <a script line>          refused <why, for the player>
//   digest WAITS DIGEST            replay
//   computer SEAT STRENGTH
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script.h"

namespace sevantik {

/// A seat's message is short: the longest is a typed line of input.
constexpr std::size_t kSeatMessageMostBytes = 1024;
/// A server's message carries at most this much of the recording.
constexpr std::size_t kRoomTextMostBytes = std::size_t{1} << 20;
/// Seats of a room: one for each shipowner a human can play.
constexpr int kRoomSeats = 4;
/// A room's code: 16 letters of the base-32 alphabet, 80 random bits.
constexpr std::size_t kRoomCodeLength = 16;
/// A seat's token: 32 hexadecimal digits, 128 random bits.
constexpr std::size_t kSeatTokenLength = 32;

bool isRoomCode(std::string_view text);
bool isSeatToken(std::string_view text);
/// A new room code or seat token, from the system's random source.
std::string newRoomCode();
std::string newSeatToken();

/// A turn's digest: the same game gives the same snapshot, on every machine.
std::uint64_t snapshotDigest(std::string_view snapshot);

struct SeatMessage {
    enum class Kind { Hello, Create, Join, Input, Digest, Computer };
    Kind kind = Kind::Hello;
    std::string version;         ///< Hello: the program's
    int recordingVersion = 0;    ///< Hello
    std::string language;        ///< Create: the room's
    /// Join; Create: the new room's code, drawn by the seat, so that a load
    /// balancer that shards rooms by their code in the address can send the
    /// room's every seat to the server that holds it.
    std::string room;
    std::string token;           ///< Join: the seat taken back; empty for a new one
    std::uint64_t offset = 0;    ///< Join: how much of the recording the seat has
    std::vector<ScriptEvent> input;  ///< Input: keys, pointer moves, presses, releases, clicks
    std::uint64_t waits = 0;     ///< Digest: the wait the turn began at
    std::uint64_t digest = 0;    ///< Digest
    int seat = 0;                ///< Computer: the seat handed over
    int strength = 0;            ///< Computer: 1 to 4; 0 gives it back to its player
};

/// Reads a seat's message; none, with `why` (UTF-8), for one that is too
/// long, unknown or malformed.
std::optional<SeatMessage> readSeatMessage(std::string_view text, std::string& why);
std::string seatMessageText(const SeatMessage& message);

/// How a seat stands.
enum class SeatState { Free, Here, Away, Computer };

struct SeatInfo {
    int seat = 0;
    SeatState state = SeatState::Free;
    std::string name;  ///< UTF-8, the shipowner's name once typed
};

struct RoomMessage {
    enum class Kind { Welcome, Text, Seats, Refused, Replay };
    Kind kind = Kind::Welcome;
    std::string room;            ///< Welcome
    int seat = 0;                ///< Welcome: the seat taken
    std::string token;           ///< Welcome: what takes it back
    /// Text: where in the recording the text stands; Welcome: how long the
    /// recording was when the seat was taken, which the texts after it bring.
    std::uint64_t offset = 0;
    std::string text;            ///< Text: the recording; Refused: why (UTF-8)
    /// Seats: the seat that has the move; 0 none (the computer plays), -1
    /// every bidder of an auction.
    int mover = 0;
    std::vector<SeatInfo> seats;
};

std::optional<RoomMessage> readRoomMessage(std::string_view text, std::string& why);
std::string roomMessageText(const RoomMessage& message);

}  // namespace sevantik
