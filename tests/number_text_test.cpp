// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/number_text.h"

#include <gtest/gtest.h>

#include "language_scope.h"

namespace sevantik {
namespace {

// Checks how numbers are turned into text: the short form of a float, the long form of a double,
// digit patterns, and the form shown in the current language. The short and long forms put a blank
// before a number that is not negative and leave out the zero before the point. shownNumber()
// works on a text that is already formed, so numberText() or amountText() runs first.
struct NumberCase {
    float x;
    const char* text;
};

TEST(NumberText, ShortFormsAndRounding) {
    // Seven digits are kept: 9999999 is still written out, while 10000000 turns to an exponent.
    // Small numbers do so too, as .01 stays but 0.001 becomes 1E-03.
    const NumberCase cases[] = {
        {5, " 5"},
        {1.5f, " 1.5"},
        {0.5f, " .5"},
        {12345.67f, " 12345.67"},
        {-0.25f, "-.25"},
        {0, " 0"},
        {100, " 100"},
        {0.01f, " .01"},
        {-3, "-3"},
        {2.5f, " 2.5"},
        {5.37f, " 5.37"},
        {0.52f, " .52"},
        {12345678, " 1.234568E+07"},
        {10000000, " 1E+07"},
        {9999999, " 9999999"},
        {-12345678, "-1.234568E+07"},
        {1234567.5f, " 1234568"},  // away from zero at the 8th digit
        {0.001f, " 1E-03"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.x), c.text) << c.x;
}

TEST(NumberText, LongFormHasSixteenDigits) {
    EXPECT_EQ(longNumberText(123456.789), " 123456.789");
    EXPECT_EQ(longNumberText(1234567890123.0), " 1234567890123");
    EXPECT_EQ(longNumberText(-4.9), "-4.9");
    EXPECT_EQ(longNumberText(-989 / 10.0), "-98.9");  // not -98.90000000000001
    EXPECT_EQ(longNumberText(0.1 + 0.2), " .3");      // seventeen digits, rounded to sixteen
    EXPECT_EQ(longNumberText(1.0 / 3), " .3333333333333333");
    // The long form marks its exponent with D where the short form has E.
    EXPECT_EQ(longNumberText(1e20), " 1D+20");
}

struct PatternCase {
    const char* pattern;
    double x;
    const char* text;
};

TEST(NumberText, DigitPatterns) {
    // A number too wide for its pattern is written in full behind a %. The minus sign takes up a
    // place, so -99.5 fits "###.##" and -123.45 does not. Halves round away from zero: 12.5 gives
    // 13 and -12.5 gives -13.
    const PatternCase cases[] = {
        {"###.##", 0, "  0.00"},
        {"###.##", 999.99, "999.99"},
        {"###.##", 1000, "%1000.00"},
        {"###.##", -99.5, "-99.50"},
        {"###.##", 12.344, " 12.34"},
        {"###.##", 0.5, "  0.50"},
        {"###.##", 1.5, "  1.50"},
        {"###.##", 12, " 12.00"},
        {"###.##", -1.5, " -1.50"},
        {"###.##", 1234.5, "%1234.50"},
        {"###.##", -123.45, "%-123.45"},
        {"###.##", 0.48, "  0.48"},
        {"###.##", -0.51, " -0.51"},
        {"###.##", 0.125, "  0.13"},
        {"###.##", 99.999, "100.00"},
        {"####", 12.6, "  13"},
        {"####", 12.4, "  12"},
        {"####", 12.5, "  13"},
        {"####", 0, "   0"},
        {"####", 12345, "%12345"},
        {"####", -12.5, " -13"},
        {"#######", 100000, " 100000"},
        {"#######", 8000, "   8000"},
    };
    for (const auto& c : cases) EXPECT_EQ(patternText(c.pattern, c.x), c.text) << c.pattern << " " << c.x;
}

// A number and a quarter's label as each language writes them: German as
// the game always did, English with the zero before the point and a "Q".
TEST(NumberText, NumbersAndQuartersInTheLanguageShown) {
    const std::string quarters[] = {"2/87", "3/87", "4/87"};
    const struct {
        const char* language;
        std::vector<std::string> numbers;  // " .5", "-.25", " 12.5", " 3", " 1.5E+07", then -0.5 in a field of 7
        std::string heads;
    } cases[] = {
        {"de", {" .5", "-.25", " 12.5", " 3", " 1.5E+07", "   -.50"}, "WARE   2/87  3/87  4/87"},
        {"en", {" 0.5", "-0.25", " 12.5", " 3", " 1.5E+07", "  -0.50"}, "WARE  Q2/87 Q3/87 Q4/87"},
        {"qt", {" 0.5", "-0.25", " 12.5", " 3", " 1.5E+07", "  -0.50"}, "WARE  Q2/87 Q3/87 Q4/87"},  // English's
    };
    for (const auto& c : cases) {
        // Needs a name: a temporary would set German back before the next line runs.
        testing::LanguageScope scope(c.language);
        std::vector<std::string> numbers;
        for (const float x : {0.5f, -0.25f, 12.5f, 3.0f, 1.5e7f}) numbers.push_back(shownNumber(numberText(x)));
        // The field stays 7 wide in each language, as the English zero takes the place of a blank.
        numbers.push_back(shownNumber(amountText(-0.5, 7)));
        EXPECT_EQ(numbers, c.numbers) << c.language;
        // The Q likewise replaces the blank before each quarter, so the columns stay in line.
        EXPECT_EQ(quarterHeads("WARE   ", quarters, 3), c.heads) << c.language;
    }
}

}  // namespace
}  // namespace sevantik
