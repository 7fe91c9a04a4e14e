// What the fleet's screens share in showing their texts: the names as the
// player should read them, and texts of several lines.
#pragma once

#include <string>
#include <string_view>

#include "game/game_state.h"
#include "screen/screen.h"
#include "texts/catalog.h"

namespace sevantik {

/// Company p's shipowner. A seat nobody entered keeps the game's own name,
/// which is translated; a typed name never is, whatever it happens to spell.
inline std::string shownOwnerName(const GameState& state, int p) {
    const auto slot = static_cast<std::size_t>(p);
    const std::string& name = state.players[slot].ownerName;
    return slot < state.defaultOwnerNames.size() && name == state.defaultOwnerNames[slot] ? translate(name) : name;
}

/// The lines of a text at one column, from a row on, `step` rows apart. A
/// translation breaks its lines where its own words want them.
inline void writeLines(Screen& screen, int column, int row, int step, std::string_view text) {
    for (;;) {
        const std::size_t end = text.find('\n');
        screen.writeAt(column, row, text.substr(0, end));
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
        row += step;
    }
}

}  // namespace sevantik
