// SPDX-License-Identifier: GPL-3.0-or-later
// The random player's hands: its draws, single events, blind input, and
// input aimed at a point, a menu line, a number or a field. What it does on
// each screen is in random_player_screens.cpp.
#include "tests/soak/random_player.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/script.h"
#include "ui/choice_box.h"

namespace sevantik::soak {

namespace {

/// Key names of the script besides single characters.
constexpr std::array<const char*, 18> kNamedKeys{"Enter", "Backspace", "Space", "Escape", "Tab",  "Up",
                                                 "Down",  "Left",      "Right", "Home",   "End",  "PgUp",
                                                 "PgDn",  "Ins",       "Del",   "F1",     "F5",   "F10"};
/// What a player types into names and numbers: letters, digits, signs and the umlauts.
constexpr std::string_view kTyped =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-+*#/!?"
    "\x84\x94\x81\x8e\x99\x9a\xe1";

}  // namespace

RandomPlayer::RandomPlayer(HeadlessMachine& machine, Game& game, const RunConfig& config, std::uint64_t seed)
    : machine_(machine), game_(game), config_(config), draws_(mixedSeed(~seed)) {}

int RandomPlayer::below(int n) { return n <= 1 ? 0 : static_cast<int>(draws_() % static_cast<std::uint64_t>(n)); }
int RandomPlayer::between(int low, int high) { return low + below(high - low + 1); }
bool RandomPlayer::chance(double p) { return static_cast<double>(draws_() >> 11) * 0x1.0p-53 < p; }

void RandomPlayer::key(const std::string& name) { keyText(keyTextOfName(name)); }
void RandomPlayer::keyText(const std::string& text) {
    machine_.addKey(text);
    ++added_;
}
void RandomPlayer::click(int x, int y, int button) {
    machine_.addClick(std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1), button);
    ++added_;
}
void RandomPlayer::move(int x, int y) {
    machine_.addMove(std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1));
    ++added_;
}
void RandomPlayer::wait(int ms) {
    machine_.addWait(ms);
    ++added_;
}
void RandomPlayer::hold(int button, int ms) {
    machine_.addPress(button);
    wait(ms);
    machine_.addRelease(button);
    added_ += 2;
}

std::string RandomPlayer::randomText(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += kTyped[static_cast<std::size_t>(below(static_cast<int>(kTyped.size())))];
    return text;
}

void RandomPlayer::blindEvent() {
    // Mouse events do nothing without a mouse: fewer of them then. With one,
    // fewer keys: the screens that follow the mouse leave them in the buffer,
    // where they would answer the next number entry at once.
    const int mouseWeight = config_.mouse ? 12 : 1;
    const int pick = below(14 + 4 * mouseWeight);
    if (pick < 5) {
        keyText(randomText(1));
    } else if (pick < 8) {
        key(kNamedKeys[static_cast<std::size_t>(below(static_cast<int>(kNamedKeys.size())))]);
    } else if (pick < 10) {
        key("Enter");
    } else if (pick < 11) {
        for (char c : randomText(between(2, 8))) keyText(std::string(1, c));
    } else if (pick < 13) {
        wait(between(10, 3000));
    } else if (pick < 14) {
        hold(between(1, 2), between(50, 2500));
    } else if (pick < 14 + 2 * mouseWeight) {
        click(below(kScreenWidth), below(kScreenHeight), chance(0.7) ? 1 : 2);
    } else if (pick < 14 + 3 * mouseWeight) {
        move(below(kScreenWidth), below(kScreenHeight));
    } else if (chance(0.5)) {
        machine_.addPress(between(1, 2));
        ++added_;
    } else {
        machine_.addRelease(between(1, 2));
        ++added_;
    }
}

void RandomPlayer::blind(int count) {
    for (int i = 0; i < count; ++i) blindEvent();
}

void RandomPlayer::confirm() {
    if (config_.mouse && chance(0.85)) {
        click(below(kScreenWidth), below(kScreenHeight));
    } else {
        key("Enter");
    }
}

