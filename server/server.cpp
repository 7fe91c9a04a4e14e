// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/server.h"

#include <boost/asio/ip/host_name.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <arpa/inet.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "platform/machine.h"
#include "platform/room_protocol.h"
#include "platform/script.h"
#include "server/room.h"
#include "texts/catalog.h"

namespace sevantik {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// A request of the page is a line and a few headers; nothing it needs is larger.
constexpr std::size_t kRequestMostBytes = 8 * 1024;
// A seat that does not read what the room tells it is dropped before it costs the server.
constexpr std::size_t kOutboxMostBytes = 16u << 20;
// A seat sends a few messages a second when it plays fast; a flood is no play.
constexpr double kMessagesPerSecond = 100;
// A bucket starts full, so a seat may send 400 messages in one go. At 100 a second an empty bucket
// is full again after 4 seconds. Messages are counted here, not the input events inside them.
constexpr double kMessageBurst = 400;
// Checked when a seat opens a room. Rooms resumed at the start count towards it but are not turned
// away by it.
constexpr std::size_t kMostRooms = 100000;

void log(const std::string& text) {
    std::fprintf(stderr, "sevantik-server: %s\n", text.c_str());
    std::fflush(stderr);
}

// The extension is compared as it stands, so ".PNG" falls through to the last line. Browsers
// insist on the script types for modules and on application/wasm to compile while loading.
std::string contentType(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".js" || ext == ".mjs") return "text/javascript; charset=utf-8";
    if (ext == ".wasm") return "application/wasm";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".png") return "image/png";
    if (ext == ".svg") return "image/svg+xml";
    if (ext == ".json") return "application/json";
    if (ext == ".webmanifest") return "application/manifest+json";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

/// The file under `site` that a request's path names; none for a path that
/// could name anything outside it.
std::optional<std::filesystem::path> siteFile(const std::filesystem::path& site, std::string_view target) {
    // A server with no site folder answers every page request with "not found" and still takes
    // seats.
    if (site.empty()) return std::nullopt;
    // Cuts the query off: "/app.js?v=2" becomes "/app.js". Without a '?', find gives npos and the
    // min keeps the whole target.
    target = target.substr(0, std::min(target.find('?'), target.size()));
    if (target.empty() || target.front() != '/') return std::nullopt;
    if (target == "/") target = "/index.html";
    // Only plain names: no escapes, no dot segments, nothing hidden.
    for (char c : target) {
        // '%' is not in the list, so an escaped path is turned away instead of being decoded.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '.' || c == '-' || c == '_';
        if (!plain) return std::nullopt;
    }
    // "/." catches both "/../x" and hidden names. "//" must go too: "//etc/x" without its first
    // slash is the absolute path "/etc/x", and joining that to `site` would drop `site`
    // altogether.
    if (target.find("/.") != std::string_view::npos || target.find("//") != std::string_view::npos)
        return std::nullopt;
    std::filesystem::path path = site / std::filesystem::path(target.substr(1));
    std::error_code error;
    // symlink_status looks at the entry itself, so a name that is a symbolic link is no regular
    // file and gives none. A missing file gives none as well, without throwing.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) return std::nullopt;
    return path;
}

/// The first address of this machine that others on the LAN can reach; the
/// machine's name without one.
std::string lanAddress() {
    ifaddrs* all = nullptr;
    std::string found;
    if (::getifaddrs(&all) == 0) {
        for (const ifaddrs* a = all; a != nullptr && found.empty(); a = a->ifa_next) {
            // An interface may have no address at all, so null is tested before the family is
            // read.
            if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
            const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
            if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) continue;
            char text[INET_ADDRSTRLEN];
            if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) found = text;
        }
        ::freeifaddrs(all);
    }
    return found.empty() ? asio::ip::host_name() : found;
}

}  // namespace

// Server::Impl and SeatSession call each other, so the name is needed here first, and the Impl
// methods that use a session are defined after its class.
class SeatSession;

// The loop's side of the server. Rooms, sessions and flags are touched on the thread in run() and
// so need no lock; the rooms' own threads reach them through asio::post. start() comes before
// run(), which would otherwise find no work and return.
class Server::Impl {
public:
    explicit Impl(ServerOptions options) : options_(std::move(options)), acceptor_(io_), signals_(io_) {}

