// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/room_seat.h"

#include <utility>

#include "platform/script.h"

namespace sevantik {

// Keeps what a seat knows of its room and turns messages into that state and back. heard() sorts
// each server message into status_, the feed or the replay_ flag, while send() and turnBegins()
// word the seat's own messages and pass them to say_. take() draws waits from the feed until
// replay_ is set; then the room must be started over with restart(). Nothing here locks, so
// callers on several threads must guard the object themselves.
RoomSeat::RoomSeat(std::string room, std::string token, std::string version, Say say)
    : version_(std::move(version)), say_(std::move(say)) {
    status_.room = std::move(room);
    if (isSeatToken(token)) status_.token = std::move(token);
}

std::string RoomSeat::hello(const std::string& version) {
    SeatMessage message;
    message.kind = SeatMessage::Kind::Hello;
    message.version = version;
    message.recordingVersion = kRecordingVersion;
    return seatMessageText(message);
}

std::vector<std::string> RoomSeat::greeting() const {
    // A room is created only while there is no token. The first Welcome stores one, so a later
    // greeting joins the same seat again and asks for the recording from the bytes already
    // received: after 500 bytes, from offset 500.
    if (!opens_.empty() && status_.token.empty()) {
        SeatMessage create;
        create.kind = SeatMessage::Kind::Create;
        create.language = opens_;
        create.room = status_.room;
        return {hello(version_), seatMessageText(create)};
    }
    SeatMessage join;
    join.kind = SeatMessage::Kind::Join;
    join.room = status_.room;
    join.token = status_.token;
    join.offset = feed_.received();
    return {hello(version_), seatMessageText(join)};
}

void RoomSeat::heard(std::string_view text) {
    std::string why;
    const std::optional<RoomMessage> message = readRoomMessage(text, why);
    if (!message) {
        // A server that says what no server says is none to play with.
        status_.refused = "bad " + why;
        return;
    }
    switch (message->kind) {
    case RoomMessage::Kind::Welcome:
        status_.connected = true;
        status_.seat = message->seat;
        status_.room = message->room;
        status_.token = message->token;
        // Only the first Welcome sets the mark; one after a reconnection tells a later length and
        // would move it.
        if (!welcomed_) startAt_ = message->offset;
        welcomed_ = true;
        break;
    case RoomMessage::Kind::Text:
        // A piece that leaves a gap or cannot be read: the room is played again from its start.
        switch (feed_.add(message->offset, message->text)) {
        case RoomFeed::Added::Gap:
        case RoomFeed::Added::Bad:
            replay_ = true;
            break;
        case RoomFeed::Added::Taken:
        case RoomFeed::Added::Again:
            break;
        }
        break;
    case RoomMessage::Kind::Seats:
        status_.mover = message->mover;
        status_.seats = message->seats;
        break;
    case RoomMessage::Kind::Refused:
        status_.refused = message->text.empty() ? "refused" : message->text;
        break;
    case RoomMessage::Kind::Replay:
        replay_ = true;
        break;
    }
}

void RoomSeat::dropped() { status_.connected = false; }

void RoomSeat::restart() {
    // status_ keeps its room and token, so the next greeting takes the same seat back, now from
    // offset 0.
    feed_ = RoomFeed{};
    welcomed_ = false;
    replay_ = false;
    startAt_ = 0;
}

std::optional<RoomStep> RoomSeat::take() {
    // Tested before the feed, so waits still queued are not played; each call throws until
    // restart() clears the flag.
    if (replay_) throw ReplayRoom{};
    return feed_.take();
}

void RoomSeat::send(const ScriptEvent& event) {
    SeatMessage message;
    message.kind = SeatMessage::Kind::Input;
    message.input.push_back(event);
    say_(seatMessageText(message));
}

void RoomSeat::turnBegins(const std::string& snapshot, std::uint64_t waits) {
    SeatMessage message;
    message.kind = SeatMessage::Kind::Digest;
    message.digest = snapshotDigest(snapshot);
    message.waits = waits;
    say_(seatMessageText(message));
}

}  // namespace sevantik
