// SPDX-License-Identifier: GPL-3.0-or-later
// Input scripts from anywhere: a bad line may only be refused with its number,
// and every event read must lie within what the game can be handed.
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/machine.h"
#include "platform/script.h"

using namespace sevantik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        for (const ScriptEvent& e : parseScript(in)) {
            if (e.line < 1 || e.x < 0 || e.x >= kScreenWidth || e.y < 0 || e.y >= kScreenHeight) __builtin_trap();
            if ((e.button != 1 && e.button != 2) || e.ms > kStepMostMs) __builtin_trap();
            if (e.kind == ScriptEvent::Kind::Key && (e.key.empty() || e.key.size() > 2)) __builtin_trap();
        }
    } catch (const FatalError&) {
    }
    return 0;
}
