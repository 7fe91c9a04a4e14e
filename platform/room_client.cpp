// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/room_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>

#include "platform/machine.h"

namespace sevantik {

namespace {

// The pointer's moves go to the room at most this often: smooth to the eye, and far below a flood.
constexpr int kMoveEveryMs = 20;

}  // namespace

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

std::optional<RoomAddress> readRoomAddress(std::string_view url, std::string& why) {
    RoomAddress address;
    std::string_view rest;
    // None of the four is the beginning of another, so one at most matches. The comparison minds
    // case.
    for (std::string_view scheme : {"http://", "ws://", "https://", "wss://"}) {
        if (url.starts_with(scheme)) {
            rest = url.substr(scheme.size());
            address.tls = scheme.starts_with("https") || scheme.starts_with("wss");
        }
    }
    // Empty both when no scheme matched and when nothing follows the one that did.
    if (rest.empty()) {
        why = "the address begins with http:// or https://";
        return std::nullopt;
    }
    // find_first_of gives npos when there is neither; the minimum turns that into the whole
    // length, so that the tail is empty and substr stays in range.
    const std::size_t slash = std::min(rest.find_first_of("/?"), rest.size());
    std::string_view hostPort = rest.substr(0, slash);
    std::string_view tail = rest.substr(slash);
    std::size_t colon = hostPort.rfind(':');
    // The colons inside a bracketed IPv6 address do not begin a port. In "[::1]" the last colon
    // stands at 2, before the bracket at 4, so there is no port; in "[::1]:8080" it stands at 5
    // and counts.
    if (hostPort.starts_with('[')) {
        const std::size_t close = hostPort.find(']');
        if (close == std::string_view::npos) colon = std::string_view::npos;
        else if (colon < close) colon = std::string_view::npos;
    }
    address.host = std::string(hostPort.substr(0, colon));
    address.port = colon == std::string_view::npos ? (address.tls ? "443" : "80") : std::string(hostPort.substr(colon + 1));
    // The host is kept bare, as the resolver takes it; whoever writes it into a URL or a Host
    // header puts the brackets back.
    if (address.host.starts_with('[') && address.host.ends_with(']'))
        address.host = address.host.substr(1, address.host.size() - 2);
    const bool portOk = !address.port.empty() && address.port.size() <= 5 &&
                        address.port.find_first_not_of("0123456789") == std::string::npos;
    if (address.host.empty() || !portOk) {
        why = "no host and port in the address";
        return std::nullopt;
    }
    const std::size_t query = tail.find('?');
    if (query != std::string_view::npos) {
        // Other parameters are skipped, and of several rooms the last one counts. The value is
        // taken as it stands, without percent decoding.
        for (std::string_view q = tail.substr(query + 1); !q.empty();) {
            const std::size_t amp = std::min(q.find('&'), q.size());
            const std::string_view pair = q.substr(0, amp);
            if (pair.starts_with("room=")) address.room = std::string(pair.substr(5));
            q = amp < q.size() ? q.substr(amp + 1) : std::string_view{};
        }
        // An empty room is let through: the client then draws a code and opens a new room.
        if (!address.room.empty() && !isRoomCode(address.room)) {
            why = "the room in the address is no room's code";
            return std::nullopt;
        }
    }
    return address;
}

std::string roomPageAddress(const RoomAddress& address) {
    const std::string host = address.host.find(':') != std::string::npos ? "[" + address.host + "]" : address.host;
    const bool ownPort = address.port == (address.tls ? "443" : "80");
    std::string url = (address.tls ? "https://" : "http://") + host + (ownPort ? "" : ":" + address.port) + "/";
    if (!address.room.empty()) url += "?room=" + address.room;
    return url;
}

/// One connection to the server: made, read and written on the client's
/// thread, over TLS for an https:// address (behind a proxy), the
/// certificate and its name checked against the system's authorities.
class RoomClient::Connection {
public:
    explicit Connection(RoomClient& client)
        : client_(client), resolver_(io_), timer_(io_), moveTimer_(io_), tls_(ssl::context::tls_client) {
        // This checks the chain of the certificate only; the name in it is checked for each stream
        // in secureHandshake().
        tls_.set_default_verify_paths();
        tls_.set_verify_mode(ssl::verify_peer);
    }