    std::string start();
    void run() { io_.run(); }
    // Posted rather than called, so that another thread may stop the server without touching the
    // rooms while the loop uses them.
    void stop() {
        asio::post(io_, [this] { shutDown(); });
    }

    // On the loop's thread, from the seats' sessions.
    void hello(SeatSession& seat, const SeatMessage& message);
    // create, join and gone take the shared pointer because the session itself goes into or out of
    // Held::seats; the others need it just for the call.
    void create(const std::shared_ptr<SeatSession>& seat, const SeatMessage& message);
    void join(const std::shared_ptr<SeatSession>& seat, const SeatMessage& message);
    void input(SeatSession& seat, const SeatMessage& message);
    void digest(SeatSession& seat, const SeatMessage& message);
    void computer(SeatSession& seat, const SeatMessage& message);
    void gone(const std::shared_ptr<SeatSession>& seat);
    const std::filesystem::path& site() const { return options_.site; }
    asio::io_context& io() { return io_; }

private:
    // A room with its connections. In create() the entry exists for a moment before its room does,
    // and it is erased if the room cannot be made, so later handlers find a room in it.
    struct Held {
        std::unique_ptr<Room> room;
        // Filled by seat() and emptied by gone(). One seat may have several connections, since the
        // same token can be used twice, which is why here() counts them.
        std::set<std::shared_ptr<SeatSession>> seats;
        /// Since when each seat has had no connection; a seat never joined counts from the room's start.
        std::array<std::chrono::steady_clock::time_point, kRoomSeats + 1> awaySince{};
    };
    /// How many connections a seat of the room has.
    static int here(const Held& held, int seat);
    void accept();
    void shutDown();
    Room::Listener listenerFor(const std::string& code);
    void written(const std::string& code, std::uint64_t offset, const std::string& text);
    void tellSeats(const std::string& code);
    void seat(const std::shared_ptr<SeatSession>& session, Held& held, int seat, const std::string& token,
              std::uint64_t offset);

    ServerOptions options_;
    // Declared before the acceptor, the timer and the signals because they are built on it:
    // members are made in this order and destroyed in reverse.
    asio::io_context io_;
    tcp::acceptor acceptor_;
    asio::steady_timer acceptTimer_{io_};
    // True from the first failed accept to the next good one, so a long run of failures, tried
    // again every 100 ms, is logged once.
    bool acceptFailing_ = false;
    asio::signal_set signals_;
    // Keyed by room code. A map keeps references to its entries valid while others come and go, so
    // a Held& can be passed on to seat().
    std::map<std::string, Held> rooms_;
    // Set once by shutDown(). From then on accept() does not start again and gone() tells nobody.
    bool stopping_ = false;
};

/// One seat's connection: its WebSocket, its messages read one at a time and
/// what the room tells it written in order.
class SeatSession : public std::enable_shared_from_this<SeatSession> {
public:
    SeatSession(Server::Impl& server, tcp::socket socket) : server_(server), ws_(std::move(socket)) {}

    void start(http::request<http::string_body> request) {
        // The room the address names, which a balancer sent this seat here for.
        const std::string_view target(request.target().data(), request.target().size());
        const std::size_t at = target.find("room=");
        // Skips the 5 characters of "room=" and takes at most a code's length, or less if the
        // address ends sooner. The text is not checked here: a wrong code merely fails to match
        // the room in the seat's message.
        if (at != std::string_view::npos) addressRoom = std::string(target.substr(at + 5, kRoomCodeLength));
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        // A longer message makes the read fail, which closes the connection before its text is
        // looked at.
        ws_.read_message_max(kSeatMessageMostBytes);
        ws_.text(true);
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
            if (error) return self->close();
            self->read();
        });
    }

    void send(std::string text) {
        if (closed_) return;
        // Counts what waits and what is being written, so a seat that stops reading reaches the
        // limit even with one write stuck.
        outboxBytes_ += text.size();
        if (outboxBytes_ > kOutboxMostBytes) {
            log("a seat that does not read is dropped");
            return close();
        }
        outbox_.push_back(std::move(text));
        // A size of 1 means no write was under way, so one is started here. Otherwise the running
        // write's handler goes on to this message; the stream allows one write at a time.
        if (outbox_.size() == 1) writeNext();
    }
    /// Says why, and closes once that is out.
    void refuse(const std::string& why) {
        // Setting the flag after send() is early enough, because the write's handler runs later
        // from the loop. What was queued before the refusal still goes out ahead of it.
        send("refused " + why);
        closing_ = true;
    }
    void close() {
        if (closed_) return;
        // Set before the socket goes. Closing it ends the pending read and write with an error,
        // and their handlers call close() again, which then returns at once.
        closed_ = true;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws_).socket().close(ignored);
        server_.gone(shared_from_this());
    }

    // Set by the server's hello(); until then heard() takes no other kind of message.
    bool greeted = false;
    std::string addressRoom;  ///< named by the WebSocket's address; empty when it names none
    // Empty until seat() fills it in. create() and join() take a filled one as a sign that the
    // connection already belongs to a room.
    std::string room;
    int seat = 0;

