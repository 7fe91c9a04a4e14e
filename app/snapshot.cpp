// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/snapshot.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "computer/computer_shipowner.h"
#include "game/main_screen.h"
#include "game/start_up.h"
#include "rules/state_json.h"

namespace sevantik {

namespace {

using nlohmann::json;

// The screens a turn begins with, by name: a later version may number them otherwise.
constexpr std::pair<ScreenId, const char*> kTurnStarts[] = {
    {ScreenId::QuarterNotice, "QuarterNotice"},
    {ScreenId::ComputerTurn, "ComputerTurn"},
};

/// Key texts hold bytes 0 and above 127: two hex digits a byte.
std::string hex(const std::string& bytes) {
    // The digits are lower case because Field::bytes() takes no others. A byte 0 followed by an H
    // becomes "0048". Plain bytes above 127 would not do: dump() throws on text that is not UTF-8.
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        // Where char is signed, a byte above 127 would be negative and index before the digits.
        const auto b = static_cast<unsigned char>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

/// A picture as runs: the colour as a letter a..p, then how often it repeats when more than once.
std::string runsOf(const Machine::Pixels& pixels) {
    // Three pixels of colour 0 and one of colour 15 give "a3p". pixelsOf() reads this back, so the
    // two must change together.
    std::string out;
    for (std::size_t i = 0; i < pixels.size();) {
        std::size_t j = i;
        while (j < pixels.size() && pixels[j] == pixels[i]) ++j;
        out += static_cast<char>('a' + (pixels[i] & 15));
        if (j - i > 1) out += std::to_string(j - i);
        // j has moved on by at least one pixel, as the first always equals itself, so the loop
        // ends.
        i = j;
    }
    return out;
}

template <typename T, std::size_t N>
json list(const std::array<T, N>& values) {
    json out = json::array();
    for (const T& v : values) out.push_back(v);
    return out;
}

}  // namespace

// Where control comes from counts too: the same two screens reached from elsewhere begin no turn.
// The two targets have to match kTurnStarts, since takeSnapshot() gives an empty text for a screen
// without a name there.
bool beginsTurn(ScreenId from, ScreenId to) {
    return (from == ScreenId::StartCycle || from == ScreenId::NextPlayer) &&
           (to == ScreenId::QuarterNotice || to == ScreenId::ComputerTurn);
}

// Writes one JSON object that readSnapshot() reads by the same names and continueFrom() puts back.
// A field added here has no effect until both of those know it.
std::string takeSnapshot(Game& game, Transfer at) {
    // Only a UniformRandom can say how many numbers it has drawn; with another source the cast
    // gives null and no snapshot is made.
    const auto* random = dynamic_cast<const UniformRandom*>(&game.random);
    const char* name = nullptr;
    for (const auto& [id, text] : kTurnStarts) {
        if (id == at.to) name = text;
    }
    // The seed and the number of draws are needed together, since the generator is brought back by
    // seeding it and skipping that many.
    if (!random || !game.seed || !game.pictures || !name) return {};
    json computers = json::array();
    // Slot 0 is included so that a place in the list is the slot's own number; readSnapshot()
    // insists on this length.
    for (int slot = 0; slot <= kCompanySlots; ++slot) {
        auto* policy = dynamic_cast<ComputerShipowner*>(game.computer(slot));
        if (game.computer(slot) && !policy) return {};  // a test's player, which keeps nothing
        // Each computer shipowner draws from a generator of its own, so its count is kept beside
        // the game's. A slot without one gets null, not 0, which would be a count.
        computers.push_back(policy ? json(policy->ownDraws().drawn()) : json(nullptr));
    }
    const Console& console = game.console;
    const InputState& in = console.input.state;
    const MachineState machine = console.machine.state();
    json keys = json::array();
    for (const std::string& key : machine.keys) keys.push_back(hex(key));
    // Each number must lie within the limits readSnapshot() sets for it, or the snapshot is
    // refused when it is read. The screen's mode and the machine's are kept apart, as are the two
    // mouse positions. Whether the icons and the ship images were cut is told by their element 1
    // being filled.
    json out = {
        {"at", name},
        {"argument", at.argument},
        {"seed", *game.seed},
        {"drawn", random->drawn()},
        {"computers", computers},
        {"choice", game.choiceBox.choiceResult},
        {"iconsCut", !game.pictures->iconImage[1].empty()},
        {"shipImagesCut", !game.pictures->shipTypeImage[1].empty()},
        {"screen",
         {{"mode", console.screen.egaMode() ? "EGA" : "CGA"},
          {"colourMap", list(console.screen.colourMap)},
          {"textColour", console.screen.textColour()},
          {"column", console.screen.cursorColumn()},
          {"row", console.screen.cursorRow()}}},
        {"input",
         {{"mousePresent", in.mousePresent},
          {"mouseFactor", in.mouseFactor},
          {"mouseButtons", in.mouseButtons},
          {"mouseX", in.mouseX},
          {"mouseY", in.mouseY},
          {"lastKey", hex(in.lastKey)},
          {"keyCode", in.keyCode},
          {"pointerX", in.pointerX},
          {"pointerY", in.pointerY}}},
        {"pointer",
         {{"keyPointerX", console.pointer.keyPointerX},
          {"keyPointerY", console.pointer.keyPointerY},
          {"keyText", hex(console.pointer.keyText)},
          {"moving", console.pointer.pace().moving},
          {"lastPassAt", console.pointer.pace().lastPassAt}}},
        {"machine",
         {{"mode", machine.mode == DisplayMode::Ega ? "EGA" : "CGA"},
          {"palette", list(machine.palette)},
          {"keys", keys},
          {"mouseX", machine.mouseX},
          {"mouseY", machine.mouseY},
          {"buttonsDown", machine.buttonsDown},
          {"buttonsLatched", machine.buttonsLatched},
          {"span", machine.span},
          {"cursorVisible", machine.cursorVisible},
          {"unread", machine.unread},
          {"now", machine.now},
          {"dayMs", machine.dayMs},
          {"waits", machine.waits}}},
        {"state", stateToJson(game.state)},
    };
    // Computer shipowners standing in for players away from a room, when there are any.
    std::array<int, kCompanySlots + 1> standIns{};
    for (int slot = 1; slot <= kCompanySlots; ++slot) standIns[static_cast<std::size_t>(slot)] = game.standInStrength(slot);
    // Left out when all are 0, which is also what readSnapshot() assumes when the list is missing.
    if (std::any_of(standIns.begin(), standIns.end(), [](int s) { return s != 0; })) out["standIns"] = list(standIns);
    // The turn cycle blanks the screen; should it ever not, the picture is kept too.
    const Machine::Pixels& pixels = console.machine.pixels();
    // A blank picture is left out as well; continueFrom() fills the screen with 0 when there is
    // none.
    if (std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p != 0; })) out["pixels"] = runsOf(pixels);
    // Without an indent dump() puts everything on one line, with line breaks inside texts escaped.
    return out.dump();
}

