/*
 * Serves HTTP/1 over plain TCP or TLS with one coroutine per connection. Accept spawns ServePlain
 * or ServeTls, which enters the connection in the server's list and hands its stream to
 * Session::Serve. That reads one request at a time, passes it to the handler and writes the reply
 * until either side ends the connection. Stop and the coroutines share the list, the busy flags
 * and `stopping_` without a lock, so they must not run at the same time. The server must outlive
 * the coroutines, which refer to it and to its list.
 */
#include "http_server.h"

#include <stdexcept>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <fmt/core.h>

#include "engine/core/log.h"

namespace marvek::account {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// What Stop sees of a connection. The function hides whether a plain or a TLS stream lies behind
// it.
struct HttpServer::Connection {
    bool busy = false;  ///< between a request's first byte and its reply's last
    std::function<void()> close;
};

namespace {

constexpr std::chrono::seconds kGoodbyeTime{2};  // for a TLS close

/// Keeps a connection in the server's list for as long as it lives.
class Registration {
public:
    // List iterators stay valid while other entries come and go, so the destructor removes exactly
    // this entry.
    Registration(std::list<HttpServer::Connection*>& list, HttpServer::Connection& connection)
        : list_(list), place_(list.insert(list.end(), &connection)) {}
    ~Registration() { list_.erase(place_); }
    // A copy would erase the same entry twice.
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

private:
    std::list<HttpServer::Connection*>& list_;
    std::list<HttpServer::Connection*>::iterator place_;
};

// Copies every part, so the Request does not depend on the parser. Without a content type that
// field is empty.
Request ToRequest(const http::request<http::string_body>& message) {
    return {std::string(message.method_string()), std::string(message.target()),
            std::string(message[http::field::content_type]), message.body()};
}

http::response<http::string_body> ToResponse(const Reply& reply, unsigned version, bool keepAlive) {
    http::response<http::string_body> response{static_cast<http::status>(reply.status), version};
    response.set(http::field::content_type, reply.contentType);
    response.body() = reply.body;
    response.keep_alive(keepAlive);
    // Comes after the body is set, because it derives the Content-Length from it.
    response.prepare_payload();
    return response;
}

}  // namespace

/// One connection's requests, one after the other.
struct Session {
    HttpServer& server;

