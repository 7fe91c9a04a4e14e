// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/room_seat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sevantik {
namespace {

// Plays the room's side of the conversation by hand: messages go in through heard(), and what the
// seat says is collected in a list. A welcome tells the seat how many bytes of the recording to
// wait for, and text messages then deliver them by offset. Once they are there, start() hands out
// that beginning and take() the later waits one at a time. When the bytes can no longer be
// followed, restart() drops them and the room is played again from offset 0.
const std::string kRoom = "abcdefghijklmnop";
const std::string kToken = "0123456789abcdef0123456789abcdef";
// A recording up to a seat's welcome, and two waits that come after it.
const std::string kBefore = "recording 2\nseed 5\nstart 0 0\nkey x\nstep 10\n";
const std::string kAfter = "mouse 3 4\npress left\nstep 20\nstep 5\n";

// Gives seat 2 its token and the number of recording bytes that must arrive before the game can
// start.
std::string welcome(std::uint64_t size, const std::string& token = kToken) {
    return "welcome " + kRoom + " 2 " + token + " " + std::to_string(size);
}
// The offset counts bytes from the start of the whole recording, not from the welcome.
std::string text(std::uint64_t offset, const std::string& piece) {
    return "text " + std::to_string(offset) + "\n" + piece;
}

struct Seat {
    std::vector<std::string> said;
    // The callback holds this object's address and fills the list above, which is declared first
    // so that it exists before the seat and outlives it.
    RoomSeat seat{kRoom, "", "0.1", [this](const std::string& message) { said.push_back(message); }};
};

TEST(RoomSeat, GreetsAsANewSeatThenGoesOnFromWhatCameAndFromTheStartAfterARestart) {
    Seat s;
    EXPECT_EQ(s.seat.greeting(),
              (std::vector<std::string>{"hello 0.1 " + std::to_string(kRecordingVersion), "join " + kRoom}));
    s.seat.heard(welcome(kBefore.size()));
    s.seat.heard(text(0, kBefore.substr(0, 7)));
    // The last number is how many bytes the seat already holds, so the room can send on from
    // there; after a restart it is 0 while the token stays.
    EXPECT_EQ(s.seat.greeting().back(), "join " + kRoom + " " + kToken + " 7");
    s.seat.restart();
    EXPECT_EQ(s.seat.greeting().back(), "join " + kRoom + " " + kToken + " 0");

    // A token kept from before takes the seat back; anything else is no token.
    const RoomSeat kept(kRoom, kToken, "0.1", [](const std::string&) {});
    EXPECT_EQ(kept.greeting().back(), "join " + kRoom + " " + kToken + " 0");
    const RoomSeat spoilt(kRoom, "not a token", "0.1", [](const std::string&) {});
    EXPECT_EQ(spoilt.greeting().back(), "join " + kRoom);
}

TEST(RoomSeat, StartsOnceTheRecordingUpToTheWelcomeCameAndHandsOutEachWaitAfterIt) {
    Seat s;
    s.seat.heard(welcome(kBefore.size()));
    EXPECT_FALSE(s.seat.ready());
    s.seat.heard(text(0, kBefore.substr(0, 20)));
    EXPECT_FALSE(s.seat.ready());
    // A reconnection sends again what came: only the rest is new.
    s.seat.heard(text(10, kBefore.substr(10)));
    ASSERT_TRUE(s.seat.ready());
    EXPECT_EQ(s.seat.status().seat, 2);
    EXPECT_TRUE(s.seat.status().connected);
    EXPECT_EQ(s.seat.start(), kBefore);
    EXPECT_FALSE(s.seat.take());

    s.seat.heard(text(kBefore.size(), kAfter.substr(0, 15)));  // a wait and a half
    // The cut at 15 bytes falls right after the word press, so the two pieces have to be joined
    // before that line can be read.
    s.seat.heard(text(kBefore.size() + 15, kAfter.substr(15)));
    EXPECT_TRUE(s.seat.behind());
    const std::optional<RoomStep> first = s.seat.take();
    ASSERT_TRUE(first);
    // A step line closes a wait: the mouse and press lines before it are its events, and its 20 is
    // the time that passes.
    ASSERT_EQ(first->events.size(), 2u);
    EXPECT_EQ(first->events[0].kind, ScriptEvent::Kind::Move);
    EXPECT_EQ(first->ms, 20u);
    EXPECT_TRUE(s.seat.behind());
    const std::optional<RoomStep> second = s.seat.take();
    ASSERT_TRUE(second);
    // The second step line follows the first directly, so its wait has time but no input.
    EXPECT_TRUE(second->events.empty());
    EXPECT_EQ(second->ms, 5u);
    EXPECT_FALSE(s.seat.behind());
    EXPECT_FALSE(s.seat.take());

    s.seat.dropped();
    EXPECT_FALSE(s.seat.status().connected);
}

TEST(RoomSeat, PlaysTheRoomAgainAfterAGapAReplayOrAnUnreadableLine) {
    // The three cases are a piece starting one byte past what is held, the room's own request, and
    // a complete line that the reader does not know.
    for (const std::string& message :
         {text(kBefore.size() + 1, "step 1\n"), std::string("replay"), text(kBefore.size(), "no such line\n")}) {
        Seat s;
        s.seat.heard(welcome(kBefore.size()));
        s.seat.heard(text(0, kBefore));
        s.seat.start();
        s.seat.heard(message);
        EXPECT_TRUE(s.seat.replayWanted()) << message;
        EXPECT_THROW(s.seat.take(), ReplayRoom) << message;
        s.seat.restart();
        EXPECT_FALSE(s.seat.replayWanted());
        EXPECT_FALSE(s.seat.ready());
        // With the request cleared, take() is back to returning nothing instead of throwing.
        EXPECT_FALSE(s.seat.take());
    }
}

TEST(RoomSeat, KeepsTheSeatsAndTheRefusal) {
    Seat s;
    s.seat.heard(welcome(0));
    // The first number is the seat whose move it is; each further line gives a seat's number, its
    // state and, if there is one, the player's name in UTF-8.
    s.seat.heard("seats 1\n1 here J\xc3\xb6rg\n2 away\n3 free\n4 free");
    EXPECT_EQ(s.seat.status().mover, 1);
    ASSERT_EQ(s.seat.status().seats.size(), 4u);
    EXPECT_EQ(s.seat.status().seats[0].name, "J\xc3\xb6rg");
    EXPECT_EQ(s.seat.status().seats[1].state, SeatState::Away);
    EXPECT_TRUE(s.seat.status().refused.empty());

    // The reason after the word refused is kept as it came, while a message of unknown kind is
    // itself recorded as a refusal beginning with bad.
    for (const auto& [message, refused] : std::vector<std::pair<std::string, std::string>>{
             {"refused version 0.2", "version 0.2"}, {"refused full", "full"}, {"what is this", "bad "}}) {
        Seat r;
        r.seat.heard(message);
        EXPECT_TRUE(r.seat.status().refused.starts_with(refused)) << message << ": " << r.seat.status().refused;
    }
}

TEST(RoomSeat, SaysTheSeatsInputAndEachTurnsDigest) {
    Seat s;
    ScriptEvent key;
    key.kind = ScriptEvent::Kind::Key;
    key.key = "x";
    s.seat.send(key);
    s.seat.turnBegins("a snapshot", 42);
    ASSERT_EQ(s.said.size(), 2u);
    EXPECT_EQ(s.said[0], "input key x");
    EXPECT_TRUE(s.said[1].starts_with("digest 42 ")) << s.said[1];
    // The snapshot itself is not sent: 16 characters follow the turn's number, however long the
    // snapshot is.
    EXPECT_EQ(s.said[1].size(), std::string("digest 42 ").size() + 16);
}

}  // namespace
}  // namespace sevantik
