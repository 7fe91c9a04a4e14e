// SPDX-License-Identifier: GPL-3.0-or-later
// sevantik-server: rooms of the game over WebSocket, and the page over HTTP,
// from one port, so that one command gives a whole LAN party.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/install_dirs.h"
#include "platform/machine.h"
#include "server/server.h"

#ifndef SEVANTIK_VERSION
// Turns the command line into a ServerOptions, fills in the folders it did not name, and runs one
// Server until that stops. Every argument is checked before anything is opened, so a wrong command
// line ends with code 2 and no side effects. The defaults for the folders are looked up after
// parsing, just for the options left out. FatalError and standard exceptions from there on, such
// as a failure to listen, are printed and end with code 1.
#define SEVANTIK_VERSION "unknown"
#endif

namespace {

using namespace sevantik;

// Replaces the 0 of ServerOptions, which would take any free port. The usage text repeats the
// number, so both change together.
constexpr std::uint16_t kDefaultPort = 7650;

const char kUsage[] =
    "Usage: sevantik-server [--listen HOST:PORT] [--state DIR] [--site DIR] [--hand-over-after SECONDS]\n"
    "Serves rooms of Sevantik to the game's --join and to browsers, and the page at http://HOST:PORT/.\n"
    "  --listen HOST:PORT  where to listen (default 0.0.0.0:7650: every address)\n"
    "  --state DIR         the rooms' recordings (default $XDG_STATE_HOME/sevantik-server)\n"
    "  --site DIR          the page's files (default: the browser build installed beside the program)\n"
    "  --hand-over-after SECONDS  how long a player must be away before the host may hand the\n"
    "                      shipowner to a computer shipowner (default 60)\n"
    "  --help, --version\n";

// An empty or relative XDG_STATE_HOME is passed over in favour of HOME, so the recordings never
// depend on the folder the server was started in. With HOME=/home/u the result is
// /home/u/.local/state/sevantik-server. It throws when neither is an absolute path.
std::filesystem::path defaultState() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/') return std::filesystem::path(state) / "sevantik-server";
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') throw FatalError("neither XDG_STATE_HOME nor HOME names a folder; give --state");
    return std::filesystem::path(home) / ".local" / "state" / "sevantik-server";
}

/// The page beside the program: the installed browser build, or a build tree's.
std::filesystem::path defaultSite() {
    std::error_code error;
    const std::filesystem::path self = programFolder();
    if (self.empty()) return {};
    std::vector<std::filesystem::path> candidates;
    for (const std::filesystem::path& data : installFolders(InstallDir::Data)) candidates.push_back(data / "site");
    // Order decides: installed data folders come first, then a site folder beside the program,
    // then the build tree. For a program in /src/build the last candidate is /src/build-web/site.
    candidates.push_back(self / "site");
    candidates.push_back(self.parent_path() / "build-web" / "site");
    for (const std::filesystem::path& candidate : candidates) {
        // The error_code form makes a folder that cannot be looked into count as no match instead
        // of throwing. Having no match at all is no error: the empty path means no page is served.
        if (std::filesystem::is_regular_file(candidate / "index.html", error)) return candidate;
    }
    return {};
}

// Splits at the last colon, so an IPv6 host keeps its own: [::1]:7650 gives host ::1 and port
// 7650. The host may already be overwritten when false is returned, so the caller must not go on
// with it.
bool hostAndPort(const std::string& text, std::string& host, std::uint16_t& port) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string digits = text.substr(colon + 1);
    // At most five digits reach stoul, so it can neither throw nor overflow; 99999 still gets
    // through here and is turned away by the range check below.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    const unsigned long value = std::stoul(digits);
    if (value > 65535) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    ServerOptions options;
    options.port = kDefaultPort;
    options.version = SEVANTIK_VERSION;
    try {
        bool stateGiven = false, siteGiven = false;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            const bool takesValue =
                arg == "--listen" || arg == "--state" || arg == "--site" || arg == "--hand-over-after";
            // Checked once here so that each args[++i] below stays inside the vector. The value
            // itself is not looked at: in "--state --site" the second word is taken as the folder.
            if (takesValue && i + 1 >= args.size()) {
                std::cerr << "sevantik-server: " << arg << " needs a value\n" << kUsage;
                return 2;
            }
            if (arg == "--help") {
                std::cout << kUsage;
                return 0;
            } else if (arg == "--version") {
                std::cout << "sevantik-server " << SEVANTIK_VERSION << "\n";
                return 0;
            } else if (arg == "--listen") {
                if (!hostAndPort(args[++i], options.host, options.port)) {
                    std::cerr << "sevantik-server: --listen takes HOST:PORT, not " << args[i] << "\n";
                    return 2;
                }
            } else if (arg == "--state") {
                options.state = args[++i];
                stateGiven = true;
            } else if (arg == "--hand-over-after") {
                const std::string& value = args[++i];
                // Six digits, at most 999999, fit an int, so stoi below cannot throw. A sign or a
                // blank is refused as well.
                if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789") != std::string::npos) {
                    std::cerr << "sevantik-server: --hand-over-after takes a number of seconds, not " << value << "\n";
                    return 2;
                }
                options.handOverAfter = std::chrono::seconds(std::stoi(value));
            } else if (arg == "--site") {
                options.site = args[++i];
                siteGiven = true;
            } else {
                std::cerr << "sevantik-server: unknown option " << arg << "\n" << kUsage;
                return 2;
            }
        }
        // Flags rather than empty paths tell what was given: an explicit empty --site means no
        // page, and must not bring the default back. With --state given, HOME need not be set.
        if (!stateGiven) options.state = defaultState();
        if (!siteGiven) options.site = defaultSite();
        // Each room holds a few files and each seat a connection: as many as the system lets this user have.
        rlimit files{};
        // A process may raise its soft limit up to the hard one without privileges. If that fails,
        // the server goes on with the limit it had.
        if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
            files.rlim_cur = files.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &files);
        }
        Server server(options);
        const std::string address = server.start();
        // endl flushes, so a script reading through a pipe gets the address before run() blocks.
        // With port 0 this line is where the chosen port can be learnt.
        std::cout << "sevantik-server: listening on " << address << std::endl;
        server.run();
    } catch (const FatalError& error) {
        std::cerr << "sevantik-server: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "sevantik-server: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
