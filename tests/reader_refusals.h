// SPDX-License-Identifier: GPL-3.0-or-later
// Texts the script reader must refuse, each with a piece of the reason it must give.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "platform/script.h"

namespace sevantik::testing {

inline void expectReaderRefuses(const std::vector<std::pair<std::string, std::string>>& bad) {
    for (const auto& [text, says] : bad) {
        try {
            ScriptReader{text};
            ADD_FAILURE() << text.substr(0, 60);
        } catch (const FatalError& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}

}  // namespace sevantik::testing