namespace {

/// One field of the snapshot, named for the reason of a refusal.
class Field {
public:
    // The value is held by reference, so the parsed JSON must outlive every Field made from it.
    // The place is the path so far, such as "snapshot.machine", and goes before the reason in a
    // refusal.
    Field(const json& value, std::string place) : value_(value), place_(std::move(place)) {}

    [[noreturn]] void refuse(const std::string& why) const { throw BadSnapshot(place_ + ": " + why); }
    // Goes one step down and lengthens the path, so that a missing value is reported as, for
    // example, "snapshot.machine.mouseX: missing".
    Field at(const char* key) const {
        if (!value_.is_object()) refuse("not an object");
        const auto it = value_.find(key);
        if (it == value_.end()) throw BadSnapshot(place_ + "." + key + ": missing");
        return Field(*it, place_ + "." + key);
    }
    const json& value() const { return value_; }
    std::uint64_t big(std::uint64_t high) const {
        // The parser stores whole numbers from 0 up as unsigned. So -1, 1.0 and a number too large
        // for 64 bits, which becomes a floating-point one, are all refused here.
        if (!value_.is_number_unsigned() || value_.get<std::uint64_t>() > high) refuse("not a number from 0 to " + std::to_string(high));
        return value_.get<std::uint64_t>();
    }
    int number(int low, int high) const {
        // The unsigned comparison is needed because a number above the range of long long wraps
        // when it is converted: 18446744073709551615 would turn into -1 and pass for mousePresent,
        // which allows -1 to 0. It works only while `high` is not negative.
        if (!value_.is_number_integer() || value_.get<long long>() < low || value_.get<long long>() > high ||
            (value_.is_number_unsigned() && value_.get<std::uint64_t>() > static_cast<std::uint64_t>(high)))
            refuse("not a number from " + std::to_string(low) + " to " + std::to_string(high));
        return static_cast<int>(value_.get<long long>());
    }
    bool flag() const {
        if (!value_.is_boolean()) refuse("not true or false");
        return value_.get<bool>();
    }
    /// A key text: a few bytes as hex digits.
    std::string bytes() const {
        if (!value_.is_string()) refuse("not a text");
        const std::string& text = value_.get_ref<const std::string&>();
        // At most eight digits, so four bytes. An empty text passes and gives an empty key; where
        // a key is required the caller checks for that.
        if (text.size() % 2 != 0 || text.size() > 8) refuse("not a key");
        std::string out;
        for (std::size_t i = 0; i < text.size(); i += 2) {
            int b = 0;
            for (std::size_t k = i; k < i + 2; ++k) {
                const char c = text[k];
                const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
                if (d < 0) refuse("not a key");
                // "48" gives 4, then 4 * 16 + 8 = 72, the letter H.
                b = b * 16 + d;
            }
            out += static_cast<char>(b);
        }
        return out;
    }
    DisplayMode mode() const {
        // A JSON value that is not a text is unequal to both names, so it ends in the refusal
        // without a check of its type.
        if (value_ == "EGA") return DisplayMode::Ega;
        if (value_ != "CGA") refuse("neither EGA nor CGA");
        return DisplayMode::Cga;
    }
    template <std::size_t N>
    std::array<int, N> numbers(int low, int high) const {
        if (!value_.is_array() || value_.size() != N) refuse("not a list of " + std::to_string(N));
        std::array<int, N> out{};
        // Each element gets a Field of its own, so a refusal names its place, as in
        // "snapshot.screen.colourMap[3]".
        for (std::size_t i = 0; i < N; ++i) out[i] = Field(value_[i], place_ + "[" + std::to_string(i) + "]").number(low, high);
        return out;
    }

private:
    const json& value_;
    std::string place_;
};

// Turns the runs of runsOf() back into pixels and accepts nothing but exactly one full screen,
// which continueFrom() relies on when it copies them.
std::vector<std::uint8_t> pixelsOf(const Field& field) {
    if (!field.value().is_string()) field.refuse("not a text");
    const std::string& runs = field.value().get_ref<const std::string&>();
    std::vector<std::uint8_t> out;
    out.reserve(kScreenWidth * kScreenHeight);
    for (std::size_t i = 0; i < runs.size();) {
        const char colour = runs[i++];
        if (colour < 'a' || colour > 'p') field.refuse("not a picture");
        std::size_t count = 0, digits = 0;
        // Six digits keep the count at 999999 or less, so it cannot overflow. A seventh digit is
        // left for the next round, where it is refused because it is no colour.
        for (; i < runs.size() && runs[i] >= '0' && runs[i] <= '9' && digits < 6; ++i, ++digits)
            count = count * 10 + static_cast<std::size_t>(runs[i] - '0');
        // A letter alone is one pixel. A written 0 as in "a0" is something else and is refused
        // below.
        if (digits == 0) count = 1;
        // Checked before the run is added, so a large count never makes the list grow beyond one
        // screen.
        if (count == 0 || out.size() + count > static_cast<std::size_t>(kScreenWidth * kScreenHeight))
            field.refuse("not a picture");
        out.insert(out.end(), count, static_cast<std::uint8_t>(colour - 'a'));
    }
    if (out.size() != static_cast<std::size_t>(kScreenWidth * kScreenHeight)) field.refuse("not a whole picture");
    return out;
}

constexpr std::uint64_t kMostDraws = 100'000'000;  // beyond any game, and skipped in a fraction of a second
// Two values up to this limit still add up without overflow in 64 bits.
constexpr std::uint64_t kMostClock = std::uint64_t{1} << 62;

}  // namespace