    // io_.run() returns as soon as nothing is pending, so connect() must come first to give it
    // work. From then on the next read, write or timer keeps the thread going, until drop()
    // returns without setting its timer.
    void run() {
        connect();
        io_.run();
    }
    void stop() {
        asio::post(io_, [this] {
            // Set before the timers are cancelled: a cancelled wait still runs its handler, which
            // would otherwise connect again.
            stopping_ = true;
            timer_.cancel();
            moveTimer_.cancel();
            closeSocket();
        });
    }
    /// Drops the connection and makes it again at once.
    void again() {
        // A wait of 0 passes by the growing delay and leaves backoffMs_ as it is.
        asio::post(io_, [this] { drop(0); });
    }
    // May be called from any thread, also with the client's mutex_ held: post() never runs the
    // handler within the call. The connection's own state needs no lock, since only handlers on
    // its thread touch it.
    void send(std::string text) {
        asio::post(io_, [this, text = std::move(text)]() mutable {
            if (!open_) return;  // what is said while away is lost: the room did not take it
            // A pointer moved fast gives more events than a room takes a second:
            // the last move of each while goes, and before anything else.
            if (text.starts_with("input mouse ")) {
                // Only the first move sets the timer; later ones just replace the text. Setting it
                // anew each time would hold the pointer back for as long as it keeps moving.
                const bool waiting = !move_.empty();
                move_ = std::move(text);
                if (!waiting) {
                    moveTimer_.expires_after(std::chrono::milliseconds(kMoveEveryMs));
                    moveTimer_.async_wait([this](beast::error_code) { flushMove(); });
                }
                return;
            }
            // The waiting move goes out ahead of this text, so that the room hears both in the
            // order they happened.
            flushMove();
            queue(std::move(text));
        });
    }

private:
    using Plain = websocket::stream<beast::tcp_stream>;
    using Secure = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    /// Does `f` with the WebSocket of this connection, whichever kind it is.
    template <typename F>
    void with(F f) {
        // At most one of the two is set. Their types differ, so `f` has to be a generic lambda
        // that compiles for both.
        if (secure_) {
            f(*secure_);
        } else if (plain_) {
            f(*plain_);
        }
    }
    // One of the streams must exist; closeSocket() looks for that first, since it may be called
    // before the first connect().
    beast::tcp_stream& tcp() { return secure_ ? beast::get_lowest_layer(*secure_) : beast::get_lowest_layer(*plain_); }
    void closeSocket() {
        if (!secure_ && !plain_) return;
        beast::error_code ignored;
        tcp().socket().close(ignored);
    }

    // Each try gets a fresh stream, as a WebSocket stream that has failed is not used again.
    // Messages queued for the former connection go with it; the greeting after the handshake tells
    // the room anew who is there.
    void connect() {
        if (stopping_) return;
        const RoomAddress& at = client_.options_.address;
        plain_.reset();
        secure_.reset();
        if (at.tls) {
            secure_.emplace(io_, tls_);
        } else {
            plain_.emplace(io_);
        }
        open_ = false;
        outbox_.clear();
        move_.clear();
        resolver_.async_resolve(at.host, at.port, [this](beast::error_code error, tcp::resolver::results_type found) {
            if (error) return drop();
            // The limit runs on through the TLS handshake, until handshake() lifts it; looking up
            // the name does not count towards it.
            tcp().expires_after(std::chrono::seconds(10));
            tcp().async_connect(found, [this](beast::error_code e, const tcp::endpoint&) {
                if (e) return drop();
                if (secure_) return secureHandshake();
                handshake();
            });
        });
    }

    // Both the name sent to the server and the check of the name must be set before the TLS
    // handshake starts, since they are used during it.
    void secureHandshake() {
        const std::string& host = client_.options_.address.host;
        auto& layer = secure_->next_layer();
        // The name the certificate must carry, and told to the proxy for its choice of certificate.
        SSL_set_tlsext_host_name(layer.native_handle(), host.c_str());
        layer.set_verify_callback(ssl::host_name_verification(host));
        layer.async_handshake(ssl::stream_base::client, [this](beast::error_code error) {
            if (error) return drop();
            handshake();
        });
    }