private:
    // One read is pending at a time, and heard() asks for the next after handling this message, so
    // a seat's messages are taken in order.
    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->close();
            self->heard();
        });
    }

    void heard() {
        const std::string text = beast::buffers_to_string(buffer_.data());
        // async_read appends to the buffer, so without this the next message would arrive glued to
        // this one.
        buffer_.consume(buffer_.size());
        if (!ws_.got_text()) return refuse("bad frame");
        // A bucket of messages, filled at the rate a fast player sends.
        const auto now = std::chrono::steady_clock::now();
        // Adds 100 for each second since the last message, up to 400. With 10 left and 50 ms gone
        // by it becomes 15, and this message then takes 1. An empty bucket has room for one more
        // after 10 ms.
        allowance_ = std::min(kMessageBurst, allowance_ + kMessagesPerSecond *
                                                              std::chrono::duration<double>(now - last_).count());
        last_ = now;
        if (allowance_ < 1) return refuse("flood");
        allowance_ -= 1;
        std::string why;
        // A text that cannot be read ends the connection, with the parser's reason passed on to
        // the seat.
        const std::optional<SeatMessage> message = readSeatMessage(text, why);
        if (!message) return refuse("bad " + why);
        const std::shared_ptr<SeatSession> self = shared_from_this();
        using K = SeatMessage::Kind;
        if (!greeted && message->kind != K::Hello) return refuse("bad hello first");
        switch (message->kind) {
        case K::Hello:
            server_.hello(*this, *message);
            break;
        case K::Create:
            server_.create(self, *message);
            break;
        case K::Join:
            server_.join(self, *message);
            break;
        case K::Input:
            server_.input(*this, *message);
            break;
        case K::Digest:
            server_.digest(*this, *message);
            break;
        case K::Computer:
            server_.computer(*this, *message);
            break;
        }
        // A handler above may have refused or closed this seat; then no further message is read,
        // and the connection ends when its outbox is empty.
        if (!closing_ && !closed_) read();
    }

    void writeNext() {
        // The buffer points into the front string, so that string stays in the queue until the
        // handler pops it. A deque does not move its elements when more are pushed behind.
        ws_.async_write(asio::buffer(outbox_.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->close();
            self->outboxBytes_ -= self->outbox_.front().size();
            self->outbox_.pop_front();
            if (!self->outbox_.empty()) return self->writeNext();
            // Tested once the outbox is empty, so the reason for a refusal leaves before the close
            // frame does.
            if (self->closing_) {
                self->ws_.async_close(websocket::close_code::policy_error,
                                      [self](beast::error_code) { self->close(); });
            }
        });
    }

    Server::Impl& server_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    // The bytes of all strings in outbox_, the one being written included.
    std::size_t outboxBytes_ = 0;
    // A refusal is queued and the connection is to end after it; closed_ means the socket is
    // already gone.
    bool closing_ = false;
    bool closed_ = false;
    double allowance_ = kMessageBurst;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

/// One HTTP connection: the page's files, or the upgrade to a seat's WebSocket.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(Server::Impl& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {}

    void read() {
        // A parser reads one request, so each gets a new one. The limits must be set before the
        // read starts.
        parser_.emplace();
        parser_->header_limit(kRequestMostBytes);
        parser_->body_limit(kRequestMostBytes);
        // Also ends a kept-alive connection on which no further request comes.
        stream_.expires_after(std::chrono::seconds(30));
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->shut();
            self->answer();
        });
    }

