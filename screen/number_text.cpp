// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/number_text.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "texts/catalog.h"

namespace sevantik {

namespace {

// The decimal digits of |x| (far more than any rounding here looks at) and the
// power of ten of the first one: |x| = 0.d1d2d3... * 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits exactDigits(double magnitude) {
    Digits d;
    if (magnitude == 0) return d;
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.100e", magnitude);
    const std::string text(buffer);
    const auto e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::stoi(text.substr(e + 1)) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// The fewest digits that read back as the same double.
Digits shortestDigits(double magnitude) {
    Digits d;
    if (magnitude == 0) return d;
    char buffer[64];
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, magnitude);
        if (std::strtod(buffer, nullptr) == magnitude) break;
    }
    const std::string text(buffer);
    const auto e = text.find('e');
    d.digits = text.substr(0, 1) + (e > 1 ? text.substr(2, e - 2) : "");
    d.exponent = std::stoi(text.substr(e + 1)) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps `keep` digits and rounds away from zero when the first digit cut off
// is 5 or more, which is how the game rounds for display.
void roundDigits(Digits& d, int keep) {
    if (keep < 0) {
        d = {};
        return;
    }
    if (static_cast<int>(d.digits.size()) <= keep) return;
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

std::string significantText(double x, int significant, char exponentLetter, bool shortest = false) {
    std::string text = (x < 0) ? "-" : " ";
    // A double such as 98.9 is a hair off in binary; its sixteenth digit
    // would show that hair (98.90000000000001). Where a shorter text reads
    // back as the same number, that text is the number.
    Digits d = shortest ? shortestDigits(std::fabs(x)) : Digits{};
    if (!shortest || static_cast<int>(d.digits.size()) > significant) d = exactDigits(std::fabs(x));
    roundDigits(d, significant);
    if (d.digits.empty()) return text + "0";
    // Plain from 0.01 up to the largest number of the significant digits; the
    // exponent form outside, as the old number printing did.
    if (d.exponent > significant || d.exponent < -1) {
        text += d.digits.substr(0, 1);
        if (d.digits.size() > 1) {
            // Not "." + substr(): g++ 12 at -O2 warns of an overlap there that cannot be (-Wrestrict).
            text += '.';
            text += d.digits.substr(1);
        }
        const int e = d.exponent - 1;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%c%c%02d", exponentLetter, e < 0 ? '-' : '+', std::abs(e));
        return text + buffer;
    }
    const auto count = static_cast<int>(d.digits.size());
    if (d.exponent <= 0) return text + "." + std::string(static_cast<std::size_t>(-d.exponent), '0') + d.digits;
    if (count <= d.exponent) return text + d.digits + std::string(static_cast<std::size_t>(d.exponent - count), '0');
    return text + d.digits.substr(0, static_cast<std::size_t>(d.exponent)) + "." +
           d.digits.substr(static_cast<std::size_t>(d.exponent));
}

}  // namespace

std::string numberText(float x) { return significantText(static_cast<double>(x), 7, 'E'); }

std::string longNumberText(double x) { return significantText(x, 16, 'D', true); }

std::string patternText(std::string_view pattern, double x) {
    const auto point = pattern.find('.');
    const int integerPlaces = static_cast<int>(point == std::string_view::npos ? pattern.size() : point);
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);

    Digits d = exactDigits(std::fabs(x));
    roundDigits(d, d.exponent + decimals);
    // Integer and fraction digits of the rounded magnitude.
    std::string integer, fraction(static_cast<std::size_t>(decimals), '0');
    for (int i = 0; i < static_cast<int>(d.digits.size()); ++i) {
        const int place = d.exponent - 1 - i;  // power of ten of this digit
        const char digit = d.digits[static_cast<std::size_t>(i)];
        if (place >= 0) {
            integer += digit;
        } else {
            fraction[static_cast<std::size_t>(-place - 1)] = digit;
        }
    }
    if (d.exponent > static_cast<int>(d.digits.size())) {
        integer += std::string(static_cast<std::size_t>(d.exponent - static_cast<int>(d.digits.size())), '0');
    }
    if (integer.empty() && integerPlaces > 0) integer.push_back('0');  // not = "0": a -Wrestrict false alarm of g++ 12
    const bool negative = x < 0 && !d.digits.empty();
    if (negative) integer = "-" + integer;

    std::string text;
    if (static_cast<int>(integer.size()) > integerPlaces) {
        text = "%" + integer;
    } else {
        text = std::string(static_cast<std::size_t>(integerPlaces) - integer.size(), ' ') + integer;
    }
    if (decimals > 0) text += "." + fraction;
    return text;
}

std::string amountText(double value, int width) {
    const auto v = static_cast<float>(value);
    std::string t = numberText(v);
    if (v == std::floor(v)) {
        t += ".00";
    } else if (t.size() >= 2 && t[t.size() - 2] == '.') {
        t += "0";
    }
    if (v > 0 && v < 1) t[0] = '0';
    while (static_cast<int>(t.size()) < width) t.insert(t.begin(), ' ');
    return t;
}

std::string shownNumber(std::string text) {
    // TRANSLATORS: width 4; how your language writes one half in running
    // text: ".5" where it writes no zero before the point, else "0.5", with
    // its own decimal mark ("0,5"); the game's other numbers follow it
    const std::string sample = trc("a number below one", ".5");
    if (sample == ".5" || sample.size() < 2) return text;
    const bool zero = sample[0] == '0';
    const char mark = sample[sample.size() - 2];
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return text;
    text[point] = mark;
    if (zero && (point == 0 || text[point - 1] == ' ' || text[point - 1] == '-')) {
        text.insert(point, 1, '0');
        // A figure padded in a field keeps the field's width: the zero takes a blank of the padding.
        if (text.starts_with("  ")) text.erase(0, 1);
    }
    return text;
}

std::string quarterLabel(const std::string& label) {
    // TRANSLATORS: width 3; counting %s as 2: a quarter's label ("3/87", the
    // third quarter of 1987; 4 characters) as the head of a column of figures
    return trcf("a quarter as a column head", "%s", {label});
}

std::string quarterHeads(std::string head, const std::string* labels, std::size_t count, std::size_t pitch) {
    std::size_t end = head.size() + 4;
    for (std::size_t i = 0; i < count; ++i, end += pitch) {
        const std::string shown = quarterLabel(labels[i]);
        const std::size_t start = end >= shown.size() ? end - shown.size() : 0;
        while (head.size() > start && head.back() == ' ') head.pop_back();
        if (head.size() < start) head.append(start - head.size(), ' ');
        head += shown;
    }
    return head;
}

std::string lastOfPadded(const std::string& text, std::size_t width) {
    const std::string padded = std::string(width, ' ') + text;
    return padded.substr(padded.size() - width);
}

std::string padOrCut(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

}  // namespace sevantik
