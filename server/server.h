// SPDX-License-Identifier: GPL-3.0-or-later
// The server: rooms over WebSocket and the page's files over HTTP, from one
// port, on one thread of the event loop; each room's game plays on a thread
// of its own and tells the loop what it wrote.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace sevantik {

struct ServerOptions {
    std::string host = "0.0.0.0";
    std::uint16_t port = 0;          ///< 0: any free port
    std::filesystem::path state;     ///< the rooms' recordings
    std::filesystem::path site;      ///< the page's files; empty: none served
    std::string version;             ///< the program's, which every seat must have
    /// How long a seat must have been away before the host may hand its shipowner to a computer.
    std::chrono::seconds handOverAfter{60};
};

class Server {
public:
    explicit Server(ServerOptions options);
    ~Server();
    /// Goes on with every room of the state folder and listens; the address
    /// it listens at, as a page's address. Throws FatalError.
    std::string start();
    /// Serves until stop() (from any thread or a signal's handler thread).
    void run();
    void stop();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace sevantik