private:
    void answer() {
        http::request<http::string_body> request = parser_->release();
        if (websocket::is_upgrade(request)) {
            const std::string_view target(request.target().data(), request.target().size());
            // The query is left out of the comparison, so "/room?room=..." passes;
            // SeatSession::start reads the room from it.
            if (target.substr(0, std::min(target.find('?'), target.size())) != "/room") return refuse(request, http::status::not_found);
            // The HTTP deadline is lifted before the socket changes hands; SeatSession sets the
            // WebSocket's own timeouts.
            stream_.expires_never();
            // The seat's session owns the socket now. No handler holds this HttpSession any more,
            // so it ends when answer() returns.
            std::make_shared<SeatSession>(server_, stream_.release_socket())->start(std::move(request));
            return;
        }
        if (request.method() != http::verb::get && request.method() != http::verb::head)
            return refuse(request, http::status::method_not_allowed);
        const std::optional<std::filesystem::path> path =
            siteFile(server_.site(), std::string_view(request.target().data(), request.target().size()));
        http::file_body::value_type file;
        beast::error_code error;
        if (path) file.open(path->c_str(), beast::file_mode::scan, error);
        if (!path || error) return refuse(request, http::status::not_found);
        // Asked now, because the file is moved into the response below.
        const std::uint64_t size = file.size();
        // HEAD gets the type and length that GET would, with no body after them.
        if (request.method() == http::verb::head) {
            http::response<http::empty_body> response{http::status::ok, request.version()};
            response.set(http::field::content_type, contentType(*path));
            response.content_length(size);
            response.keep_alive(request.keep_alive());
            return write(std::move(response));
        }
        // The open file cannot be copied, so it is moved straight into the body. The first tuple
        // builds the body, the second the header.
        http::response<http::file_body> response{std::piecewise_construct, std::make_tuple(std::move(file)),
                                                 std::make_tuple(http::status::ok, request.version())};
        response.set(http::field::content_type, contentType(*path));
        // The page and its program change with an update: always asked again.
        response.set(http::field::cache_control, "no-cache");
        response.content_length(size);
        response.keep_alive(request.keep_alive());
        write(std::move(response));
    }

    void refuse(const http::request<http::string_body>& request, http::status status) {
        http::response<http::string_body> response{status, request.version()};
        response.set(http::field::content_type, "text/plain; charset=utf-8");
        response.body() = std::string(http::obsolete_reason(status)) + "\n";
        // Takes the Content-Length from the body, so it comes after the body is set.
        response.prepare_payload();
        response.keep_alive(request.keep_alive());
        write(std::move(response));
    }

    template <typename Response>
    void write(Response&& response) {
        // async_write returns before the response is sent, so the handler holds it in a shared
        // pointer until the write is over.
        auto held = std::make_shared<std::decay_t<Response>>(std::forward<Response>(response));
        const bool keep = held->keep_alive();
        http::async_write(stream_, *held, [self = shared_from_this(), held, keep](beast::error_code error, std::size_t) {
            if (error || !keep) return self->shut();
            self->read();
        });
    }

    // Ends the sending side alone, so the client can read to the end of the answer. The socket
    // closes with the last shared pointer to this session.
    void shut() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    Server::Impl& server_;
    beast::tcp_stream stream_;
    // Kept from request to request: it may already hold the start of the next one.
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
};

