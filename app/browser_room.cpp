// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/browser_room.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "app/room_game.h"
#include "platform/browser_machine.h"
#include "platform/room_seat.h"
#include "texts/catalog.h"

#ifndef SEVANTIK_VERSION
#define SEVANTIK_VERSION "unknown"
#endif

// The page's side, in app/browser_room.js: the WebSocket is the page's.
extern "C" {
/// The token the page kept for this room, into `out` (ending in 0); "" for none.
void sevantik_room_kept_token(char* out, int size);
/// The page connects, and once connected asks for the greeting.
void sevantik_room_connect();
/// A message for the room; lost while the page is not connected, as the room did not take it.
void sevantik_room_send(const char* text);
/// The connection is dropped and made again at once, from the recording's start.
void sevantik_room_again();
}

namespace {

using namespace sevantik;

RoomSeat* theSeat = nullptr;
std::string inbox;

/// The room's code in the page's address: the value of its ?room=.
std::string roomOf(const std::string& address) {
    const std::size_t query = address.find('?');
    if (query == std::string::npos) return {};
    for (std::size_t at = query + 1; at < address.size();) {
        const std::size_t amp = std::min(address.find('&', at), address.size());
        const std::string pair = address.substr(at, amp - at);
        if (pair.starts_with("room=")) return pair.substr(5);
        at = amp + 1;
    }
    return {};
}

}  // namespace

namespace sevantik {

void playRoomInPage(const Options& options) {
    const std::string room = roomOf(options.join);
    if (!isRoomCode(room)) throw FatalError(trTerminal("%s nennt keinen Raum (?room=...)", {options.join}));
    char kept[kSeatTokenLength + 8] = {};
    sevantik_room_kept_token(kept, static_cast<int>(sizeof kept));
    RoomSeat seat(room, kept, SEVANTIK_VERSION, [](const std::string& text) { sevantik_room_send(text.c_str()); });
    theSeat = &seat;
    struct Leave {
        ~Leave() { theSeat = nullptr; }
    } leave;
    sevantik_room_connect();
    BrowserOptions browser;
    browser.mute = options.mute;
    for (;;) {
        // A fresh machine for every attempt: its waits count from the room's start, as the room's do.
        BrowserMachine machine(browser);
        while (!seat.ready() || seat.replayWanted()) {
            if (!seat.status().refused.empty()) return;
            if (seat.replayWanted()) {
                seat.restart();
                sevantik_room_again();
            }
            machine.sleepUntilWoken();
        }
        const std::string text = seat.start();
        try {
            playRoom(machine, seat, text, [&machine](bool mouse) { machine.setMouse(mouse); });
            return;
        } catch (const ReplayRoom&) {
            // Played otherwise than the room: from its start again, without the player doing anything.
            seat.restart();
            sevantik_room_again();
        }
    }
}

}  // namespace sevantik

// Called by the page's WebSocket (web/room_seat.js).
extern "C" {

/// Where the page writes a message of the server's, `bytes` long, before sevantik_room_heard.
EMSCRIPTEN_KEEPALIVE char* sevantik_room_inbox(int bytes) {
    inbox.assign(static_cast<std::size_t>(bytes > 0 ? bytes : 0) + 1, '\0');
    return inbox.data();
}

/// The server's message in the inbox, `bytes` long; the page wakes the game after it.
EMSCRIPTEN_KEEPALIVE void sevantik_room_heard(int bytes) {
    if (theSeat == nullptr || bytes < 0 || static_cast<std::size_t>(bytes) >= inbox.size()) return;
    theSeat->heard(std::string_view(inbox.data(), static_cast<std::size_t>(bytes)));
}

/// What a seat says first, with this program's versions, whether or not the page has a seat.
EMSCRIPTEN_KEEPALIVE const char* sevantik_room_hello() {
    static const std::string text = RoomSeat::hello(SEVANTIK_VERSION);
    return text.c_str();
}

/// What a new connection says first, one message a line.
EMSCRIPTEN_KEEPALIVE const char* sevantik_room_greeting() {
    static std::string text;
    text.clear();
    if (theSeat != nullptr) {
        for (const std::string& message : theSeat->greeting()) text += message + "\n";
    }
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void sevantik_room_dropped() {
    if (theSeat != nullptr) theSeat->dropped();
}

/// How the seat stands, as JSON, for the page's status line and its kept token.
EMSCRIPTEN_KEEPALIVE const char* sevantik_room_status() {
    static std::string text;
    nlohmann::json status = {{"version", SEVANTIK_VERSION}};
    if (theSeat != nullptr) {
        const RoomSeat::Status& s = theSeat->status();
        nlohmann::json seats = nlohmann::json::array();
        for (const SeatInfo& info : s.seats) {
            const bool away = info.state == SeatState::Away || info.state == SeatState::Free;
            seats.push_back({{"seat", info.seat}, {"name", info.name}, {"away", away}});
        }
        status.update(nlohmann::json{{"connected", s.connected},
                                     {"seat", s.seat},
                                     {"room", s.room},
                                     {"token", s.token},
                                     {"mover", s.mover},
                                     {"seats", seats},
                                     {"refused", s.refused}});
    }
    // A name is the server's bytes: what is no UTF-8 in it is shown replaced, not refused.
    text = status.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}
}
