// SPDX-License-Identifier: GPL-3.0-or-later
// Rooms on a server: the wire's messages read with bounds, the recording as
// a seat receives it, who has the move at each wait, and a room played by
// two seats in lock-step with the room's own recording.
#include <gtest/gtest.h>

// Beast's HTTP response parser, inlined here under the sanitizers, draws a
// false alarm from g++ 12 about an optional it sets before reading.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "fleet/ship_market.h"
#include "platform/room_feed.h"
#include "platform/room_protocol.h"
#include "app/snapshot.h"
#include "platform/atomic_file.h"
#include "platform/recording_file.h"
#include "test_seat.h"
#include "server/room.h"
#include "tests/window/auction_stage.h"
#include "server/seat_rules.h"
#include "server/server.h"
#include "test_console.h"

namespace sevantik {
namespace {

namespace fs = std::filesystem;
using testing::TestSeat;
using testing::replayedScreen;

// Each text goes through readSeatMessage and back through seatMessageText, so the samples must
// stand exactly as the writer puts them: one blank between words, no optional parts. The create
// and join samples cover both forms of entry, with and without a token and an offset.
TEST(RoomProtocol, SeatMessagesReadBackAsWritten) {
    const std::string room = "abcdefghijklmn23";
    const std::string token = "0123456789abcdef0123456789abcdef";
    for (const std::string& text : std::vector<std::string>{"hello 0.1 " + std::to_string(kRecordingVersion), "create de " + room, "join " + room, "join " + room + " " + token + " 1234",
          "input key Enter", "input mouse 319 199", "input press right", "input release left",
          "input click left 100 100", "digest 17 00ff00ff00ff00ff", "computer 2 3"}) {
        std::string why;
        const std::optional<SeatMessage> message = readSeatMessage(text, why);
        ASSERT_TRUE(message) << text << ": " << why;
        EXPECT_EQ(seatMessageText(*message), text);
    }
    std::string why;
    // Typed text stays out of the round trip above because it does not remain one event: "Ole" is
    // split into one input event for each character, three in all.
    const std::optional<SeatMessage> typed = readSeatMessage("input type Ole", why);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->input.size(), 3u);
}

TEST(RoomProtocol, SeatMessagesOfNoSeatAreRefused) {
    const std::string room = "abcdefghijklmn23";
    // Most samples miss a valid message by one detail, so that a refusal can be laid to one rule.
    // The room code cut by its first character has 15 instead of 16, the token of 'g' has the
    // right length but no hex digits, and x 320 is one past the 319 accepted in the test above.
    // The line break inside "input key Enter" would otherwise let one message carry two script
    // lines.
    for (const std::string& text : std::vector<std::string>{std::string(), std::string("hello"), std::string("hello 0.1"), "hello 0.1 " + std::to_string(kRecordingVersion) + " extra",
          std::string("hallo 0.1 2"), std::string("create de"), "create de " + room.substr(1),
          "create de ABCDEFGHIJKLMN23", "join " + room + " nottoken 0", "join " + room + " " + std::string(32, 'g') + " 0",
          "join " + room + " " + std::string(32, 'a') + " 99999999999", std::string("input"),
          std::string("input close"), std::string("input wait 100"), std::string("input step 5"),
          std::string("input seed 7"), std::string("input snapshot 2 {}"), std::string("input key Nothing"),
          std::string("input mouse 320 0"), std::string("input type \x7f"), "input key Enter\n" + std::string("key Enter"),
          std::string("input type ") + std::string(100, 'x'), std::string("digest 17 00ff"),
          std::string("digest x 00ff00ff00ff00ff"), std::string("computer 5 1"), "computer 1 " + std::to_string(kStrongestStandIn + 1),
          std::string(kSeatMessageMostBytes + 1, 'a')}) {
        std::string why;
        EXPECT_FALSE(readSeatMessage(text, why)) << text;
        // The reader must give a reason with each refusal, not just an empty result; the text is
        // left open here.
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST(RoomProtocol, RoomMessagesReadBackAsWritten) {
    RoomMessage seats;
    seats.kind = RoomMessage::Kind::Seats;
    // A negative mover has to survive the trip, since the wire carries it as a signed number next
    // to the seat numbers.
    seats.mover = -1;
    // The names test the line format: one holds a blank, so the name must be read to the end of
    // its line, and the free seat has none at all.
    seats.seats = {{1, SeatState::Here, "Ole"}, {2, SeatState::Away, "Jan Uwe"}, {3, SeatState::Free, ""}};
    RoomMessage text;
    text.kind = RoomMessage::Kind::Text;
    text.offset = 99;
    // The body has line breaks of its own, so the reader may split off only the first line, which
    // holds the kind and the offset, and must keep the rest byte for byte.
    text.text = "key Enter\nstep 5\n";
    for (const RoomMessage& message : {seats, text}) {
        std::string why;
        const std::optional<RoomMessage> read = readRoomMessage(roomMessageText(message), why);
        ASSERT_TRUE(read) << why;
        // The written forms are compared rather than the structs, so RoomMessage needs no equality
        // operator.
        EXPECT_EQ(roomMessageText(*read), roomMessageText(message));
    }
    // One bad field each: an offset that is no number, a mover of 5, a seat 9, the unknown state
    // "lost", another offset that is no number, and an unknown kind.
    for (const char* bad : {"welcome abc 1 x 0", "seats 5", "seats 1\n9 here", "seats 1\n1 lost", "text x\n", "nonsense"}) {
        std::string why;
        EXPECT_FALSE(readRoomMessage(bad, why)) << bad;
    }
}

TEST(RoomProtocol, CodesAndTokensAreFreshAndWellFormed) {
    const std::string a = newRoomCode(), b = newRoomCode();
    EXPECT_TRUE(isRoomCode(a));
    EXPECT_NE(a, b);
    EXPECT_TRUE(isSeatToken(newSeatToken()));
    EXPECT_NE(newSeatToken(), newSeatToken());
    // Digests are compared between two sides that each compute their own, so equal snapshots must
    // give equal digests; the next line checks that a single changed digit shows.
    EXPECT_EQ(snapshotDigest("{}"), snapshotDigest("{}"));
    EXPECT_NE(snapshotDigest("{\"a\":1}"), snapshotDigest("{\"a\":2}"));
}

TEST(RoomFeed, WaitsComeWholeHoweverThePiecesAreCut) {
    // This piece is 36 bytes long and becomes the feed's start. Its "step 5" belongs to that start
    // and is not handed out by take(), which is why the first wait taken below lasts 10 ms and not
    // 5.
    const std::string before = "recording 2\nseed 7\nstart 0 0\nstep 5\n";
    const std::string after = "key Enter\nmouse 3 4\nstep 10\nstep 0\nkey A";
    RoomFeed feed;
    EXPECT_EQ(feed.add(0, before), RoomFeed::Added::Taken);
    EXPECT_EQ(feed.start(), before);
    // Cut in the middle of a line; sent again from an earlier offset, as a reconnection does.
    EXPECT_EQ(feed.add(before.size(), after.substr(0, 14)), RoomFeed::Added::Taken);
    // Offsets count from the beginning of the recording. The first piece ended after "mous", 14
    // bytes into `after`; this one starts at byte 4, so its first 10 bytes are already known and
    // only bytes 14 to 33 are new. It stops just before the line break of "step 0".
    EXPECT_EQ(feed.add(before.size() + 4, after.substr(4, 30)), RoomFeed::Added::Taken);
    // These ten bytes lie wholly within what was received, so nothing is added and the answer is
    // Again, which is no error.
    EXPECT_EQ(feed.add(before.size(), after.substr(0, 10)), RoomFeed::Added::Again);
    // The feed holds 70 bytes here and the piece claims to start at 71. Taking it would lose a
    // byte unnoticed, so it is turned down and received() must stay at 70 for the next piece to
    // fit.
    EXPECT_EQ(feed.add(feed.received() + 1, "step 1\n"), RoomFeed::Added::Gap);
    EXPECT_EQ(feed.add(before.size() + 34, after.substr(34)), RoomFeed::Added::Taken);
    // A wait is complete once its step line has ended. The first gathers the key and the mouse
    // move before "step 10"; the second is "step 0", which has no events but still counts as a
    // wait.
    const std::optional<RoomStep> first = feed.take();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ms, 10u);
    ASSERT_EQ(first->events.size(), 2u);
    EXPECT_EQ(first->events[1].kind, ScriptEvent::Kind::Move);
    ASSERT_TRUE(feed.take());  // step 0
    EXPECT_FALSE(feed.take());  // the key's wait has not ended
    // The leading line break completes the pending "key A", so the line after it stands alone and
    // is found to be no line of a recording.
    EXPECT_EQ(feed.add(feed.received(), "\nbogus line\n"), RoomFeed::Added::Bad);
}

/// A game at a given point, for the seat rules to look at.
struct RulesFixture {
    // The order of the members matters: game is built from console and random, so both must exist
    // before it, and rules, which watches game, is destroyed before it.
    testing::TestConsole console;
    UniformRandom random{1};
    Game game{console.console, random};
    SeatRules rules{true};
    RulesFixture() { rules.watch(&game); }
};

TEST(SeatRules, TheHostAnswersTheStartUpAndEachSeatTypesItsOwnRow) {
    RulesFixture f;
    EXPECT_EQ(f.rules.mover(), 1);
    // During the start-up the mover follows entryRow, but only to a seat somebody holds;
    // setTaken(2, true) is what moves the turn from the host to seat 2.
    f.game.entryRow = 2;
    EXPECT_EQ(f.rules.mover(), 1) << "a row nobody has taken is the host's";
    f.rules.setTaken(2, true);
    EXPECT_EQ(f.rules.mover(), 2);
    ScriptEvent key;
    key.key = "a";
    // admit() gives back the event to play, or nothing when the seat does not have the move, so
    // its result reads as a yes or no here.
    EXPECT_FALSE(f.rules.admit(1, key));
    EXPECT_TRUE(f.rules.admit(2, key));
}

TEST(SeatRules, AShipownersSeatPlaysItsTurnsAndTheNextHumanGoesOnForTheComputer) {
    RulesFixture f;
    // Reporting this screen takes the rules past the start-up: from here on the mover comes from
    // the game's current player and no longer from entryRow.
    f.rules.reached(ScreenId::StartCycle);
    f.game.state.playerCount = 2;
    f.game.state.computerCount = 2;
    // Pairs of current player and the seat expected to move. With two humans and two computers,
    // players 1 and 2 move for themselves; after 3 and 4 the search for the next human runs past
    // the last player and comes round to seat 1.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 1}, {4, 1}};
    for (const auto& [current, seat] : cases) {
        f.game.state.currentPlayer = current;
        EXPECT_EQ(f.rules.mover(), seat) << "current player " << current;
    }
    // The limit between humans and computers moves with the counts: now 3 is a human and 4 the one
    // computer, whose turn again falls to seat 1.
    f.game.state.playerCount = 3;
    f.game.state.computerCount = 1;
    f.game.state.currentPlayer = 4;
    EXPECT_EQ(f.rules.mover(), 1);
    f.game.state.currentPlayer = 2;
    ScriptEvent click;
    click.kind = ScriptEvent::Kind::Click;
    EXPECT_FALSE(f.rules.admit(1, click));
    EXPECT_FALSE(f.rules.admit(3, click));
    EXPECT_TRUE(f.rules.admit(2, click));
}

TEST(SeatRules, InAnAuctionEveryHumanBidsInTheirOwnBoxWhateverTheyHit) {
    RulesFixture f;
    f.rules.reached(ScreenId::StartCycle);
    f.game.state.playerCount = 3;
    f.game.state.computerCount = 1;
    // A seller that is set is what marks an auction. No single seat has the move then, so mover()
    // answers with kEveryBidder and admit() decides for each seat.
    f.game.biddingSeller = 2;
    EXPECT_EQ(f.rules.mover(), kEveryBidder);
    ScriptEvent anywhere;
    anywhere.kind = ScriptEvent::Kind::Click;
    anywhere.x = 300;
    anywhere.y = 190;
    ScriptEvent key;
    key.key = "x";
    for (int seat : {1, 3}) {
        for (const ScriptEvent& input : {anywhere, key}) {
            // Any click or key counts as a bid: admit() does not pass the input on but returns a
            // click moved into the seat's own box. So neither the point 300, 190 nor the key "x"
            // can bid for somebody else.
            const std::optional<ScriptEvent> bid = f.rules.admit(seat, input);
            ASSERT_TRUE(bid) << "seat " << seat;
            ASSERT_EQ(bid->kind, ScriptEvent::Kind::Click);
            // The check goes the game's own way back, from the point to the box and from the box
            // to its bidder. The seller is needed for this because the boxes are shared out among
            // the other shipowners.
            const int box = ShipMarket::boxAt(bid->x, bid->y);
            EXPECT_EQ(ShipMarket::boxBidder(2, box), seat);
        }
    }
    EXPECT_FALSE(f.rules.admit(2, anywhere)) << "the seller does not bid";
    EXPECT_FALSE(f.rules.admit(4, anywhere)) << "a computer shipowner's slot has no seat";
    // A mouse move is no bid, and turning it into a click would bid without the player wanting to.
    ScriptEvent move;
    move.kind = ScriptEvent::Kind::Move;
    EXPECT_FALSE(f.rules.admit(1, move));
}

/// A server on a free port of the loopback, in a folder of its own.
class RoomServer {
public:
    // Port 0 leaves the choice to the system, and the folder's name carries a fresh room code, so
    // servers of several tests can run side by side.
    explicit RoomServer(fs::path site = {})
        : folder_(fs::temp_directory_path() / ("sevantik-rooms-" + newRoomCode())), site_(std::move(site)) {
        start(0);
    }
    ~RoomServer() {
        // The server must have stopped before its folder goes, or its thread could still be
        // writing there. The error code keeps remove_all from throwing out of the destructor.
        stop();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    /// Stopped and started again on the same port and folder.
    void restart() {
        std::string why;
        // The port is read before the stop and handed to start() again, because the seats
        // reconnect to the address they already know.
        const RoomAddress at = *readRoomAddress(address_, why);
        stop();
        start(static_cast<std::uint16_t>(std::stoi(at.port)));
    }
    RoomAddress address(const std::string& room = "") const {
        std::string why;
        RoomAddress a = *readRoomAddress(address_, why);
        // An empty room makes a TestSeat ask for a new one; a code makes it join that room.
        a.room = room;
        return a;
    }
    fs::path recording(const std::string& room) const { return folder_ / (room + ".txt"); }
    const fs::path& folder() const { return folder_; }

private:
    void start(std::uint16_t port) {
        ServerOptions options;
        options.host = "127.0.0.1";
        options.port = port;
        options.state = folder_;
        options.site = site_;
        // Seats must name this version in their hello; one that names another is refused with
        // "version test".
        options.version = "test";
        // With no waiting time the host may hand over an absent player's seat at once, so the test
        // of that needs no long pause.
        options.handOverAfter = std::chrono::seconds(0);
        server_ = std::make_unique<Server>(options);
        // start() comes before the thread because it returns the address with the port really in
        // use; seats can be given it as soon as the constructor is done.
        address_ = server_->start();
        thread_ = std::thread([this] { server_->run(); });
    }
    void stop() {
        if (!server_) return;
        // The order is fixed: stop() makes run() return, join() waits for that, and only then is
        // the server destroyed. Destroying it earlier would pull it away from under its own
        // thread.
        server_->stop();
        thread_.join();
        server_.reset();
    }

    fs::path folder_;
    fs::path site_;
    std::unique_ptr<Server> server_;
    std::string address_;
    std::thread thread_;
};

/// Waits until `seat` has its seat.
std::string roomOf(TestSeat& seat) {
    // Waits about five seconds at most. After that the status is returned as it stands, so callers
    // check the code they get before they build on it.
    for (int i = 0; i < 500 && seat.status().seat == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return seat.status().room;
}

TEST(Room, TwoSeatsShowTheRoomsGameAndOnlyTheMoverIsHeard) {
    RoomServer server;
    TestSeat host(server.address());
    const std::string room = roomOf(host);
    ASSERT_TRUE(isRoomCode(room));
    TestSeat guest(server.address(room));
    ASSERT_EQ(roomOf(guest), room);
    EXPECT_EQ(guest.status().seat, 2);

    // The display-mode question: the guest's answer is not heard, the host's is.
    std::string expected = replayedScreen(server.recording(room));
    ASSERT_NE(expected.find("Welche Aufl"), std::string::npos) << expected;
    ASSERT_TRUE(host.shows(expected));
    ASSERT_TRUE(guest.shows(expected));
    guest.send("key Enter");
    // Nothing announces that an input was ignored, so the test gives it a fixed time to show up
    // before it looks.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(replayedScreen(server.recording(room)), expected) << "input out of turn changed the room";
    host.send("key Enter");  // 4 colours
    for (int i = 0; i < 100 && replayedScreen(server.recording(room)) == expected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    expected = replayedScreen(server.recording(room));
    EXPECT_NE(expected.find("Mouseposition"), std::string::npos) << expected;
    EXPECT_TRUE(host.shows(expected)) << host.screen();
    EXPECT_TRUE(guest.shows(expected)) << guest.screen();
    EXPECT_EQ(host.status().mover, 1);

    // A seat is what its token proves: a stranger's token takes none, the guest's its own again.
    const std::string token = guest.status().token;
    guest.leave();
    // The token is well formed but belongs to nobody, so it gets as far as the comparison with the
    // room's seats and is refused as "token", not as malformed.
    TestSeat stranger(server.address(room), std::string(32, 'a'));
    for (int i = 0; i < 200 && stranger.status().refused.empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(stranger.status().refused, "token");
    TestSeat back(server.address(room), token);
    EXPECT_EQ(roomOf(back), room);
    EXPECT_EQ(back.status().seat, 2);
    EXPECT_TRUE(back.shows(expected)) << back.screen();

    // Another version is refused at once and told the server's.
    TestSeat other(server.address(room), "", "9.9");
    for (int i = 0; i < 200 && other.status().refused.empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(other.status().refused, "version test");
}

/// Waits until the room's recording replays to something else than `before`; what it replays to.
std::string changedFrom(const RoomServer& server, const std::string& room, const std::string& before) {
    std::string now = replayedScreen(server.recording(room));
    // After 200 looks, at least four seconds, the unchanged screen is returned; callers notice a
    // time-out because what they expect is not on it.
    for (int i = 0; i < 200 && now == before; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        now = replayedScreen(server.recording(room));
    }
    return now;
}

TEST(Room, AServerStartedAgainGoesOnWithTheRoomAndItsSeatsComeBackByThemselves) {
    RoomServer server;
    TestSeat host(server.address());
    const std::string room = roomOf(host);
    TestSeat guest(server.address(room));
    ASSERT_EQ(roomOf(guest), room);
    const std::string question = replayedScreen(server.recording(room));
    ASSERT_TRUE(host.shows(question));
    host.send("key Enter");
    const std::string mouse = changedFrom(server, room, question);
    ASSERT_NE(mouse.find("Mouseposition"), std::string::npos) << mouse;
    // Both seats have reached this screen before the restart, so they come back from a common
    // point.
    ASSERT_TRUE(guest.shows(mouse));

    server.restart();
    // The new server has only the folder to go by. The same replayed screen shows that stopping
    // and loading left the recording's game where it was.
    EXPECT_EQ(replayedScreen(server.recording(room)), mouse);
    // Both seats reconnect with their tokens; the host's answer goes on with the game.
    for (int i = 0; i < 500 && !(host.status().connected && guest.status().connected); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(host.status().connected);
    ASSERT_TRUE(guest.status().connected);
    EXPECT_EQ(guest.status().seat, 2);
    host.send("key Enter");
    const std::string title = changedFrom(server, room, mouse);
    EXPECT_NE(title, mouse);
    EXPECT_TRUE(host.shows(title)) << host.screen();
    EXPECT_TRUE(guest.shows(title)) << guest.screen();
    EXPECT_EQ(host.replays() + guest.replays(), 0);
}

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

/// A client that says whatever a test wants it to, over a real WebSocket.
class RawSeat {
public:
    explicit RawSeat(const RoomAddress& at, const std::string& target = "/room") : ws_(io_) {
        tcp::resolver resolver(io_);
        beast::get_lowest_layer(ws_).connect(resolver.resolve(at.host, at.port));
        ws_.handshake(at.host, target);
        // Raises the limit for one message to 4 MiB, so that a long recording sent as one text
        // does not end the connection from this side.
        ws_.read_message_max(std::size_t{4} << 20);
    }
    /// False once the server has closed the connection.
    bool send(const std::string& text, bool binary = false) {
        beast::error_code error;
        // The frame type is set again for every message, since the stream keeps the last setting.
        ws_.binary(binary);
        ws_.write(asio::buffer(text), error);
        return !error;
    }
    /// The server's next message; none when it closed the connection or said nothing for `most`.
    std::optional<std::string> next(std::chrono::milliseconds most = std::chrono::seconds(3)) {
        if (closed_) return std::nullopt;
        beast::flat_buffer buffer;
        beast::error_code error;
        bool done = false;
        // The handler writes to buffer, error and done, which are locals of this call. No path may
        // therefore return while the read is pending.
        ws_.async_read(buffer, [&](beast::error_code e, std::size_t) {
            error = e;
            done = true;
        });
        // A context that has run out of work stays stopped, and run_for() would return at once
        // without the restart. It ends early when the read completes, or after `most`.
        io_.restart();
        io_.run_for(most);
        if (!done) {
            // Cancelling only asks for the end of the read; the second run lets the handler be
            // called with its error while the locals still exist.
            beast::get_lowest_layer(ws_).cancel();
            io_.restart();
            io_.run();
            closed_ = timedOut_ = true;  // a cancelled read leaves the stream unusable
            return std::nullopt;
        }
        if (error) {
            closed_ = true;
            return std::nullopt;
        }
        return beast::buffers_to_string(buffer.data());
    }
    /// Reads until a message that begins with `start`; that message, or none.
    std::optional<std::string> until(const std::string& start) {
        // Messages with another beginning are dropped. Each one gets its own time limit, so the
        // whole wait can last longer than a single next().
        while (std::optional<std::string> message = next()) {
            if (message->starts_with(start)) return message;
        }
        return std::nullopt;
    }
    /// Whether the server closed the connection within a few seconds, whatever it said before.
    bool closedByServer() {
        for (int i = 0; i < 5000; ++i) {
            // next() gives nothing both for a closed connection and for silence; timedOut_ tells
            // them apart, so a server that merely keeps quiet does not count as having closed.
            if (!next()) return !timedOut_;
        }
        return false;
    }

private:
    // Declared before the stream, which is built on it and must be destroyed first.
    asio::io_context io_;
    websocket::stream<beast::tcp_stream> ws_;
    bool closed_ = false;
    bool timedOut_ = false;
};

/// The keys the room's game took in, as its recording holds them.
int keysIn(const fs::path& recording) {
    std::ifstream in(recording);
    std::string line;
    int keys = 0;
    while (std::getline(in, line)) keys += line.starts_with("key ");
    return keys;
}

TEST(Room, AHostileSeatChangesNoRoomAndTheServerServesTheOthers) {
    RoomServer server;
    TestSeat host(server.address());
    const std::string room = roomOf(host);
    TestSeat guest(server.address(room));
    ASSERT_EQ(roomOf(guest), room);
    const RoomAddress at = server.address(room);
    const std::string question = replayedScreen(server.recording(room));
    // A fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 draws(7);
    std::string noise(300, '\0');
    for (char& c : noise) c = static_cast<char>(draws());

    struct Attack {
        const char* what;
        std::vector<std::string> say;
        bool binary = false;
        const char* refusal = "";  // what the server answers before it closes, if anything
    };
    const std::string guestToken = guest.status().token;
    const std::string hello = "hello test " + std::to_string(kRecordingVersion);
    // The flood joins properly first, so its 2000 keys come from a real seat that does not have
    // the move.
    std::vector<std::string> flood{hello, "join " + room};
    for (int i = 0; i < 2000; ++i) flood.push_back("input key Enter");
    // An empty refusal asks only that the connection be closed; the other cases also fix the exact
    // words. The guessed token is again well formed, so that it is refused as a token and not for
    // its shape.
    const Attack attacks[] = {
        {"random bytes", {noise}},
        {"a binary frame", {hello}, true, "refused bad frame"},
        {"a huge frame", {std::string(std::size_t{2} << 20, 'x')}},
        {"no hello first", {"join " + room}, false, "refused bad hello first"},
        {"a malformed message", {hello, "join " + room + " 123"}, false, "refused bad malformed join message"},
        {"another seat's token, guessed", {hello, "join " + room + " " + std::string(32, 'b') + " 0"}, false,
         "refused token"},
        {"an unknown room", {hello, "join " + newRoomCode()}, false, "refused room"},
        {"a room not the address's", {hello, "join " + room}, false, "refused bad room not the address's"},
        {"a flood of input out of turn", flood, false, "refused flood"},
    };
    for (const Attack& attack : attacks) {
        // An address can name a room in its query. This case connects for one room and then asks
        // to join another, while the others connect to the plain path.
        const bool elsewhere = std::string(attack.what) == "a room not the address's";
        RawSeat hostile(at, elsewhere ? "/room?room=" + newRoomCode() : "/room");
        for (const std::string& text : attack.say) {
            // The server may close before everything is said, and a failed write is then the
            // expected outcome, not a failure of the test.
            if (!hostile.send(text, attack.binary)) break;
        }
        if (*attack.refusal) {
            const std::optional<std::string> said = hostile.until("refused");
            EXPECT_EQ(said.value_or("(nothing)"), attack.refusal) << attack.what;
        }
        EXPECT_TRUE(hostile.closedByServer()) << attack.what << ": the server kept the connection";
    }
    // Input out of turn from a seat of its own, and the guest's token is still the guest's alone.
    {
        RawSeat third(at);
        third.send(hello);
        third.send("join " + room);
        // The welcome is awaited so that the inputs come from a seat of the room, and what stops
        // them is the order of moves alone.
        ASSERT_TRUE(third.until("welcome " + room + " "));
        third.send("input key Enter");
        third.send("input click left 100 100");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Counting keys in the file is stricter than comparing screens: a key that changed nothing
    // visible would still be found.
    EXPECT_EQ(keysIn(server.recording(room)), 0) << "input out of turn reached the room";
    EXPECT_EQ(replayedScreen(server.recording(room)), question);
    EXPECT_EQ(guest.status().token, guestToken);

    // The room plays on for its seats, and so does another room of the server.
    host.send("key Enter");
    const std::string mouse = changedFrom(server, room, question);
    EXPECT_NE(mouse.find("Mouseposition"), std::string::npos) << mouse;
    EXPECT_TRUE(guest.shows(mouse));
    TestSeat other(server.address());
    const std::string second = roomOf(other);
    ASSERT_TRUE(isRoomCode(second));
    other.send("key Enter");
    // A new room opens with the same question as the first, so `question` serves as the screen to
    // move away from here too.
    EXPECT_NE(changedFrom(server, second, question).find("Mouseposition"), std::string::npos);
}

/// GET `target` from the server; its status and body.
std::pair<int, std::string> httpGet(const RoomAddress& at, const std::string& target) {
    namespace http = beast::http;
    asio::io_context io;
    beast::tcp_stream stream(io);
    tcp::resolver resolver(io);
    stream.connect(resolver.resolve(at.host, at.port));
    // 11 stands for HTTP/1.1. The target goes out as given, with no tidying of dots or slashes, so
    // the server sees paths such as "/../" that a browser would have resolved.
    http::request<http::empty_body> request{http::verb::get, target, 11};
    request.set(http::field::host, at.host);
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    return {static_cast<int>(response.result_int()), response.body()};
}

TEST(Room, TheServerServesThePagesFilesAndNothingBesideThem) {
    const fs::path site = fs::temp_directory_path() / ("sevantik-site-" + newRoomCode());
    fs::create_directories(site / "sub");
    // The unnamed streams are closed at the end of each statement, so the contents are on disk
    // before the server is asked for them.
    std::ofstream(site / "index.html") << "<p>page</p>";
    std::ofstream(site / "sub" / "a.js") << "1";
    std::ofstream(site / ".hidden") << "secret";
    // This file really exists next to the site folder. A 404 for its path therefore shows that the
    // way out is barred, and not just that nothing was there.
    std::ofstream(site.parent_path() / (site.filename().string() + "-outside.txt")) << "secret";
    RoomServer server(site);
    const RoomAddress at = server.address();
    EXPECT_EQ(httpGet(at, "/"), std::make_pair(200, std::string("<p>page</p>")));
    EXPECT_EQ(httpGet(at, "/?room=abcdefghijklmn23").first, 200);
    EXPECT_EQ(httpGet(at, "/sub/a.js"), std::make_pair(200, std::string("1")));
    // The ways tried are a dot file, a step up, the same step percent-encoded, a step up that
    // would end inside the site again, a folder, a doubled slash, a missing file and a target
    // without a leading slash.
    for (const std::string& target : std::vector<std::string>{"/.hidden", "/../" + site.filename().string() + "-outside.txt", "/%2e%2e/etc/passwd", "/sub/../index.html",
          "/sub", "//etc/passwd", "/nothing.html", "relative"}) {
        EXPECT_EQ(httpGet(at, target).first, 404) << target;
    }
    std::error_code ignored;
    fs::remove_all(site, ignored);
    fs::remove(site.parent_path() / (site.filename().string() + "-outside.txt"), ignored);
}

/// A room in the server's folder at the start of the first of three human
/// shipowners' turns, its seats held by `tokens`.
void stageRoom(const fs::path& folder, const std::string& room, const std::vector<std::string>& tokens) {
    HeadlessMachine machine({}, true);
    Console console(machine);
    UniformRandom random(5);
    // The seed 5 goes to the random source, the game and the recording's settings alike, so that
    // the staged file agrees with the game it was taken from.
    Game game(console, random, 5);
    stageAuction(game, 3);
    ScriptSettings settings;
    settings.seed = 5;
    std::string seats, error;
    // One line per seat, counted from 1, with the hash of its token: tokens[0] belongs to seat 1,
    // the host. The token itself is not written.
    for (std::size_t i = 0; i < tokens.size(); ++i) seats += std::to_string(i + 1) + " " + seatTokenHash(tokens[i]) + "\n";
    // The recording is a header followed by a snapshot, so a replay starts in the middle of a game
    // without the inputs that would lead there.
    ASSERT_TRUE(writeFileAtomically((folder / (room + ".txt")).string(),
                                    recordingHeader(settings, 0, machine.dayMs()) +
                                        recordingSnapshot(takeSnapshot(game, {ScreenId::QuarterNotice})),
                                    error))
        << error;
    ASSERT_TRUE(writeFileAtomically((folder / (room + ".seats")).string(), seats, error)) << error;
}

/// Presses Enter at `seat` until the room's recording replays to a screen with `text`.
bool enterUntil(TestSeat& seat, const RoomServer& server, const std::string& room, const std::string& text) {
    // The screen is looked at before each press, so no key is sent once the text is there. After
    // twelve presses one last look covers the final one.
    for (int i = 0; i < 12; ++i) {
        if (replayedScreen(server.recording(room)).find(text) != std::string::npos) return true;
        seat.send("key Enter");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    return replayedScreen(server.recording(room)).find(text) != std::string::npos;
}

TEST(Room, TheHostHandsAnAwaySeatToAComputerShipownerUntilItsPlayerComesBack) {
    RoomServer server;
    const std::string room = newRoomCode();
    const std::vector<std::string> tokens{newSeatToken(), newSeatToken(), newSeatToken()};
    stageRoom(server.folder(), room, tokens);
    // The room's files were written while the server was already running; starting it again makes
    // it load them.
    server.restart();
    TestSeat host(server.address(room), tokens[0]);
    TestSeat guest(server.address(room), tokens[1]);
    ASSERT_EQ(roomOf(host), room);
    ASSERT_EQ(roomOf(guest), room);

    // Only the host may; the third seat's player has never come, so it may at once.
    {
        RawSeat stranger(server.address(room), "/room?room=" + room);
        stranger.send("hello test " + std::to_string(kRecordingVersion));
        // Joins with the guest's token, so the connection speaks for seat 2: a true seat of the
        // room, yet not the host.
        stranger.send("join " + room + " " + tokens[1] + " 0");
        ASSERT_TRUE(stranger.until("welcome"));
        stranger.send("computer 3 2");
        EXPECT_EQ(stranger.until("refused").value_or("(nothing)"), "refused bad not the host");
    }
    ASSERT_TRUE(enterUntil(host, server, room, "Verm"));  // the first shipowner's main screen
    host.client().handOver(3, 2);
    // The list of seats arrives by message, and seats[2] may be read only once it has three
    // entries.
    for (int i = 0; i < 100 && host.status().seats.size() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int i = 0; i < 100; ++i) {
        // One copy serves both the size check and the index, since the status can change between
        // two calls.
        const auto seats = host.status().seats;
        if (seats.size() >= 3 && seats[2].state == SeatState::Computer) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_GE(host.status().seats.size(), 3u);
    EXPECT_EQ(host.status().seats[2].state, SeatState::Computer);

    // The turns go round: the host's, the guest's, then the computer's for the third shipowner.
    host.send("click left 265 140");
    // "Reeder2" shows that the turn has passed to the second shipowner; the next call presses on
    // from there to that shipowner's main screen.
    ASSERT_TRUE(enterUntil(guest, server, room, "Reeder2"));
    ASSERT_TRUE(enterUntil(guest, server, room, "Verm"));
    guest.send("click left 265 140");
    for (int i = 0; i < 100 && replayedScreen(server.recording(room)).find("Weiter mit einem Klick") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string summary = replayedScreen(server.recording(room));
    EXPECT_NE(summary.find("Weiter mit einem Klick"), std::string::npos) << "the computer did not play: " << summary;
    EXPECT_TRUE(host.shows(summary)) << host.screen();
    EXPECT_TRUE(guest.shows(summary)) << guest.screen();
    // The room's file shows the summary before the seats are told who moves next.
    for (int i = 0; i < 100 && host.status().mover != 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(host.status().mover, 1) << "the host goes on after the computer's turn";

    // The player comes back: the shipowner is theirs again from its next turn.
    TestSeat third(server.address(room), tokens[2]);
    ASSERT_EQ(roomOf(third), room);
    EXPECT_TRUE(third.shows(summary)) << third.screen();
    for (int i = 0; i < 100 && host.status().seats[2].state != SeatState::Here; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(host.status().seats[2].state, SeatState::Here);
    std::ifstream in(server.recording(room));
    std::stringstream text;
    text << in.rdbuf();
    // The line breaks on both sides make this match a whole line: seat 3 is played at strength 2.
    // Strength 0 in the search below is the line that gives the seat back.
    EXPECT_NE(text.str().find("\nstand-in 3 2\n"), std::string::npos);
    host.send("key Enter");  // a wait of the room's, so that the word goes in
    for (int i = 0; i < 100; ++i) {
        // The file is opened anew on each pass, so that lines the server has added since are seen.
        std::ifstream again(server.recording(room));
        std::stringstream now;
        now << again.rdbuf();
        if (now.str().find("\nstand-in 3 0\n") != std::string::npos) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the stand-in was not taken back when the player came";
}

/// A machine that follows a link of the test's and tells what its backend saw.
class WatchedFollower : public Machine {
public:
    int idleWaits = 0;
    int sawUnread = 0;
    std::function<void()> whileWaiting;

protected:
    void waitIdle(std::optional<std::uint64_t>) override {
        ++idleWaits;
        // Asks, as a real backend would, whether input is left unread, and counts each yes; the
        // test expects none while the machine follows a room.
        if (takeUnreadInput()) ++sawUnread;
        // Lets a test act while the machine sleeps, in place of time passing or a message
        // arriving.
        if (whileWaiting) whileWaiting();
    }
    void pauseFor(double) override {}
    // The clock stands still, so the time the machine reports can come only from the steps of the
    // room.
    std::uint64_t clockNow() override { return 0; }
    void playTone(double, double) override {}
    bool hasMouse() const override { return true; }
};

struct ListLink : RoomLink {
    std::deque<RoomStep> steps;
    std::optional<RoomStep> take() override {
        // An empty list answers at once with nothing and does not block; the waiting is left to
        // the machine.
        if (steps.empty()) return std::nullopt;
        RoomStep step = steps.front();
        steps.pop_front();
        return step;
    }
    bool behind() override { return !steps.empty(); }
    void send(const ScriptEvent&) override {}
    void turnBegins(const std::string&, std::uint64_t) override {}
};

TEST(Room, AFollowingMachineSleepsUntilTheRoomsNextWaitWhateverTheGameLeftUnread) {
    WatchedFollower machine;
    ListLink link;
    ScriptEvent a, b;
    a.key = "a";
    b.key = "b";
    // One wait with two keys and 5 ms. It is there before idleWait() is called, so that call takes
    // it without asking the backend to sleep.
    link.steps.push_back({{a, b}, 5});
    machine.follow(&link);
    machine.idleWait();
    EXPECT_EQ(machine.readKey(), "a");  // "b" is left unread
    // A pause, which keeps what was left unread for the game: no wait of the
    // room's has come, so the backend is asked to sleep, and is not told of "b".
    int looks = 0;
    machine.whileWaiting = [&] {
        // The room's next wait turns up during the third look, so the pause should sleep three
        // times and then go on.
        if (++looks == 3) link.steps.push_back({{}, 7});
    };
    machine.pause(7);
    EXPECT_EQ(machine.sawUnread, 0);
    EXPECT_EQ(machine.idleWaits, 3) << "each look but the last found no wait of the room's";
    // The 5 ms of the first step and the 7 ms of the second add up to 12.
    EXPECT_EQ(machine.milliseconds(), 12u);
    // The pause took in a step without events and must not have thrown away the key from the step
    // before.
    EXPECT_EQ(machine.readKey(), "b");
}

}  // namespace
}  // namespace sevantik