KeptTurn readSnapshot(std::string_view text) {
    json parsed;
    try {
        // Nesting is bounded by the line's length, and the parser's depth by nlohmann's own limits.
        parsed = json::parse(text);
    } catch (const json::exception& e) {
        // Passed on as BadSnapshot, so that a caller has one kind of error to catch for broken
        // JSON and for wrong values.
        throw BadSnapshot(std::string("not JSON: ") + e.what());
    }
    const Field f(parsed, "snapshot");
    KeptTurn k;
    const Field at = f.at("at");
    bool known = false;
    for (const auto& [id, name] : kTurnStarts) {
        if (at.value() == name) {
            k.at.to = id;
            known = true;
        }
    }
    if (!known) at.refuse("no turn's start");
    // Neither screen a turn begins with takes an argument, so only 0 is accepted.
    k.at.argument = f.at("argument").number(0, 0);
    k.seed = f.at("seed").big(~std::uint64_t{0});
    k.drawn = f.at("drawn").big(kMostDraws);
    // Only the list's length is checked here. Which places must hold a count and which null
    // depends on the state, read further down.
    const Field computers = f.at("computers");
    if (!computers.value().is_array() || computers.value().size() != kCompanySlots + 1)
        computers.refuse("not a list of " + std::to_string(kCompanySlots + 1));
    k.choiceResult = f.at("choice").number(0, 100);
    k.iconsCut = f.at("iconsCut").flag();
    k.shipImagesCut = f.at("shipImagesCut").flag();
    const Field screen = f.at("screen");
    k.mode = screen.at("mode").mode();
    k.colourMap = screen.at("colourMap").numbers<16>(0, 15);
    k.textColour = screen.at("textColour").number(0, 15);
    k.column = screen.at("column").number(1, kTextColumns);
    // One row below the last text row is accepted as well.
    k.row = screen.at("row").number(1, kTextRows + 1);
    const Field in = f.at("input");
    k.input.mousePresent = in.at("mousePresent").number(-1, 0);
    k.input.mouseFactor = in.at("mouseFactor").number(1, 2);
    k.input.mouseButtons = in.at("mouseButtons").number(0, 3);
    k.input.mouseX = in.at("mouseX").number(0, 2 * kScreenWidth);
    k.input.mouseY = in.at("mouseY").number(0, kScreenHeight);
    k.input.lastKey = in.at("lastKey").bytes();
    k.input.keyCode = in.at("keyCode").number(0, 255);
    k.input.pointerX = in.at("pointerX").number(-kScreenWidth, 2 * kScreenWidth);
    k.input.pointerY = in.at("pointerY").number(-kScreenHeight, 2 * kScreenHeight);
    const Field pointer = f.at("pointer");
    k.keyPointerX = pointer.at("keyPointerX").number(-kScreenWidth, 2 * kScreenWidth);
    k.keyPointerY = pointer.at("keyPointerY").number(-kScreenHeight, 2 * kScreenHeight);
    k.keyText = pointer.at("keyText").bytes();
    k.pace.moving = pointer.at("moving").flag();
    k.pace.lastPassAt = pointer.at("lastPassAt").big(kMostClock);
    const Field m = f.at("machine");
    k.machine.mode = m.at("mode").mode();
    k.machine.palette = m.at("palette").numbers<16>(0, 15);
    const Field keys = m.at("keys");
    if (!keys.value().is_array() || keys.value().size() > 64) keys.refuse("not a list of at most 64 keys");
    for (std::size_t i = 0; i < keys.value().size(); ++i) {
        const Field key(keys.value()[i], "snapshot.machine.keys[" + std::to_string(i) + "]");
        k.machine.keys.push_back(key.bytes());
        // bytes() lets an empty text through, but a key waiting in the queue must have at least
        // one byte.
        if (k.machine.keys.back().empty()) key.refuse("not a key");
    }
    k.machine.mouseX = m.at("mouseX").number(0, kScreenWidth - 1);
    k.machine.mouseY = m.at("mouseY").number(0, kScreenHeight - 1);
    k.machine.buttonsDown = m.at("buttonsDown").number(0, 3);
    k.machine.buttonsLatched = m.at("buttonsLatched").number(0, 3);
    k.machine.span = m.at("span").number(1, 2);
    k.machine.cursorVisible = m.at("cursorVisible").flag();
    k.machine.unread = m.at("unread").flag();
    k.machine.now = m.at("now").big(kMostClock);
    // A day has 24 * 60 * 60 * 1000 = 86,400,000 milliseconds, so this is its last one; the limit
    // also makes the narrowing to 32 bits lossless.
    k.machine.dayMs = static_cast<std::uint32_t>(m.at("dayMs").big(86'399'999));
    k.machine.waits = m.at("waits").big(kMostClock);
    if (parsed.contains("pixels")) k.pixels = pixelsOf(f.at("pixels"));
    try {
        k.state = stateFromJson(f.at("state").value());
    } catch (const BadState& e) {
        // The path is put in front, so that an error in the state reads like one in any other
        // field.
        throw BadSnapshot(std::string("snapshot.") + e.what());
    }
    if (parsed.contains("standIns")) {
        k.standIns = f.at("standIns").numbers<kCompanySlots + 1>(0, kComputerStrengths);
        for (int slot = 0; slot <= kCompanySlots; ++slot) {
            // Human players hold the slots from 1 to playerCount. Slot 0 and those above must have
            // strength 0, as there is nobody to stand in for.
            const bool human = slot >= 1 && slot <= k.state.playerCount;
            if (!human && k.standIns[static_cast<std::size_t>(slot)] != 0)
                f.at("standIns").refuse("a stand-in for a slot no human plays");
        }
    }
    // The slot's range is tested before the array is read, because the current player is passed in
    // here before its own range is checked below.
    const auto standsIn = [&](int slot) { return slot >= 0 && slot <= kCompanySlots && k.standIns[static_cast<std::size_t>(slot)] != 0; };
    // A computer's turn can be played only by a computer shipowner or by one standing in for a
    // player; otherwise nobody would be there to play it.
    if (!k.state.isComputer(k.state.currentPlayer) && !standsIn(k.state.currentPlayer) &&
        k.at.to == ScreenId::ComputerTurn)
        at.refuse("a computer's turn for a human");
    if (k.state.currentPlayer < 1 || k.state.currentPlayer > k.state.shipownerCount())
        throw BadSnapshot("snapshot.state.currentPlayer: nobody's turn");
    for (int slot = 0; slot <= kCompanySlots; ++slot) {
        const Field drawn(computers.value()[static_cast<std::size_t>(slot)],
                          "snapshot.computers[" + std::to_string(slot) + "]");
        if (k.state.isComputer(slot) || standsIn(slot)) {
            k.computerDrawn[static_cast<std::size_t>(slot)] = drawn.big(kMostDraws);
        } else if (!drawn.value().is_null()) {
            drawn.refuse("not null for a slot no computer plays");
        }
    }
    return k;
}

