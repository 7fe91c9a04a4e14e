// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_sound.h"

#include <algorithm>
#include <span>

#include "platform/quiet_stderr.h"

namespace sevantik {

SdlMachine::Sound::Sound() : thread_(SDL_CreateThread(&Sound::runThread, "sevantik-sound", this)) {}

SdlMachine::Sound::~Sound() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    SDL_WaitThread(thread_, nullptr);
}

void SdlMachine::Sound::play(double hertz, double seconds) {
    {
        std::lock_guard lock(mutex_);
        request_ = Request{hertz, seconds};
    }
    wake_.notify_one();
}

void SdlMachine::Sound::fill(void* self, Uint8* stream, int length) {
    auto& sound = *static_cast<Sound*>(self);
    const auto count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    sound.wave_.fill(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream), count));
}

int SdlMachine::Sound::runThread(void* self) {
    static_cast<Sound*>(self)->run();
    return 0;
}

void SdlMachine::Sound::run() {
    {
        // SDL's own complaints about a missing device go to its log; keep that quiet too.
        SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_CRITICAL);
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound: tones are silence
    }
    // A driver may come up with no device behind it; it would still keep
    // a thread that looks for one ten times a second. Without a device at
    // the start the game stays silent, as it always did.
    if (!open()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    closeAt_ = Clock::now() + kLinger;
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (request_) {
            const Request tone = *request_;
            request_.reset();
            lock.unlock();
            start(tone);
            lock.lock();
        } else if (device_ == 0) {
            wake_.wait(lock);
        } else if (wake_.wait_until(lock, closeAt_) == std::cv_status::timeout && !request_ && !stop_) {
            lock.unlock();
            closeIfSilent();
            lock.lock();
        }
    }
    lock.unlock();
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMachine::Sound::start(const Request& tone) {
    const bool sounds = tone.hertz > 0 && tone.seconds > 0;
    if (device_ == 0 && !sounds) return;  // nothing plays that could be ended
    if (device_ == 0 && !open()) return;
    SDL_LockAudioDevice(device_);
    wave_.play(tone.hertz, tone.seconds);
    SDL_UnlockAudioDevice(device_);
    closeAt_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(std::max(tone.seconds, 0.0))) +
               kLinger;
}

bool SdlMachine::Sound::open() {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: a click must not lag the key that caused it
    want.callback = &Sound::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    QuietStderr quiet;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return false;
    wave_ = sevantik::ToneGenerator(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlMachine::Sound::closeIfSilent() {
    SDL_LockAudioDevice(device_);
    const bool playing = wave_.playing();
    SDL_UnlockAudioDevice(device_);
    if (playing) {
        closeAt_ = Clock::now() + kLinger;
        return;
    }
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

}  // namespace sevantik
