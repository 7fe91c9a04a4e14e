// SPDX-License-Identifier: GPL-3.0-or-later
// Standard error kept quiet while the window looks for its display and sound.
#pragma once

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define SEVANTIK_QUIET_STDERR 1
#endif

namespace sevantik {

// The sound servers and libraries SDL tries may write to standard error
// while probing for a device that is not there; a game without sound says
// nothing about it, so their output is dropped while SDL looks for one.
class QuietStderr {
public:
#ifdef SEVANTIK_QUIET_STDERR
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }
#else
    QuietStderr() = default;
    ~QuietStderr() = default;
#endif
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace sevantik
