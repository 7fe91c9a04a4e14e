// Rooms on a server: the wire's messages read with bounds, the recording as
// a seat receives it, who has the move at each wait, and a room played by
// two seats in lock-step with the room's own recording.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "fleet/ship_market.h"
#include "platform/room_feed.h"
#include "platform/room_protocol.h"
#include "room_seat.h"
#include "server/seat_rules.h"
#include "server/server.h"
#include "test_console.h"

namespace sevantik {
namespace {

namespace fs = std::filesystem;
using testing::TestSeat;
using testing::replayedScreen;

TEST(RoomProtocol, SeatMessagesReadBackAsWritten) {
    const std::string room = "abcdefghijklmn23";
    const std::string token = "0123456789abcdef0123456789abcdef";
    for (const std::string& text : std::vector<std::string>{"hello 0.1 2", "create de " + room, "join " + room, "join " + room + " " + token + " 1234",
          "input key Enter", "input mouse 319 199", "input press right", "input release left",
          "input click left 100 100", "digest 17 00ff00ff00ff00ff", "computer 2 3"}) {
        std::string why;
        const std::optional<SeatMessage> message = readSeatMessage(text, why);
        ASSERT_TRUE(message) << text << ": " << why;
        EXPECT_EQ(seatMessageText(*message), text);
    }
    std::string why;
    const std::optional<SeatMessage> typed = readSeatMessage("input type Ole", why);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->input.size(), 3u);
}

TEST(RoomProtocol, SeatMessagesOfNoSeatAreRefused) {
    const std::string room = "abcdefghijklmn23";
    for (const std::string& text : std::vector<std::string>{std::string(), std::string("hello"), std::string("hello 0.1"), std::string("hello 0.1 2 extra"),
          std::string("hallo 0.1 2"), std::string("create de"), "create de " + room.substr(1),
          "create de ABCDEFGHIJKLMN23", "join " + room + " nottoken 0", "join " + room + " " + std::string(32, 'g') + " 0",
          "join " + room + " " + std::string(32, 'a') + " 99999999999", std::string("input"),
          std::string("input close"), std::string("input wait 100"), std::string("input step 5"),
          std::string("input seed 7"), std::string("input snapshot 2 {}"), std::string("input key Nothing"),
          std::string("input mouse 320 0"), std::string("input type \x7f"), "input key Enter\n" + std::string("key Enter"),
          std::string("input type ") + std::string(100, 'x'), std::string("digest 17 00ff"),
          std::string("digest x 00ff00ff00ff00ff"), std::string("computer 5 1"), std::string("computer 1 4"),
          std::string(kSeatMessageMostBytes + 1, 'a')}) {
        std::string why;
        EXPECT_FALSE(readSeatMessage(text, why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST(RoomProtocol, RoomMessagesReadBackAsWritten) {
    RoomMessage seats;
    seats.kind = RoomMessage::Kind::Seats;
    seats.mover = -1;
    seats.seats = {{1, SeatState::Here, "Ole"}, {2, SeatState::Away, "Jan Uwe"}, {3, SeatState::Free, ""}};
    RoomMessage text;
    text.kind = RoomMessage::Kind::Text;
    text.offset = 99;
    text.text = "key Enter\nstep 5\n";
    for (const RoomMessage& message : {seats, text}) {
        std::string why;
        const std::optional<RoomMessage> read = readRoomMessage(roomMessageText(message), why);
        ASSERT_TRUE(read) << why;
        EXPECT_EQ(roomMessageText(*read), roomMessageText(message));
    }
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
    EXPECT_EQ(snapshotDigest("{}"), snapshotDigest("{}"));
    EXPECT_NE(snapshotDigest("{\"a\":1}"), snapshotDigest("{\"a\":2}"));
}

TEST(RoomFeed, WaitsComeWholeHoweverThePiecesAreCut) {
    const std::string before = "recording 2\nseed 7\nstart 0 0\nstep 5\n";
    const std::string after = "key Enter\nmouse 3 4\nstep 10\nstep 0\nkey A";
    RoomFeed feed;
    EXPECT_EQ(feed.add(0, before), RoomFeed::Added::Taken);
    EXPECT_EQ(feed.start(), before);
    // Cut in the middle of a line; sent again from an earlier offset, as a reconnection does.
    EXPECT_EQ(feed.add(before.size(), after.substr(0, 14)), RoomFeed::Added::Taken);
    EXPECT_EQ(feed.add(before.size() + 4, after.substr(4, 30)), RoomFeed::Added::Taken);
    EXPECT_EQ(feed.add(before.size(), after.substr(0, 10)), RoomFeed::Added::Again);
    EXPECT_EQ(feed.add(feed.received() + 1, "step 1\n"), RoomFeed::Added::Gap);
    EXPECT_EQ(feed.add(before.size() + 34, after.substr(34)), RoomFeed::Added::Taken);
    const std::optional<RoomStep> first = feed.take();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ms, 10u);
    ASSERT_EQ(first->events.size(), 2u);
    EXPECT_EQ(first->events[1].kind, ScriptEvent::Kind::Move);
    ASSERT_TRUE(feed.take());  // step 0
    EXPECT_FALSE(feed.take());  // the key's wait has not ended
    EXPECT_EQ(feed.add(feed.received(), "\nbogus line\n"), RoomFeed::Added::Bad);
}

/// A game at a given point, for the seat rules to look at.
struct RulesFixture {
    testing::TestConsole console;
    UniformRandom random{1};
    Game game{console.console, random};
    SeatRules rules{true};
    RulesFixture() { rules.watch(&game); }
};

TEST(SeatRules, TheHostAnswersTheStartUpAndEachSeatTypesItsOwnRow) {
    RulesFixture f;
    EXPECT_EQ(f.rules.mover(), 1);
    f.game.entryRow = 2;
    EXPECT_EQ(f.rules.mover(), 1) << "a row nobody has taken is the host's";
    f.rules.setTaken(2, true);
    EXPECT_EQ(f.rules.mover(), 2);
    ScriptEvent key;
    key.key = "a";
    EXPECT_FALSE(f.rules.admit(1, key));
    EXPECT_TRUE(f.rules.admit(2, key));
}

TEST(SeatRules, AShipownersSeatPlaysItsTurnsAndTheNextHumanGoesOnForTheComputer) {
    RulesFixture f;
    f.rules.reached(ScreenId::StartCycle);
    f.game.state.playerCount = 2;
    f.game.state.computerCount = 2;
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 1}, {4, 1}};
    for (const auto& [current, seat] : cases) {
        f.game.state.currentPlayer = current;
        EXPECT_EQ(f.rules.mover(), seat) << "current player " << current;
    }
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
            const std::optional<ScriptEvent> bid = f.rules.admit(seat, input);
            ASSERT_TRUE(bid) << "seat " << seat;
            ASSERT_EQ(bid->kind, ScriptEvent::Kind::Click);
            const int box = ShipMarket::boxAt(bid->x, bid->y);
            EXPECT_EQ(ShipMarket::boxBidder(2, box), seat);
        }
    }
    EXPECT_FALSE(f.rules.admit(2, anywhere)) << "the seller does not bid";
    EXPECT_FALSE(f.rules.admit(4, anywhere)) << "a computer shipowner's slot has no seat";
    ScriptEvent move;
    move.kind = ScriptEvent::Kind::Move;
    EXPECT_FALSE(f.rules.admit(1, move));
}

/// A server on a free port of the loopback, in a folder of its own.
class RoomServer {
public:
    RoomServer() : folder_(fs::temp_directory_path() / ("sevantik-rooms-" + newRoomCode())) { start(0); }
    ~RoomServer() {
        stop();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    /// Stopped and started again on the same port and folder.
    void restart() {
        std::string why;
        const RoomAddress at = *readRoomAddress(address_, why);
        stop();
        start(static_cast<std::uint16_t>(std::stoi(at.port)));
    }
    RoomAddress address(const std::string& room = "") const {
        std::string why;
        RoomAddress a = *readRoomAddress(address_, why);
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
        options.version = "test";
        server_ = std::make_unique<Server>(options);
        address_ = server_->start();
        thread_ = std::thread([this] { server_->run(); });
    }
    void stop() {
        if (!server_) return;
        server_->stop();
        thread_.join();
        server_.reset();
    }

    fs::path folder_;
    std::unique_ptr<Server> server_;
    std::string address_;
    std::thread thread_;
};

/// Waits until `seat` has its seat.
std::string roomOf(TestSeat& seat) {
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
    ASSERT_TRUE(guest.shows(mouse));

    server.restart();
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

}  // namespace
}  // namespace sevantik
