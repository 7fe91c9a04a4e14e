// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the real window and reports what the player does in it, one line an
// event, so that a script sending real window-system events can check the
// key texts and the logical pointer positions.
//
//   key B1 [B2]         a key text, as decimal byte codes
//   mouse BUTTONS X Y   a change of the mouse reading
//   fullscreen 0|1      the window left or entered full screen
//   quit                the window was closed
//
// Escape ends the probe; so does a timeout of 20 seconds (exit status 1).

#include <cstdio>
#include <string>

#include "platform/sdl_machine.h"

using namespace sevantik;

namespace {

constexpr std::uint64_t kTimeoutMs = 20000;

// Bars of all 16 colours with a white frame, so that a screenshot shows
// the palette, the frame edges and the shape of the pixels at a glance.
void drawPattern(Machine& machine) {
    Machine::Pixels& pixels = machine.pixels();
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool frame = x == 0 || y == 0 || x == kScreenWidth - 1 || y == kScreenHeight - 1;
            const int colour = frame ? 15 : (x / 20) & 15;
            pixels[static_cast<std::size_t>(y * kScreenWidth + x)] = static_cast<std::uint8_t>(colour);
        }
    }
}

void printMouse(const MouseReading& r) { std::printf("mouse %d %d %d\n", r.buttons, r.x, r.y); }

}  // namespace

int main() {
    try {
        SdlMachine machine(SdlOptions{.title = "sevantik-sdl-probe", .clock = nullptr, .paintNotice = {}, .controlDigit = {}});
        machine.setMode(DisplayMode::Ega);
        drawPattern(machine);
        machine.mouseReset();
        machine.mouseShow();
        MouseReading last = machine.mouseRead();
        printMouse(last);
        bool fullScreen = machine.fullScreen();
        machine.tone(2000, 5);  // without a sound device: silence, and nothing on stderr
        machine.idleWait(machine.milliseconds());  // shows the pattern, waits for nothing
        std::printf("ready\n");
        std::fflush(stdout);

        const std::uint64_t end = machine.milliseconds() + kTimeoutMs;
        while (machine.milliseconds() < end) {
            machine.idleWait(end);
            for (std::string key = machine.readKey(); !key.empty(); key = machine.readKey()) {
                std::printf("key");
                for (const char c : key) std::printf(" %d", static_cast<unsigned char>(c));
                std::printf("\n");
                if (key == "\x1b") {
                    std::fflush(stdout);
                    return 0;
                }
            }
            const MouseReading now = machine.mouseRead();
            if (now.buttons != last.buttons || now.x != last.x || now.y != last.y) printMouse(now);
            last = now;
            if (machine.fullScreen() != fullScreen) {
                fullScreen = machine.fullScreen();
                std::printf("fullscreen %d\n", fullScreen ? 1 : 0);
            }
            std::fflush(stdout);
        }
        std::printf("timeout\n");
        return 1;
    } catch (const QuitRequested&) {
        std::printf("quit\n");
        return 0;
    } catch (const FatalError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