// Resumes the rooms before it listens, so a seat that joins finds them. What their threads report
// meanwhile waits in the loop's queue until run(). Throws FatalError when it cannot listen; a
// single bad recording costs just its room.
std::string Server::Impl::start() {
    std::error_code fsError;
    std::filesystem::create_directories(options_.state, fsError);
    // Every room of the folder goes on where its recording stands.
    for (const auto& entry : std::filesystem::directory_iterator(options_.state, fsError)) {
        const std::string name = entry.path().filename().string();
        // The 4 is for ".txt". Other files of the folder are passed over, here by length and
        // ending or below by isRoomCode.
        if (name.size() != kRoomCodeLength + 4 || !name.ends_with(".txt")) continue;
        const std::string code = name.substr(0, kRoomCodeLength);
        if (!isRoomCode(code)) continue;
        try {
            rooms_[code].room = Room::resume(options_.state, code, listenerFor(code));
            // Time away is not kept over a restart: each seat counts as away from now, and the
            // wait before a hand-over begins anew.
            rooms_[code].awaySince.fill(std::chrono::steady_clock::now());
            log("room " + code + " goes on");
        } catch (const FatalError& error) {
            // The recording stays in the folder, so create() goes on refusing this code as taken.
            rooms_.erase(code);
            log("room " + code + " cannot go on: " + error.what());
        }
    }
    beast::error_code error;
    const tcp::endpoint at(asio::ip::make_address(options_.host, error), options_.port);
    if (error) throw FatalError("bad address to listen at: " + options_.host);
    acceptor_.open(at.protocol(), error);
    // Lets a restarted server bind while old connections on the port are still winding down. Each
    // step runs if the ones before it worked, so `error` keeps the first failure.
    if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor_.bind(at, error);
    if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
    if (error) throw FatalError("cannot listen at " + options_.host + ":" + std::to_string(options_.port) + ": " +
                                error.message());
    signals_.add(SIGINT);
    signals_.add(SIGTERM);
    signals_.async_wait([this](beast::error_code, int) { shutDown(); });
    accept();
    // Asks the socket for its port: with port 0 in the options the system has picked one.
    const tcp::endpoint bound = acceptor_.local_endpoint();
    std::string host = options_.host;
    // These two mean "every interface" and are nothing a browser could open, so an address of this
    // machine is shown instead.
    if (host == "0.0.0.0" || host == "::") host = lanAddress();
    // An IPv6 address needs brackets before the port. When "::" was replaced by an IPv4 address,
    // the socket is still v6 but the host has no colon, and it stays bare.
    if (bound.address().is_v6() && host.find(':') != std::string::npos) host = "[" + host + "]";
    return "http://" + host + ":" + std::to_string(bound.port()) + "/";
}

void Server::Impl::accept() {
    acceptor_.async_accept(io_, [this](beast::error_code error, tcp::socket socket) {
        // shutDown() closes the acceptor, which ends the pending accept with an error; this keeps
        // that from being logged and tried again.
        if (stopping_) return;
        if (error) {
            // Out of files, say: tried again in a moment, not at once and forever.
            if (!acceptFailing_) log("cannot take a connection: " + error.message());
            acceptFailing_ = true;
            acceptTimer_.expires_after(std::chrono::milliseconds(100));
            acceptTimer_.async_wait([this](beast::error_code e) {
                if (!e && !stopping_) accept();
            });
            return;
        }
        acceptFailing_ = false;
        {
            // A seat's messages are small and each one matters at once: no waiting to fill a packet.
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            // Nothing else keeps the session: its pending read holds the shared pointer.
            std::make_shared<HttpSession>(*this, std::move(socket))->read();
        }
        accept();
    });
}

void Server::Impl::shutDown() {
    if (stopping_) return;
    stopping_ = true;
    beast::error_code ignored;
    acceptor_.close(ignored);
    acceptTimer_.cancel();
    signals_.cancel(ignored);
    // Every room's thread ends at its next wait, its recording on the disk.
    std::vector<std::shared_ptr<SeatSession>> seats;
    // Copied first, because close() calls gone(), which erases from the very set that would be
    // walked here.
    for (auto& [code, held] : rooms_) seats.insert(seats.end(), held.seats.begin(), held.seats.end());
    for (const auto& s : seats) s->close();
    rooms_.clear();
    io_.stop();
}

// Its functions run on the room's thread and merely post. Code and text are copied, since the work
// happens later, and the room is looked up again by code because it may be gone by then.
Room::Listener Server::Impl::listenerFor(const std::string& code) {
    Room::Listener listener;
    listener.written = [this, code](std::uint64_t offset, const std::string& text) {
        asio::post(io_, [this, code, offset, text] { written(code, offset, text); });
    };
    listener.changed = [this, code] { asio::post(io_, [this, code] { tellSeats(code); }); };
    return listener;
}

void Server::Impl::written(const std::string& code, std::uint64_t offset, const std::string& text) {
    const auto found = rooms_.find(code);
    if (found == rooms_.end()) return;
    RoomMessage message;
    message.kind = RoomMessage::Kind::Text;
    message.offset = offset;
    message.text = text;
    // Encoded once and sent alike to every connection of the room.
    const std::string out = roomMessageText(message);
    for (const auto& s : found->second.seats) s->send(out);
}

