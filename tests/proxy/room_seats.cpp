// SPDX-License-Identifier: GPL-3.0-or-later
// Seats of rooms for the proxy tests: WebSocket connections over ws:// or
// wss:// (through a proxy in front of sevantik-server), driven by a script.
// It speaks the wire on its own, with Boost.Beast, and none of the game's
// code, so that what the proxies pass is checked by a second reader.
//
//   room_seats [--ca FILE] [--timeout SECONDS] SCRIPT   one step a line ("-": standard input)
//   room_seats free-port                                a loopback port free just now
//
// Steps (SEAT is any word; each step must be done within the timeout):
//   open SEAT URL        connects; a wss:// server's certificate must be
//                        signed by --ca and name the URL's host
//   send SEAT MESSAGE    the rest of the line, as one text frame
//   expect SEAT WORD     reads until a message begins with WORD and prints
//                        "SEAT: " and its first line; a `refused` or a
//                        closed connection before it fails
//   has SEAT TEXT        reads until the seat's recording holds TEXT
//   same SEAT OTHER      reads until both recordings are the same text
//   save SEAT FILE       writes the seat's recording
//   close SEAT
//
// Every `text OFFSET` piece must go on where the seat's recording ends, or
// tell again what it holds. Every message heard is logged on standard error.
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

struct Failed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

asio::io_context io;

/// Runs the loop until `done` or the deadline; false when time ran out.
bool runUntil(const bool& done, Clock::time_point deadline) {
    io.restart();
    while (!done) {
        if (Clock::now() >= deadline) return false;
        io.run_one_until(deadline);
    }
    return true;
}

struct Url {
    bool secure = false;
    std::string host, port, target;
};

Url readUrl(const std::string& text) {
    Url url;
    std::string rest;
    if (text.rfind("wss://", 0) == 0) {
        url.secure = true;
        rest = text.substr(6);
    } else if (text.rfind("ws://", 0) == 0) {
        rest = text.substr(5);
    } else {
        throw Failed("not a ws:// or wss:// address: " + text);
    }
    const std::size_t slash = rest.find('/');
    const std::string hostPort = rest.substr(0, slash);
    url.target = slash == std::string::npos ? "/" : rest.substr(slash);
    const std::size_t colon = hostPort.rfind(':');
    url.host = hostPort.substr(0, colon);
    url.port = colon == std::string::npos ? (url.secure ? "443" : "80") : hostPort.substr(colon + 1);
    return url;
}

/// One seat's connection, over TCP alone or over TLS.
class Link {
public:
    virtual ~Link() = default;
    virtual void write(const std::string& text, Clock::time_point deadline) = 0;
    /// The next message; none when the connection closed.
    virtual std::optional<std::string> read(Clock::time_point deadline) = 0;
    virtual void close() = 0;
};

template <typename Stream>
class LinkOver : public Link {
public:
    template <typename... Args>
    explicit LinkOver(Args&&... args) : ws_(std::forward<Args>(args)...) {}
    websocket::stream<Stream>& ws() { return ws_; }

    void write(const std::string& text, Clock::time_point deadline) override {
        bool done = false;
        beast::error_code error;
        ws_.text(true);
        ws_.async_write(asio::buffer(text), [&](beast::error_code e, std::size_t) {
            error = e;
            done = true;
        });
        finish(done, deadline, "writing");
        if (error) throw Failed("writing: " + error.message());
    }

    std::optional<std::string> read(Clock::time_point deadline) override {
        bool done = false;
        beast::error_code error;
        buffer_.consume(buffer_.size());
        ws_.async_read(buffer_, [&](beast::error_code e, std::size_t) {
            error = e;
            done = true;
        });
        finish(done, deadline, "reading");
        if (error == websocket::error::closed || error == asio::error::eof || error == asio::error::connection_reset ||
            error == ssl::error::stream_truncated)
            return std::nullopt;
        if (error) throw Failed("reading: " + error.message());
        return beast::buffers_to_string(buffer_.data());
    }

