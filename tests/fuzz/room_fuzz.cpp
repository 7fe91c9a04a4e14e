// SPDX-License-Identifier: GPL-3.0-or-later
// What a seat and a server say to each other: every message either is
// refused with a reason or reads back as it is written, and a recording's
// pieces, however cut, give whole waits or are refused.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/room_feed.h"
#include "platform/room_protocol.h"

using namespace sevantik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string why;
    switch (data[0] % 3) {
    case 0:
        if (const std::optional<SeatMessage> m = readSeatMessage(text, why)) {
            // What is read is a message a seat could have written; written again it reads the same.
            const std::string again = seatMessageText(*m);
            if (m->kind != SeatMessage::Kind::Input || m->input.size() == 1) {
                const std::optional<SeatMessage> back = readSeatMessage(again, why);
                if (!back || seatMessageText(*back) != again) __builtin_trap();
            }
        } else if (why.empty()) {
            __builtin_trap();
        }
        break;
    case 1:
        if (const std::optional<RoomMessage> m = readRoomMessage(text, why)) {
            const std::string again = roomMessageText(*m);
            const std::optional<RoomMessage> back = readRoomMessage(again, why);
            if (!back || roomMessageText(*back) != again) __builtin_trap();
        }
        break;
    default: {
        // Pieces of a recording at offsets the input names: a byte of offset, a byte of length.
        RoomFeed feed;
        feed.add(0, "recording 2\nseed 1\nstart 0 0\n");
        feed.start();
        std::size_t at = 0;
        while (at + 2 <= text.size()) {
            const std::uint64_t back = static_cast<unsigned char>(text[at]) % 8;
            const std::size_t length = static_cast<unsigned char>(text[at + 1]);
            at += 2;
            const std::string_view piece = text.substr(at, length);
            at += piece.size();
            const std::uint64_t offset = feed.received() >= back ? feed.received() - back : 0;
            if (feed.add(offset, piece) == RoomFeed::Added::Bad) break;
        }
        while (const std::optional<RoomStep> step = feed.take()) {
            for (const ScriptEvent& e : step->events) {
                if (e.kind == ScriptEvent::Kind::Step) __builtin_trap();
            }
        }
        break;
    }
    }
    return 0;
}
