// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/room.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/kept_game.h"
#include "app/saved_games.h"
#include "platform/atomic_file.h"
#include "platform/recording_file.h"
#include "server/room_machine.h"
#include "server/seat_rules.h"
#include "texts/catalog.h"
#include "texts/cp437.h"
#include "ui/console.h"

namespace sevantik {

namespace {

// A seat's digest is compared with the room's of the same turn; a seat
// further behind than this many turns is compared no more.
constexpr std::size_t kKeptDigests = 64;

}  // namespace

// Only the hash is kept, so that the folder gives no seat away.
std::string seatTokenHash(const std::string& token) {
    // Plays one game on a thread of its own, records it into a file and lets seats take part by
    // token. create and resume prepare the settings, the file and the seats, then start connects
    // rules, machine and recording before it launches run. Events offered by seats go to the
    // machine, which asks the rules whether to admit them. Meanwhile other callers read the
    // status, the digests and the recorded text; mutex_ guards the token hashes, digests and
    // status, and told_ marks how far the recording can be handed out.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw FatalError("no SHA-256 to be had");
    std::string hex;
    static constexpr char kHex[] = "0123456789abcdef";
    // Two hex digits a byte, high half first: 0xA7 gives "a7". SHA-256's 32 bytes make the 64
    // characters that loadSeats insists on.
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

namespace {

bool sameHash(const std::string& a, const std::string& b) {
    // An empty hash marks a free seat and must match nothing. CRYPTO_memcmp takes the same time
    // wherever the two differ.
    return a.size() == b.size() && !a.empty() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::uint64_t randomSeed() {
    std::uint64_t seed = 0;
    // The clock serves as the seed only when the system gives no random bytes.
    if (::getentropy(&seed, sizeof seed) != 0) seed = UniformRandom::clockSeed();
    return seed;
}

}  // namespace

/// The room's recording: into its file, and each turn's digest kept.
class Room::Sink : public RecordingSink {
public:
    explicit Sink(Room& room) : room_(room) {}
    void step(const std::vector<ScriptEvent>& events, std::uint64_t advanceMs) override {
        room_.file_->step(events, advanceMs);
    }
    void checkpoint() override { room_.file_->checkpoint(); }
    void snapshot(const std::string& text) override {
        {
            // The digest is stored before the text goes to the file, so a seat that has read the
            // turn can already be compared. The lock ends before the write, so callers such as
            // status() do not wait for the disk.
            std::lock_guard lock(room_.mutex_);
            // Keyed by the machine's count of waits, the number differs() searches for.
            room_.digests_.emplace_back(room_.machine_->waits(), snapshotDigest(text));
            if (room_.digests_.size() > kKeptDigests) room_.digests_.pop_front();
        }
        room_.file_->snapshot(text);
    }

private:
    Room& room_;
};

Room::Room(std::filesystem::path folder, std::string code, Listener listener)
    : folder_(std::move(folder)), code_(std::move(code)), listener_(std::move(listener)) {}

std::filesystem::path Room::recordingPath() const { return folder_ / (code_ + ".txt"); }

std::unique_ptr<Room> Room::create(const std::filesystem::path& folder, const std::string& code,
                                   const std::string& language, Listener listener) {
    std::unique_ptr<Room> room(new Room(folder, code, std::move(listener)));
    room->settings_.seed = randomSeed();
    room->settings_.language = language;
    room->file_ = std::make_unique<RecordingFile>(room->recordingPath().string(), RecordingFile::Mode::New);
    // With no seat taken yet this writes an empty list, replacing one left under the same code.
    room->saveSeats();
    room->start(std::nullopt);
    return room;
}

std::unique_ptr<Room> Room::resume(const std::filesystem::path& folder, const std::string& code, Listener listener) {
    std::unique_ptr<Room> room(new Room(folder, code, std::move(listener)));
    room->file_ = std::make_unique<RecordingFile>(room->recordingPath().string(), RecordingFile::Mode::Continue);
    // A room has to go on writing its recording, so a file that can only be read is refused, with
    // the reason as the message.
    if (!room->file_->readOnly().empty()) throw FatalError(cp437::toUtf8(room->file_->readOnly()));
    std::optional<DamagedTail> cut;
    ScriptReader reader = recordingOf(room->file_->takeText(), room->recordingPath().string(), &cut);
    checkKeptGame(reader);
    room->settings_ = reader.settings();
    // After a damaged tail only the whole bytes before it stay, so that new steps follow the last
    // complete one; an undamaged file keeps its full size.
    if (!room->file_->keepUpTo(cut ? cut->wholeBytes : room->file_->size()))
        throw FatalError("the recording cannot be written");
    // Must come before start, which marks the seats taken from these hashes.
    room->loadSeats();
    room->start(std::move(reader));
    return room;
}

void Room::start(std::optional<ScriptReader> resumed) {
    // The order matters: the machine's admission callback uses rules_, and run uses rules,
    // machine, file and sink, so the thread comes last.
    rules_ = std::make_unique<SeatRules>(!settings_.noMouse);
    {
        std::lock_guard lock(mutex_);
        for (int seat = 1; seat <= kRoomSeats; ++seat) rules_->setTaken(seat, !tokenHashes_[seat].empty());
    }
    machine_ = std::make_unique<RoomMachine>(
        [this](int seat, const ScriptEvent& event) { return rules_->admit(seat, event); }, !settings_.noMouse);
    machine_->onWait([this] { waitBegins(); });
    // A resumed recording can be read up to its present end at once, before anything new is
    // written.
    told_ = file_->size();
    file_->onWritten([this](std::uint64_t offset, const std::string& text) {
        // Raised before the listener is told, so that a listener calling textFrom gets the new
        // text as well.
        told_ = offset + text.size();
        if (listener_.written) listener_.written(offset, text);
    });
    sink_ = std::make_unique<Sink>(*this);
    // A new room's header is in the file before anyone is welcomed to it, so
    // that the first seat's recording begins with it.
    if (!resumed) file_->begin(settings_, machine_->milliseconds(), machine_->dayMs());
    thread_ = std::thread([this, reader = std::move(resumed)]() mutable { run(std::move(reader)); });
}

Room::~Room() {
    // Closing comes first, so that a game waiting for input can end and the join does not wait
    // forever. If create or resume threw before start, there is neither machine nor thread, hence
    // both tests.
    if (machine_) machine_->close();
    if (thread_.joinable()) thread_.join();
}

void Room::run(std::optional<ScriptReader> resumed) {
    // Each room plays in its own language, whatever the others play in.
    setLanguage(settings_.language.empty() ? std::string(kGerman) : settings_.language);
    try {
        machine_->record(sink_.get());
        if (resumed) file_->goesOnFrom(settings_.lastVersion);
        Console console(*machine_);
        UniformRandom random(0);
        Game game(console, random, settings_.seed);
        rules_->watch(&game);
        std::optional<Transfer> from;
        if (resumed) from = goOnWith(game, std::move(*resumed));
        playOn(game, from, [&](ScreenId to) {
            // The rules learn of the new screen first; the quarter's processing then also sets a
            // checkpoint in the recording.
            rules_->reached(to);
            if (to == ScreenId::QuarterProcessing) machine_->checkpoint();
        });
        machine_->checkpoint();
    } catch (const RoomClosed&) {
    } catch (const QuitRequested&) {
    } catch (const FatalError& error) {
        std::fprintf(stderr, "sevantik-server: room %s: %s\n", code_.c_str(), error.what());
        broken_ = true;
    }
    // The game was local to the try block and is gone by now, while rules_ lives on and must not
    // keep its address.
    rules_->watch(nullptr);
}

void Room::waitBegins() {
    const Game* game = rules_->game();
    Status now;
    now.mover = rules_->mover();
    // Until the game has started, only the mover is filled in; the other fields keep their
    // defaults.
    if (game && rules_->started()) {
        now.humans = std::min(game->state.playerCount, kRoomSeats);
        for (int seat = 1; seat <= now.humans; ++seat) {
            now.names[seat] = cp437::toUtf8(game->state.players[seat].ownerName);
            now.standIns[seat] = game->standInStrength(seat);
        }
    }
    {
        std::lock_guard lock(mutex_);
        // An unchanged status ends here, so listeners hear of changes, not of each wait.
        if (now == status_) return;
        status_ = now;
    }
    // Called with the lock released, since a listener may ask for status(), which takes it again.
    if (listener_.changed) listener_.changed();
}

Room::Status Room::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::optional<std::pair<int, std::string>> Room::takeSeat() {
    std::unique_lock lock(mutex_);
    for (int seat = 1; seat <= kRoomSeats; ++seat) {
        // The lowest free seat is given out. Finding and marking it under one lock keeps two
        // callers from getting the same one.
        if (!tokenHashes_[seat].empty()) continue;
        std::string token = newSeatToken();
        tokenHashes_[seat] = seatTokenHash(token);
        rules_->setTaken(seat, true);
        // saveSeats takes the lock itself, so it must be free by then. The token goes to the
        // caller; the room keeps its hash alone.
        lock.unlock();
        saveSeats();
        if (listener_.changed) listener_.changed();
        return std::make_pair(seat, std::move(token));
    }
    return std::nullopt;
}

bool Room::seatTaken(int seat) const {
    std::lock_guard lock(mutex_);
    return seat >= 1 && seat <= kRoomSeats && !tokenHashes_[seat].empty();
}

int Room::seatOf(const std::string& token) const {
    // A text without a token's form is turned away before any hashing; 0 stands for no seat.
    if (!isSeatToken(token)) return 0;
    const std::string hash = seatTokenHash(token);
    std::lock_guard lock(mutex_);
    for (int seat = 1; seat <= kRoomSeats; ++seat) {
        if (sameHash(tokenHashes_[seat], hash)) return seat;
    }
    return 0;
}

bool Room::offer(int seat, const ScriptEvent& event) { return machine_->offer(seat, event); }

void Room::handOver(int seat, int strength) {
    // The change travels as an event through the same offer as a seat's input, but in the name of
    // the room itself; the button field carries the strength.
    ScriptEvent event;
    event.kind = ScriptEvent::Kind::StandIn;
    event.slot = seat;  // a human shipowner's slot is its seat
    event.button = strength;
    machine_->offer(kRoomItself, event);
}

std::optional<std::string> Room::textFrom(std::uint64_t offset) const {
    // Copied once, because told_ can grow during the read. With 500 told and offset 480, 20 bytes
    // are returned; offset 500 gives an empty text, 501 none.
    const std::uint64_t end = told_;
    if (offset > end) return std::nullopt;
    const int fd = ::open(recordingPath().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text(static_cast<std::size_t>(end - offset), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        // pread may deliver less than asked, hence the loop; if the text stays incomplete, none of
        // it is returned.
        const ssize_t got = ::pread(fd, text.data() + done, text.size() - done, static_cast<off_t>(offset + done));
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (done != text.size()) return std::nullopt;
    return text;
}

std::optional<bool> Room::differs(std::uint64_t waits, std::uint64_t digest) const {
    std::lock_guard lock(mutex_);
    for (const auto& [at, own] : digests_) {
        // No value means that this turn's digest is not held, being dropped or not yet made, which
        // is not the same as agreement.
        if (at == waits) return own != digest;
    }
    return std::nullopt;
}

// The seats' tokens, hashed, one a line: "SEAT HASH".
void Room::saveSeats() {
    std::string text;
    {
        // The list is copied under the lock and written after it, so the disk holds nobody up.
        std::lock_guard lock(mutex_);
        for (int seat = 1; seat <= kRoomSeats; ++seat) {
            if (!tokenHashes_[seat].empty()) text += std::to_string(seat) + " " + tokenHashes_[seat] + "\n";
        }
    }
    std::string error;
    // A failed write is only reported: the seats stay taken in memory and the game goes on.
    if (!writeFileAtomically((folder_ / (code_ + ".seats")).string(), text, error))
        std::fprintf(stderr, "sevantik-server: room %s: %s\n", code_.c_str(), error.c_str());
}

void Room::loadSeats() {
    std::ifstream in(folder_ / (code_ + ".seats"));
    std::string line;
    // A missing file leaves all seats free. Lines with a bad seat number or hash length are
    // skipped, though they count towards the limit; for a seat listed twice the later line wins.
    for (int lines = 0; lines < kRoomSeats && std::getline(in, line); ++lines) {
        std::istringstream words(line);
        int seat = 0;
        std::string hash;
        if (words >> seat >> hash && seat >= 1 && seat <= kRoomSeats && hash.size() == 64) tokenHashes_[seat] = hash;
    }
}

}  // namespace sevantik