    template <class Stream>
    asio::awaitable<void> Serve(Stream& stream, beast::tcp_stream& socket, HttpServer::Connection& connection) {
        const ServerLimits& limits = server.limits_;
        // Outlives the single request, since a read may already have taken in the first bytes of
        // the next one.
        beast::flat_buffer buffer;
        for (bool first = true; !server.stopping_; first = false) {
            // A new connection must send its first header within `requestTime`. Later rounds allow
            // `idleTime` for the pause and the next header together.
            socket.expires_after(first ? limits.requestTime : limits.idleTime);
            // A parser reads one message only, so each round makes a new one and sets its limits
            // again.
            http::request_parser<http::string_body> parser;
            parser.header_limit(static_cast<std::uint32_t>(limits.maxHeaderBytes));
            parser.body_limit(limits.maxBodyBytes);
            beast::error_code error;
            co_await http::async_read_header(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, error));
            if (const auto refusal = Refusal(error)) {
                co_await http::async_write(stream, *refusal, asio::redirect_error(asio::use_awaitable, error));
                co_return;
            }
            if (error) co_return Goodbye(error);
            // Set only once the whole header is in, so Stop closes a connection that is idle or
            // still sending a header, but lets a request beyond that point finish.
            connection.busy = true;
            // A fresh deadline for the rest of the request: the body, the handler and the reply
            // share it.
            socket.expires_after(limits.requestTime);
            if (const auto refusal = Check(parser.get())) {
                co_await http::async_write(stream, *refusal, asio::redirect_error(asio::use_awaitable, error));
                co_return;
            }
            // Such a client waits for this go-ahead before it sends the body. It comes after
            // Check, so a header with too many fields is refused before the body is sent.
            if (parser.get()[http::field::expect] == "100-continue") {
                http::response<http::empty_body> proceed{http::status::continue_, 11};
                co_await http::async_write(stream, proceed, asio::redirect_error(asio::use_awaitable, error));
            }
            // If the go-ahead could not be written, the read is skipped and its error ends the
            // connection below.
            if (!error)
                co_await http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, error));
            if (const auto refusal = Refusal(error)) {
                co_await http::async_write(stream, *refusal, asio::redirect_error(asio::use_awaitable, error));
                co_return;
            }
            if (error) co_return Goodbye(error);
            const auto& request = parser.get();
            // The handler is called directly, not awaited, so the thread that runs this coroutine
            // does nothing else until it returns. While the server is stopping, the reply tells
            // the client that the connection will close.
            auto response = ToResponse(server.handler_(ToRequest(request)), request.version(),
                                       request.keep_alive() && !server.stopping_);
            co_await http::async_write(stream, response, asio::redirect_error(asio::use_awaitable, error));
            // If Stop ran during the write it passed this connection over as busy. The loop
            // condition then ends it here.
            connection.busy = false;
            if (error || !response.keep_alive()) co_return;
        }
    }

    /// A header that is too long or has too many fields gets its status; a good one nothing.
    std::optional<http::response<http::string_body>> Check(const http::request<http::string_body>& request) const {
        if (static_cast<std::size_t>(std::distance(request.begin(), request.end())) > server.limits_.maxHeaders)
            return Refusal(http::status::request_header_fields_too_large);
        return {};
    }

    /// A request beyond the limits is told so before the connection closes.
    static std::optional<http::response<http::string_body>> Refusal(const beast::error_code& error) {
        if (error == http::error::body_limit) return Refusal(http::status::payload_too_large);
        if (error == http::error::header_limit) return Refusal(http::status::request_header_fields_too_large);
        return {};
    }

    // Always announces a close, and Serve returns after sending it: the rest of the refused
    // request may still be unread and must not be taken for the next one.
    static http::response<http::string_body> Refusal(http::status status) {
        return ToResponse({static_cast<int>(status), {}}, 11, false);
    }

    // The ordinary ends of a connection, such as a client that leaves, a timeout or a close by
    // Stop, are not logged.
    void Goodbye(const beast::error_code& error) const {
        if (error == http::error::end_of_stream || error == asio::error::operation_aborted ||
            error == asio::error::eof || error == beast::error::timeout || error == asio::error::connection_reset)
            return;
        LogWarning("Dropped a connection: {}", error.message());
    }
};

namespace {

asio::awaitable<void> ServePlain(HttpServer& server, std::list<HttpServer::Connection*>& list, tcp::socket socket) {
    beast::tcp_stream stream(std::move(socket));
    // The order of these three matters. They are destroyed in reverse, so the entry leaves the
    // list before the connection and the stream that its close function refers to are gone.
    HttpServer::Connection connection{false, [&stream] { stream.socket().close(); }};
    const Registration registration(list, connection);
    co_await Session{server}.Serve(stream, stream, connection);
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
}

// `tls` is taken by value, so the coroutine shares ownership of the context for as long as the
// stream uses it.
asio::awaitable<void> ServeTls(HttpServer& server, std::list<HttpServer::Connection*>& list, tcp::socket socket,
                               std::shared_ptr<asio::ssl::context> tls, std::chrono::seconds handshakeTime) {
    beast::ssl_stream<beast::tcp_stream> stream(beast::tcp_stream(std::move(socket)), *tls);
    auto& lowest = beast::get_lowest_layer(stream);
    HttpServer::Connection connection{false, [&lowest] { lowest.socket().close(); }};
    // Registered before the handshake, so an unfinished handshake counts towards `maxConnections`
    // and Stop can close it.
    const Registration registration(list, connection);
    beast::error_code error;
    lowest.expires_after(handshakeTime);
    co_await stream.async_handshake(asio::ssl::stream_base::server, asio::redirect_error(asio::use_awaitable, error));
    if (error) co_return;
    co_await Session{server}.Serve(stream, lowest, connection);
    // A client that never answers the TLS close would otherwise hold its place in the list until
    // an older deadline ran out.
    lowest.expires_after(kGoodbyeTime);
    co_await stream.async_shutdown(asio::redirect_error(asio::use_awaitable, error));
}

}  // namespace