    void handshake() {
        // The WebSocket stream keeps its own timeouts, set below; the limit left from connecting
        // would cut off a working connection after ten seconds.
        tcp().expires_never();
        // A key is one small message that must go at once, not wait to fill a packet.
        beast::error_code ignored;
        tcp().socket().set_option(tcp::no_delay(true), ignored);
        // The Host header names the port unless it is the scheme's own.
        const RoomAddress& at = client_.options_.address;
        const bool ownPort = at.port == (at.tls ? "443" : "80");
        const std::string host =
            (at.host.find(':') != std::string::npos ? "[" + at.host + "]" : at.host) + (ownPort ? "" : ":" + at.port);
        // Asked of the seat at each handshake, so a connection made again names the room the seat
        // has by then.
        const std::string target = "/room?room=" + client_.roomCode();
        with([&](auto& ws) {
            ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
            // A longer message fails the read, and with it the connection.
            ws.read_message_max(kRoomTextMostBytes + 64);
            ws.text(true);
            ws.async_handshake(host, target, [this](beast::error_code error) {
                if (error) return drop();
                // Must be true before writeNext(), which sends nothing otherwise. The greeting is
                // put straight into the outbox, empty until now because send() drops everything
                // while open_ is false, and a single writeNext() starts it off.
                open_ = true;
                backoffMs_ = 0;
                for (std::string& text : client_.greeting()) outbox_.push_back(std::move(text));
                writeNext();
                read();
            });
        });
    }

    void read() {
        with([&](auto& ws) {
            ws.async_read(buffer_, [this](beast::error_code error, std::size_t) {
                if (error) return drop();
                // heard() may call stop(), but that only posts, so the streams are still there for
                // the read started below. The buffer is emptied first, or the next message would
                // be added behind this one.
                client_.heard(beast::buffers_to_string(buffer_.data()));
                buffer_.consume(buffer_.size());
                read();
            });
        });
    }

    void queue(std::string text) {
        outbox_.push_back(std::move(text));
        // A WebSocket takes one write at a time. The message being written stays at the front
        // until it is done, so a size of 1 means that none was under way; otherwise the running
        // write's handler goes on to this one.
        if (outbox_.size() == 1) writeNext();
    }
    void flushMove() {
        if (move_.empty()) return;
        std::string move = std::exchange(move_, {});
        if (open_) queue(std::move(move));
    }

    void writeNext() {
        if (outbox_.empty() || !open_) return;
        with([&](auto& ws) {
            // The buffer only points into the front string, which therefore must stay in place
            // until the handler pops it; adding to the back of a deque does not move it.
            ws.async_write(asio::buffer(outbox_.front()), [this](beast::error_code error, std::size_t) {
                if (error) return drop();
                outbox_.pop_front();
                writeNext();
            });
        });
    }

    /// The connection is gone: it is made again after a while that grows
    /// with each failure, so that a server down is not hammered.
    void drop(int waitMs = -1) {
        closeSocket();
        open_ = false;
        client_.disconnected();
        if (stopping_ || client_.gaveUp()) return;
        if (waitMs < 0) {
            // The waits are 100, 200, 400, 800, 1600 and 3200 ms, then 5000 each time; a finished
            // handshake sets them back.
            backoffMs_ = backoffMs_ == 0 ? 100 : std::min(backoffMs_ * 2, 5000);
            waitMs = backoffMs_;
        }
        timer_.expires_after(std::chrono::milliseconds(waitMs));
        timer_.async_wait([this](beast::error_code) {
            if (!stopping_) connect();
        });
    }

