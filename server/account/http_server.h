#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>

// Asio of Boost 1.74 uses std::exchange without including it.
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include "account_service.h"

namespace marvek::account {

/// What one client may ask of the server. The game's largest request, a picture upload, stays well below each.
struct ServerLimits {
    std::size_t maxHeaderBytes = 8 << 10;
    std::size_t maxHeaders = 64;
    std::size_t maxBodyBytes = 4 << 20;
    int maxConnections = 512;
    /// For the whole of one request, so that a client that sends a byte at a time cannot keep its place.
    std::chrono::seconds requestTime{10};
    std::chrono::seconds idleTime{30};  ///< between requests on one connection
};

/// Serves HTTP, or HTTPS with a certificate, on one thread: each connection is a coroutine that reads a bounded
/// request, hands it to the handler and writes the reply. `Stop` lets replies in flight finish and closes the rest.
class HttpServer {
public:
    using Handler = std::function<Reply(const Request&)>;

    /// Without `tls` the address must be a loopback one. Throws when it cannot listen.
    HttpServer(boost::asio::io_context& context, const boost::asio::ip::tcp::endpoint& address,
               std::shared_ptr<boost::asio::ssl::context> tls, Handler handler, ServerLimits limits = {});
    ~HttpServer();

    /// "http://127.0.0.1:PORT", with the port that the system gave.
    std::string Url() const;

    void Start();
    void Stop();

    struct Connection;

private:
    void Accept();

    boost::asio::io_context& context_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::shared_ptr<boost::asio::ssl::context> tls_;
    Handler handler_;
    ServerLimits limits_;
    std::list<Connection*> connections_;
    bool stopping_ = false;

    friend struct Session;
};

/// "ADDRESS:PORT" with the address in brackets for IPv6; throws `std::invalid_argument` otherwise.
boost::asio::ip::tcp::endpoint ParseListenAddress(const std::string& text);

/// A TLS context with the operator's certificate chain and key, both PEM files.
std::shared_ptr<boost::asio::ssl::context> ServerTls(const std::string& certificate, const std::string& key);

}  // namespace marvek::account