HttpServer::HttpServer(asio::io_context& context, const tcp::endpoint& address, std::shared_ptr<asio::ssl::context> tls,
                       Handler handler, ServerLimits limits)
    : context_(context), acceptor_(context), tls_(std::move(tls)), handler_(std::move(handler)), limits_(limits) {
    // Checked before the socket is opened, so a refused address is never bound.
    if (!tls_ && !address.address().is_loopback())
        throw std::invalid_argument("plain HTTP is for a loopback address only; give a certificate and a key");
    acceptor_.open(address.protocol());
    acceptor_.set_option(tcp::acceptor::reuse_address(true));
    acceptor_.bind(address);
    acceptor_.listen();
}

HttpServer::~HttpServer() = default;

std::string HttpServer::Url() const {
    // Asks the socket rather than the given address: with port 0 the system picks the port, and
    // this shows the one it picked.
    const tcp::endpoint local = acceptor_.local_endpoint();
    const std::string host =
        local.address().is_v6() ? fmt::format("[{}]", local.address().to_string()) : local.address().to_string();
    return fmt::format("{}://{}:{}", tls_ ? "https" : "http", host, local.port());
}

void HttpServer::Start() {
    Accept();
}

// Each completed accept starts the next one, so one is pending at a time. Closing the acceptor in
// Stop completes the pending one with operation_aborted, and the chain ends.
void HttpServer::Accept() {
    acceptor_.async_accept([this](const beast::error_code& error, tcp::socket socket) {
        if (error) {
            if (error != asio::error::operation_aborted)
                LogWarning("Could not accept a connection: {}", error.message());
            if (!stopping_ && acceptor_.is_open()) Accept();
            return;
        }
        // Beyond the limit the socket is closed at once without a reply, and accepting goes on.
        if (std::ssize(connections_) >= limits_.maxConnections) {
            beast::error_code ignored;
            socket.close(ignored);
        } else if (tls_) {
            asio::co_spawn(context_, ServeTls(*this, connections_, std::move(socket), tls_, limits_.requestTime),
                           asio::detached);
        } else {
            asio::co_spawn(context_, ServePlain(*this, connections_, std::move(socket)), asio::detached);
        }
        if (!stopping_) Accept();
    });
}

void HttpServer::Stop() {
    // Set first, so that busy connections end after their current reply and Accept does not start
    // again.
    stopping_ = true;
    beast::error_code ignored;
    acceptor_.close(ignored);
    // Closing a socket only cancels its pending operations. The coroutines resume later, so no
    // entry is erased from the list during this loop.
    for (Connection* connection : connections_)
        if (!connection->busy) connection->close();
}

tcp::endpoint ParseListenAddress(const std::string& text) {
    // The last colon separates the port, because an IPv6 address has colons of its own:
    // "[::1]:8080" gives the host "[::1]", then "::1" without its brackets, and the port "8080".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) throw std::invalid_argument("the address to listen on is ADDRESS:PORT");
    std::string host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string port = text.substr(colon + 1);
    // At most five digits reach std::stoi, so it cannot overflow. "65536" passes the length test
    // and fails the comparison.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(port) > 65535)
        throw std::invalid_argument("the port is a number from 0 to 65535");
    beast::error_code error;
    const auto address = asio::ip::make_address(host, error);
    if (error) throw std::invalid_argument(fmt::format("\"{}\" is no IP address", host));
    return {address, static_cast<unsigned short>(std::stoi(port))};
}

std::shared_ptr<asio::ssl::context> ServerTls(const std::string& certificate, const std::string& key) {
    auto tls = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
    // With these versions switched off, TLS 1.2 is the oldest that a client can negotiate.
    tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                     asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    // Both calls throw when a file cannot be read or used, so a context that is returned has its
    // certificate and key loaded.
    tls->use_certificate_chain_file(certificate);
    tls->use_private_key_file(key, asio::ssl::context::pem);
    return tls;
}

}  // namespace marvek::account