void Server::Impl::tellSeats(const std::string& code) {
    const auto found = rooms_.find(code);
    if (found == rooms_.end()) return;
    const Room::Status status = found->second.room->status();
    RoomMessage message;
    message.kind = RoomMessage::Kind::Seats;
    message.mover = status.mover;
    for (int seat = 1; seat <= kRoomSeats; ++seat) {
        SeatInfo info;
        info.seat = seat;
        info.name = status.names[static_cast<std::size_t>(seat)];
        info.state = here(found->second, seat) > 0                  ? SeatState::Here
                     : status.standIns[static_cast<std::size_t>(seat)] ? SeatState::Computer
                     : found->second.room->seatTaken(seat)          ? SeatState::Away
                                                                    : SeatState::Free;
        message.seats.push_back(info);
    }
    const std::string out = roomMessageText(message);
    for (const auto& s : found->second.seats) s->send(out);
}

void Server::Impl::hello(SeatSession& seat, const SeatMessage& message) {
    if (seat.greeted) return seat.refuse("bad hello again");
    // Both versions must match exactly, as the seat plays the recording with its own copy of the
    // game. The answer names the server's version.
    if (message.version != options_.version || message.recordingVersion != kRecordingVersion)
        return seat.refuse("version " + options_.version);
    seat.greeted = true;
}

/// A seat whose address names another room than its message would put the
/// room where a balancer sends none of its other seats.
bool otherRoom(const SeatSession& session, const std::string& room) {
    return !session.addressRoom.empty() && session.addressRoom != room;
}

void Server::Impl::create(const std::shared_ptr<SeatSession>& session, const SeatMessage& message) {
    if (!session->room.empty()) return session->refuse("bad second room");
    if (otherRoom(*session, message.room)) return session->refuse("bad room not the address's");
    if (rooms_.size() >= kMostRooms) return session->refuse("full");
    if (!knownLanguages(message.language)) return session->refuse("bad language");
    // The seat drew the code; one in use already is no new room.
    const std::string code = message.room;
    // The file is looked for too, since a recording that could not be resumed has no entry in
    // rooms_.
    if (rooms_.count(code) != 0 || std::filesystem::exists(options_.state / (code + ".txt")))
        return session->refuse("taken");
    try {
        Held& held = rooms_[code];
        held.room = Room::create(options_.state, code, message.language, listenerFor(code));
        held.awaySince.fill(std::chrono::steady_clock::now());
        log("room " + code + " opened");
        const std::optional<std::pair<int, std::string>> taken = held.room->takeSeat();
        seat(session, held, taken->first, taken->second, 0);
    } catch (const FatalError& error) {
        // Takes out the entry that rooms_[code] made, so the code does not stay in use without a
        // room.
        rooms_.erase(code);
        log(std::string("a room cannot be opened: ") + error.what());
        session->refuse("broken");
    }
}

void Server::Impl::join(const std::shared_ptr<SeatSession>& session, const SeatMessage& message) {
    if (!session->room.empty()) return session->refuse("bad second room");
    if (otherRoom(*session, message.room)) return session->refuse("bad room not the address's");
    const auto found = rooms_.find(message.room);
    if (found == rooms_.end()) return session->refuse("room");
    Held& held = found->second;
    if (held.room->broken()) return session->refuse("broken");
    if (!message.token.empty()) {
        // A seat is what its token proves, nothing else.
        const int seat = held.room->seatOf(message.token);
        if (seat == 0) return session->refuse("token");
        // A returning seat says how much of the recording it has and gets the rest; a new one
        // starts at 0.
        return this->seat(session, held, seat, message.token, message.offset);
    }
    const std::optional<std::pair<int, std::string>> taken = held.room->takeSeat();
    if (!taken) return session->refuse("full");
    seat(session, held, taken->first, taken->second, 0);
}

// Seats a connection: welcome, the recording so far, then the live text. A refusal on the way
// leaves it out of held.seats, so gone() finds nothing to erase and the other seats hear nothing.
void Server::Impl::seat(const std::shared_ptr<SeatSession>& session, Held& held, int seat, const std::string& token,
                        std::uint64_t offset) {
    session->room = held.room->code();
    session->seat = seat;
    // What the file holds now goes first; what the room writes after comes as it is written.
    const std::uint64_t told = held.room->told();
    // A seat that claims more text than the room has told of cannot be going on from this
    // recording.
    if (offset > told) return session->refuse("token");
    RoomMessage welcome;
    welcome.kind = RoomMessage::Kind::Welcome;
    welcome.room = session->room;
    welcome.seat = seat;
    welcome.token = token;
    welcome.offset = told;
    session->send(roomMessageText(welcome));
    const std::optional<std::string> text = held.room->textFrom(offset);
    if (!text) return session->refuse("broken");
    // Cut to the size one message may carry. A text of two and a half pieces goes out as three,
    // each with its own place in the recording; an empty text sends none.
    for (std::size_t at = 0; at < text->size(); at += kRoomTextMostBytes) {
        RoomMessage piece;
        piece.kind = RoomMessage::Kind::Text;
        piece.offset = offset + at;
        piece.text = text->substr(at, kRoomTextMostBytes);
        session->send(roomMessageText(piece));
    }
    // After the text is queued, so that live text follows it. What the room writes meanwhile is
    // posted to this same loop and runs after this handler, when the session is in the set.
    held.seats.insert(session);
    // A player back at the seat plays the shipowner again from its next turn on.
    if (held.room->status().standIns[static_cast<std::size_t>(seat)] != 0) {
        log("room " + session->room + ": seat " + std::to_string(seat) + " is back and plays again");
        held.room->handOver(seat, 0);
    }
    tellSeats(session->room);
}

