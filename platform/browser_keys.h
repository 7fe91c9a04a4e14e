// SPDX-License-Identifier: GPL-3.0-or-later
// A browser's key events as the game's key texts: the same texts the window gives.
#pragma once

#include <string>
#include <string_view>

namespace sevantik {

/// The key text of a key event by its `key` value ("Enter", "ArrowUp", "F3",
/// "ä", " "): one code page 437 character, or the character 0 and a scan code.
/// "" for a key the game has no text for: a modifier, a dead key, a character
/// the code page lacks. With `command` held (Ctrl without AltGr, or Meta) a
/// character is the browser's shortcut, not typing, and gives "" too.
std::string browserKeyText(std::string_view key, bool command);

}  // namespace sevantik