void RandomPlayer::keyPointerTo(int x, int y) {
    // The keyboard pointer: sideways, then another key, then up and down, then Enter.
    const InputState& in = game_.input().state;
    for (int px = in.pointerX; px < x; px += 10) key(chance(0.5) ? "6" : "Right");
    for (int px = in.pointerX; px > x; px -= 10) key(chance(0.5) ? "4" : "Left");
    key("x");
    for (int py = in.pointerY; py < y; py += 10) key(chance(0.5) ? "2" : "Down");
    for (int py = in.pointerY; py > y; py -= 10) key(chance(0.5) ? "8" : "Up");
    key("Enter");
}

void RandomPlayer::pointAt(int x, int y) {
    if (config_.mouse) {
        click(x, y);
    } else {
        // The keyboard pointer stands on multiples of 10 from 0 to 310 and 190.
        keyPointerTo(std::clamp((x + 5) / 10 * 10, 0, 310), std::clamp((y + 5) / 10 * 10, 0, 190));
    }
}

void RandomPlayer::menuSteps(int steps, bool choose) {
    if (!config_.mouse) {
        for (int i = 0; i < std::abs(steps); ++i)
            key(steps > 0 ? (chance(0.5) ? "2" : "Down") : (chance(0.5) ? "8" : "Up"));
        if (choose) key("Enter");
        return;
    }
    // A marker that follows the mouse steps once for each move in a direction.
    const MouseReading at = machine_.pointerPosition();
    const int dir = steps > 0 ? 1 : -1, stride = 6;
    int y = at.y, count = std::abs(steps);
    if (y + dir * stride * count < 0 || y + dir * stride * count >= kScreenHeight) {
        // No room: a jump the other way first, which steps the marker back once.
        y = dir > 0 ? 4 : kScreenHeight - 5;
        move(at.x, y);
        ++count;
    }
    for (int i = 0; i < count; ++i) {
        y += dir * stride;
        move(at.x, y);
    }
    if (choose) click(at.x, y);
}

void RandomPlayer::number() {
    std::string text;
    switch (below(8)) {
    case 0: text = std::to_string(between(1, 9)); break;
    case 1: text = std::to_string(between(10, 999)); break;
    case 2: text = std::to_string(between(1000, 99999)); break;
    case 3: text = std::to_string(between(100000, 999999)); break;
    // Built by appending: "literal" + string draws a -Wrestrict false alarm from g++ 12 at -O2.
    case 4: text = std::to_string(between(0, 99)); text += '.'; text += std::to_string(between(0, 9)); break;
    case 5: text = std::string(1, '-'); text += std::to_string(between(1, 9999)); break;
    case 6:
        if (chance(0.5)) {
            text = std::string(1, '.');
            text += std::to_string(between(1, 99));
        } else {
            text = std::to_string(between(1, 99));
            text += '.';
        }
        break;
    default: text = randomText(between(0, 6)); break;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A slip put right: a wrong character taken back.
        if (i + 1 < 6 && chance(0.05)) {
            keyText(randomText(1));
            key("Backspace");
        }
        keyText(text.substr(i, 1));
    }
    if (text.size() < 6) key("Enter");
}

void RandomPlayer::chooseOption(const std::string& description, int option) {
    if (!config_.mouse) {
        // The hot letter of the option.
        const ChoiceBoxLayout layout = ChoiceBoxLayout::of(description);
        keyText(std::string(1, layout.hotLetters[static_cast<std::size_t>(option)]));
        return;
    }
    const ChoiceBoxLayout layout = ChoiceBoxLayout::of(description);
    const int x = layout.frameLeft[static_cast<std::size_t>(option)] + 4 * layout.fieldWidth;
    click(x, 8 * layout.optionsRow + 2);
}

void RandomPlayer::field(int width, bool filled) {
    if (!filled) {
        if (chance(0.1)) {
            keyText(randomText(1));
            key("Backspace");
        }
        key("Enter");
        return;
    }
    const int length = between(1, width);
    const std::string text = randomText(length);
    for (int i = 0; i < length; ++i) {
        // Keys a name field drops, and a slip taken back while there is room for it.
        if (chance(0.04)) key(chance(0.5) ? "Tab" : "Up");
        if (i + 1 < width && chance(0.08)) {
            keyText(randomText(1));
            key("Backspace");
        }
        keyText(text.substr(static_cast<std::size_t>(i), 1));
    }
    if (length < width) key("Enter");
}

}  // namespace sevantik::soak