int Server::Impl::here(const Held& held, int seat) {
    int count = 0;
    // The comparison adds 1 or 0. Two windows on one seat give 2, and the seat is away when the
    // count is 0.
    for (const auto& s : held.seats) count += s->seat == seat;
    return count;
}

void Server::Impl::computer(SeatSession& session, const SeatMessage& message) {
    const auto found = rooms_.find(session.room);
    if (found == rooms_.end()) return;
    // Only the host hands a seat over, only one of a human shipowner, and only once its player has been away a while.
    if (session.seat != 1) return session.refuse("bad not the host");
    Held& held = found->second;
    const Room::Status status = held.room->status();
    const int seat = message.seat;
    // The host's own seat cannot be handed over. Before the game begins `humans` is 0, so every
    // seat number is passed over.
    if (seat < 2 || seat > status.humans) return;
    // Strength 0 gives the shipowner back and needs no wait. Any other needs a seat without
    // connections for at least handOverAfter. A request that comes too soon is ignored without a
    // refusal, as the player may have just come back.
    if (message.strength != 0 &&
        (here(held, seat) > 0 ||
         std::chrono::steady_clock::now() - held.awaySince[static_cast<std::size_t>(seat)] < options_.handOverAfter))
        return;
    log("room " + session.room + ": the host hands seat " + std::to_string(seat) + " to a computer shipowner of strength " +
        std::to_string(message.strength));
    held.room->handOver(seat, message.strength);
}

void Server::Impl::input(SeatSession& session, const SeatMessage& message) {
    const auto found = rooms_.find(session.room);
    if (found == rooms_.end() || session.seat == 0) return session.refuse("bad input before a seat");
    // Whose move it is is not asked here: that is settled when the game takes the input at a wait.
    // Events offered before a refusal stay offered.
    for (const ScriptEvent& event : message.input) {
        if (!found->second.room->offer(session.seat, event)) return session.refuse("flood");
    }
}

void Server::Impl::digest(SeatSession& session, const SeatMessage& message) {
    const auto found = rooms_.find(session.room);
    if (found == rooms_.end()) return;
    // differs() may also give none, for a turn whose digest the room does not know. Comparing with
    // true treats that like a match, and the seat plays on.
    if (found->second.room->differs(message.waits, message.digest) == true) {
        log("room " + session.room + ": seat " + std::to_string(session.seat) + " differs at wait " +
            std::to_string(message.waits) + " and plays the room again");
        RoomMessage replay;
        replay.kind = RoomMessage::Kind::Replay;
        session.send(roomMessageText(replay));
    }
}

void Server::Impl::gone(const std::shared_ptr<SeatSession>& session) {
    const auto found = rooms_.find(session->room);
    if (found == rooms_.end()) return;
    // A connection that was refused before it got into the set changes nothing for the others.
    if (found->second.seats.erase(session) == 0 || stopping_) return;
    // The time away starts when the seat's last connection goes, so closing one of two windows
    // does not start it.
    if (session->seat >= 1 && here(found->second, session->seat) == 0)
        found->second.awaySince[static_cast<std::size_t>(session->seat)] = std::chrono::steady_clock::now();
    tellSeats(session->room);
}

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
// Defined here, where Impl is complete, because the unique_ptr must be able to delete it.
Server::~Server() = default;
std::string Server::start() { return impl_->start(); }
void Server::run() { impl_->run(); }
void Server::stop() { impl_->stop(); }

}  // namespace sevantik
