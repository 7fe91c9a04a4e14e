// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/notice_painter.h"

#include <algorithm>
#include <vector>

#include "screen/screen.h"
#include "texts/catalog.h"

namespace sevantik {

namespace {

constexpr std::size_t kWidest = 34;  // characters between the frames

/// Display memory to draw on and nothing else.
class Canvas : public Machine {
protected:
    void waitIdle(std::optional<std::uint64_t>) override {}
    void pauseFor(double) override {}
    std::uint64_t clockNow() override { return 0; }
    void playTone(double, double) override {}
    bool hasMouse() const override { return false; }
};

std::vector<std::string> wrapped(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string rest = text.substr(start, end - start);
        while (rest.size() > kWidest) {
            std::size_t cut = rest.rfind(' ', kWidest);
            if (cut == std::string::npos || cut == 0) cut = kWidest;
            lines.push_back(rest.substr(0, cut));
            rest.erase(0, cut == kWidest ? cut : cut + 1);
        }
        lines.push_back(rest);
        start = end + 1;
    }
    return lines;
}

}  // namespace

void paintNotice(Machine::Pixels& pixels, DisplayMode mode, const std::string& text, bool help) {
    Canvas canvas;
    canvas.setMode(mode);
    canvas.pixels() = pixels;
    Screen screen(canvas);
    std::vector<std::string> lines = wrapped(text);
    lines.resize(std::min<std::size_t>(lines.size(), 12));
    lines.push_back("");
    if (help) {
        // TRANSLATORS: width 32; the last line of F1's help, centred: the next key
        // or click takes it away, and the screen under it is as it was
        lines.push_back(trc("F1 help", "Weiter mit Taste oder Klick"));
    } else {
        // TRANSLATORS: width 34; the last line of a framed notice, centred: the
        // next key or click takes it away and the game goes on
        lines.push_back(tr("Weiter mit Taste oder Klick"));
    }
    const int count = static_cast<int>(lines.size());
    const int top = 13 - count / 2;
    const int last = top + count - 1;
    const int y1 = 8 * (top - 1) - 16;
    const int y2 = 8 * (last - 1) + 7 + 16;
    screen.fillBox(8, y1, 311, y2, 0);
    screen.drawFramedWindow(8, y1, 311, y2);
    for (int i = 0; i < count; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        screen.writeAt(4 + static_cast<int>((kWidest - line.size()) / 2), top + i, line);
    }
    pixels = canvas.pixels();
}

}  // namespace sevantik
