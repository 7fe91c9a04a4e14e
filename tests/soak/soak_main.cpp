// SPDX-License-Identifier: GPL-3.0-or-later
// The long soak on demand: sevantik_soak --events N --seed S [--per-run N]
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/soak/soak.h"

namespace {

bool number(const char* text, std::uint64_t& value) {
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    sevantik::soak::Options options;
    options.events = 1000000;
    // Far longer than any pass between two waits takes, even under the sanitizers.
    options.watchdogSeconds = 120;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::uint64_t value = 0;
        const bool known = arg == "--events" || arg == "--seed" || arg == "--per-run";
        if (!known || i + 1 >= argc || !number(argv[i + 1], value)) {
            std::cerr << "usage: sevantik_soak [--events N] [--seed S] [--per-run N]\n";
            return 2;
        }
        ++i;
        if (arg == "--events") options.events = value;
        if (arg == "--seed") options.seed = value;
        if (arg == "--per-run") options.eventsPerRun = value;
    }
    try {
        sevantik::soak::print(std::cout, sevantik::soak::run(options));
    } catch (const sevantik::soak::Failure& failure) {
        std::cout << "FAILED " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