    RoomClient& client_;
    // Declared before the resolver, timers and streams that are built on it, so that it is
    // destroyed after them; tls_ stands before secure_ for the same reason.
    asio::io_context io_;
    tcp::resolver resolver_;
    asio::steady_timer timer_;
    asio::steady_timer moveTimer_;
    std::string move_;  // the pointer's last move, not yet sent
    ssl::context tls_;
    std::optional<Plain> plain_;
    std::optional<Secure> secure_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    // True only from the end of the WebSocket handshake to the next drop, not as soon as the
    // socket is connected.
    bool open_ = false;
    bool stopping_ = false;
    int backoffMs_ = 0;
};

RoomClient::RoomClient(Options options)
    : options_(std::move(options)),
      // A new room's code is drawn here: the address a balancer shards by names it from the first.
      seat_(options_.address.room.empty() ? newRoomCode() : options_.address.room, options_.token, options_.version,
            [this](const std::string& text) { connection_->send(text); }) {
    // No lock is needed yet, as the thread does not run. It is started last, once connection_
    // exists, because both the thread and the seat's callback use it.
    if (options_.address.room.empty()) seat_.opens(options_.language);
    connection_ = std::make_unique<Connection>(*this);
    thread_ = std::thread([this] { connection_->run(); });
}

// The thread works on the connection and the seat, so it must have ended before either member is
// destroyed.
RoomClient::~RoomClient() {
    connection_->stop();
    if (thread_.joinable()) thread_.join();
}

std::vector<std::string> RoomClient::greeting() {
    std::lock_guard lock(mutex_);
    return seat_.greeting();
}

void RoomClient::disconnected() {
    {
        std::lock_guard lock(mutex_);
        // A failed try to connect again ends here too: nothing has changed for the player, so
        // nobody is woken.
        if (!seat_.status().connected) return;
        seat_.dropped();
    }
    // Called without the lock, so that `wake` may itself ask the client for its status or next
    // step. It runs on the connection's thread.
    changed_.notify_all();
    if (options_.wake) options_.wake();
}

std::string RoomClient::roomCode() {
    std::lock_guard lock(mutex_);
    return seat_.status().room;
}

bool RoomClient::gaveUp() {
    std::lock_guard lock(mutex_);
    return !seat_.status().refused.empty();
}

void RoomClient::heard(const std::string& text) {
    bool refused = false;
    {
        std::lock_guard lock(mutex_);
        seat_.heard(text);
        refused = !seat_.status().refused.empty();
    }
    // A refusal is final: the connection is stopped instead of being made again.
    if (refused) connection_->stop();
    changed_.notify_all();
    if (options_.wake) options_.wake();
}

// Gives nullopt both when the time is up and when the room refused; status().refused tells which.
// The condition is checked before waiting, so a start that came earlier is not missed.
std::optional<std::string> RoomClient::waitForStart(std::chrono::milliseconds most) {
    std::unique_lock lock(mutex_);
    const bool came = changed_.wait_for(lock, most, [this] { return !seat_.status().refused.empty() || seat_.ready(); });
    if (!came || !seat_.status().refused.empty()) return std::nullopt;
    return seat_.start();
}

RoomClient::Status RoomClient::status() {
    std::lock_guard lock(mutex_);
    return seat_.status();
}

void RoomClient::restart() {
    {
        std::lock_guard lock(mutex_);
        seat_.restart();
    }
    // Only after the seat has been restarted, since the new connection takes its greeting from it.
    connection_->again();
}

// Goes straight to the connection without touching the seat, hence no lock; while the connection
// is not open, the message is lost.
void RoomClient::handOver(int seat, int strength) {
    SeatMessage message;
    message.kind = SeatMessage::Kind::Computer;
    message.seat = seat;
    message.strength = strength;
    connection_->send(seatMessageText(message));
}

std::optional<RoomStep> RoomClient::take() {
    std::lock_guard lock(mutex_);
    return seat_.take();
}

bool RoomClient::behind() {
    std::lock_guard lock(mutex_);
    return seat_.behind();
}

void RoomClient::send(const ScriptEvent& event) {
    std::lock_guard lock(mutex_);
    seat_.send(event);
}

void RoomClient::turnBegins(const std::string& snapshot, std::uint64_t waits) {
    std::lock_guard lock(mutex_);
    seat_.turnBegins(snapshot, waits);
}

}  // namespace sevantik
