// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the benchmarks: the least an SDL2 program can do that
// shows a 320 x 200 picture in a window of the game's size and answers input.
// It draws a changed picture and presents it once for each key, button press
// or pointer movement, and ends at Escape or when the window closes.
//
// It waits in SDL_WaitEventTimeout(10), as a simple game loop would, which
// wakes it about a hundred times a second; with --block it waits in
// SDL_WaitEvent and wakes only for input, as the game means to.
//
// With SEVANTIK_TRACE_TIMES=FILE it writes "present NS" for each present, in
// nanoseconds of the wall clock, as the game does.
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::FILE* traceFile = nullptr;

void tracePresent() {
    if (traceFile == nullptr) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(traceFile, "present %lld\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(traceFile);
}

}  // namespace

int main(int argc, char** argv) {
    const bool block = argc > 1 && std::strcmp(argv[1], "--block") == 0;
    if (argc > 2 || (argc == 2 && !block)) {
        std::fprintf(stderr, "usage: bare_sdl [--block]\n");
        return 2;
    }
    if (const char* file = std::getenv("SEVANTIK_TRACE_TIMES"); file != nullptr && *file != '\0') {
        traceFile = std::fopen(file, "w");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare-sdl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 800,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 200)
                 : nullptr;
    if (texture == nullptr) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    static std::array<std::uint32_t, 320 * 200> pixels{};
    std::uint32_t colour = 0xFF0000AAu;
    const auto present = [&] {
        pixels.fill(colour);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 320 * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        tracePresent();
    };
    present();
    for (bool running = true; running;) {
        SDL_Event event;
        if ((block ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, 10)) == 0) continue;
        switch (event.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE) running = false;
            colour ^= 0x00FFFF00u;
            present();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
            colour ^= 0x00FFFF00u;
            present();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) present();
            break;
        default:
            break;
        }
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    if (traceFile != nullptr) std::fclose(traceFile);
    return 0;
}
