// SPDX-License-Identifier: GPL-3.0-or-later
// The game in a language for as long as a test needs it, German again after.
#pragma once

#include <gtest/gtest.h>

#include "texts/catalog.h"

namespace sevantik::testing {

struct LanguageScope {
    explicit LanguageScope(std::string_view code) { EXPECT_TRUE(setLanguage(code)) << code; }
    ~LanguageScope() { setLanguage(kGerman); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

}  // namespace sevantik::testing