    void close() override {
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    /// Waits for an operation; at the deadline the connection is cut and the step fails.
    void finish(const bool& done, Clock::time_point deadline, const char* what) {
        if (runUntil(done, deadline)) return;
        close();
        io.restart();
        while (!done) io.run_one();
        throw Failed(std::string("timed out ") + what);
    }

private:
    websocket::stream<Stream> ws_;
    beast::flat_buffer buffer_;
};

template <typename Stream>
void connectTcp(LinkOver<Stream>& link, const Url& url, Clock::time_point deadline) {
    tcp::resolver resolver(io);
    const auto found = resolver.resolve(url.host, url.port);
    bool done = false;
    beast::error_code error;
    asio::async_connect(beast::get_lowest_layer(link.ws()).socket(), found,
                        [&](beast::error_code e, const tcp::endpoint&) {
                            error = e;
                            done = true;
                        });
    link.finish(done, deadline, "connecting");
    if (error) throw Failed("connecting to " + url.host + ":" + url.port + ": " + error.message());
}

template <typename Stream>
void upgrade(LinkOver<Stream>& link, const Url& url, Clock::time_point deadline) {
    bool done = false;
    beast::error_code error;
    link.ws().set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    link.ws().async_handshake(url.host + ":" + url.port, url.target, [&](beast::error_code e) {
        error = e;
        done = true;
    });
    link.finish(done, deadline, "in the WebSocket handshake");
    if (error) throw Failed("WebSocket handshake with " + url.target + ": " + error.message());
}

std::unique_ptr<Link> open(const std::string& address, const std::string& ca, Clock::time_point deadline) {
    const Url url = readUrl(address);
    if (!url.secure) {
        auto link = std::make_unique<LinkOver<beast::tcp_stream>>(io);
        connectTcp(*link, url, deadline);
        upgrade(*link, url, deadline);
        return link;
    }
    static ssl::context context(ssl::context::tls_client);
    static bool ready = false;
    if (!ready) {
        if (ca.empty()) throw Failed("a wss:// address needs --ca");
        context.load_verify_file(ca);
        context.set_verify_mode(ssl::verify_peer);
        ready = true;
    }
    auto link = std::make_unique<LinkOver<beast::ssl_stream<beast::tcp_stream>>>(io, context);
    auto& tls = link->ws().next_layer();
    // The name the certificate must carry, and the one the proxy picks its server by.
    tls.set_verify_callback(ssl::host_name_verification(url.host));
    beast::error_code ignored;
    asio::ip::make_address(url.host, ignored);
    if (ignored && !SSL_set_tlsext_host_name(tls.native_handle(), url.host.c_str()))
        throw Failed("cannot name the server for TLS");
    connectTcp(*link, url, deadline);
    bool done = false;
    beast::error_code error;
    tls.async_handshake(ssl::stream_base::client, [&](beast::error_code e) {
        error = e;
        done = true;
    });
    link->finish(done, deadline, "in the TLS handshake");
    if (error) throw Failed("TLS handshake: " + error.message());
    upgrade(*link, url, deadline);
    return link;
}

struct Seat {
    std::unique_ptr<Link> link;
    std::string recording;
};

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

/// Reads one message of the seat and takes in what it says of the recording.
std::string hear(const std::string& name, Seat& seat, Clock::time_point deadline) {
    if (!seat.link) throw Failed(name + " is not open");
    const std::optional<std::string> message = seat.link->read(deadline);
    if (!message) throw Failed(name + ": the connection closed");
    std::cerr << "  " << name << " < " << firstLine(*message) << "\n";
    if (message->rfind("text ", 0) == 0) {
        const std::size_t end = message->find('\n');
        const std::string digits = message->substr(5, end == std::string::npos ? std::string::npos : end - 5);
        const std::string piece = end == std::string::npos ? std::string() : message->substr(end + 1);
        const std::size_t offset = std::stoull(digits);
        const std::size_t had = seat.recording.size();
        // A piece may tell again what came already (the server tells a new
        // seat what is in the file while the room's last write is on its
        // way), but never otherwise, nor leave a gap.
        if (offset > had)
            throw Failed(name + ": a piece at " + digits + " where the recording is " + std::to_string(had) +
                         " bytes long");
        const std::size_t known = std::min(had - offset, piece.size());
        if (seat.recording.compare(offset, known, piece, 0, known) != 0)
            throw Failed(name + ": a piece at " + digits + " tells otherwise what came already");
        seat.recording += piece.substr(known);
    }
    return *message;
}

void step(const std::string& line, std::map<std::string, Seat>& seats, const std::string& ca,
          std::chrono::seconds timeout) {
    std::istringstream words(line);
    std::string verb, name;
    words >> verb >> name;
    std::string rest;
    std::getline(words >> std::ws, rest);
    const Clock::time_point deadline = Clock::now() + timeout;
    Seat& seat = seats[name];
    if (verb == "open") {
        seat.link = open(rest, ca, deadline);
        seat.recording.clear();
    } else if (verb == "send") {
        if (!seat.link) throw Failed(name + " is not open");
        std::cerr << "  " << name << " > " << rest << "\n";
        seat.link->write(rest, deadline);
    } else if (verb == "expect") {
        for (;;) {
            const std::string message = hear(name, seat, deadline);
            const std::string first = firstLine(message);
            if (first == rest || first.rfind(rest + " ", 0) == 0) {
                std::cout << name << ": " << first << std::endl;
                break;
            }
            if (first.rfind("refused", 0) == 0) throw Failed(name + " was " + first + ", not told " + rest);
        }
    } else if (verb == "has") {
        while (seat.recording.find(rest) == std::string::npos) hear(name, seat, deadline);
    } else if (verb == "same") {
        Seat& other = seats[rest];
        for (;;) {
            const std::size_t common = std::min(seat.recording.size(), other.recording.size());
            if (seat.recording.compare(0, common, other.recording, 0, common) != 0)
                throw Failed(name + " and " + rest + " were told different recordings");
            if (seat.recording.size() == other.recording.size() && !seat.recording.empty()) break;
            if (seat.recording.size() <= other.recording.size()) hear(name, seat, deadline);
            else hear(rest, other, deadline);
        }
    } else if (verb == "save") {
        std::ofstream out(rest, std::ios::binary);
        out << seat.recording;
        if (!out.flush()) throw Failed("cannot write " + rest);
    } else if (verb == "close") {
        if (seat.link) seat.link->close();
        seat.link.reset();
    } else {
        throw Failed("unknown step: " + line);
    }
}

int freePort() {
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    std::cout << acceptor.local_endpoint().port() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string ca;
    std::chrono::seconds timeout(20);
    std::string script;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "free-port") return freePort();
            if (arg == "--ca" && i + 1 < argc) ca = argv[++i];
            else if (arg == "--timeout" && i + 1 < argc) timeout = std::chrono::seconds(std::stoi(argv[++i]));
            else script = arg;
        }
        if (script.empty()) {
            std::cerr << "usage: room_seats [--ca FILE] [--timeout SECONDS] SCRIPT | free-port\n";
            return 2;
        }
        std::ifstream file;
        if (script != "-") {
            file.open(script);
            if (!file) throw Failed("cannot read " + script);
        }
        std::istream& in = script == "-" ? std::cin : file;
        std::map<std::string, Seat> seats;
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
                continue;
            try {
                step(line, seats, ca, timeout);
            } catch (const std::exception& error) {
                throw Failed("step " + std::to_string(number) + " (" + line + "): " + error.what());
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "room_seats: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