// Expects a KeptTurn as readSnapshot() returns it and checks nothing again. The order of the steps
// matters: drawing comes before the picture and the screen's fields are restored, and the state
// before the shipowners and their generators.
void continueFrom(Game& game, const KeptTurn& k, ScriptReader rest) {
    Console& console = game.console;
    Screen& screen = console.screen;
    // The screen's mode first: setting it sets the machine's, which the machine's own state then overrules.
    screen.setMode(k.mode);
    console.machine.continueFrom(k.machine, std::move(rest));
    // Loaded before the steps below, which cut their blocks from these pictures.
    StartUp::loadPictures(game);
    // The blocks are cut from the pictures as the screens cut them, and the picture then put back.
    if (k.iconsCut) MainScreen::drawPicture(game);
    if (k.shipImagesCut) {
        // The ship images are cut from what is on the screen, so the shipyard's picture has to be
        // there first.
        screen.putBlock(0, 0, game.blocks().shipyardPicture, PutMode::Overwrite);
        MainScreen::cutShipImages(game);
    }
    // Has to follow the cutting above, which leaves its pictures on the screen.
    Machine::Pixels& pixels = console.machine.pixels();
    if (k.pixels) {
        // The copy checks no length; pixelsOf() has let only a whole screen through.
        std::copy(k.pixels->begin(), k.pixels->end(), pixels.begin());
    } else {
        pixels.fill(0);
    }
    // These come after the mode and the drawing, so that whatever those steps left in them is
    // overruled.
    screen.colourMap = k.colourMap;
    screen.setTextColour(k.textColour);
    screen.restoreCursor(k.column, k.row);
    console.input.state = k.input;
    console.pointer.keyPointerX = k.keyPointerX;
    console.pointer.keyPointerY = k.keyPointerY;
    console.pointer.keyText = k.keyText;
    console.pointer.setPace(k.pace);
    // Set before the computer shipowners are seated, so that they are seated for this game's
    // players.
    game.state = k.state;
    game.seed = k.seed;
    game.random.reseed(k.seed);
    // With seed 5 and 120 draws kept, the generator starts again from 5 and passes over 120
    // numbers, so the next one drawn is the 121st, as it would have been without the break.
    // Seeding after the skip would undo it.
    if (auto* random = dynamic_cast<UniformRandom*>(&game.random)) random->skip(k.drawn);
    game.choiceBox.choiceResult = k.choiceResult;
    game.seatComputerPolicies();
    for (int slot = 1; slot <= kCompanySlots; ++slot) game.standIn(slot, k.standIns[static_cast<std::size_t>(slot)]);
    for (int slot = 1; slot <= kCompanySlots; ++slot) {
        // Each own generator is moved on by its slot's count, after the last step that changes who
        // plays. A slot without a computer shipowner is passed over; its count has stayed 0.
        if (auto* policy = dynamic_cast<ComputerShipowner*>(game.computer(slot)))
            policy->ownDraws().skip(k.computerDrawn[static_cast<std::size_t>(slot)]);
    }
}

}  // namespace sevantik
