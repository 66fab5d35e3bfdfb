/*
 * Runs small HTTP and HTTPS servers on the loopback address for tests, and steps the game's frames
 * while real network traffic completes. Each server has an `io_context` that a single thread runs,
 * and its accept handler starts a session and then waits for the next connection. A `WebServer`
 * session goes round from `Read` to `Answer` to `Write` and back for as long as the connection is
 * kept alive. The test's thread shares the handler and the recorded requests with the server under
 * a mutex, while sockets and held replies are left to the server's thread until it has been
 * joined.
 */
#include "web_server.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>  // before Asio, which uses std::exchange

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "engine/http/http.h"

namespace marvek {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// 64 MiB. Beast stops at 1 MiB for requests unless told otherwise; a body above the limit ends the
// read with an error, and the request never reaches the handler.
constexpr std::uint64_t kLargestBody = 64 << 20;

// Gives -1 for anything but a hex digit, which `Decode` relies on to recognise a broken escape.
int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

// Undoes URL encoding in one pass, so what an escape yields is not decoded again: "%2B" becomes a
// plus sign, not a space. "%4a" gives 4 * 16 + 10 = 74, the letter J. A percent sign without two
// hex digits after it is kept as it is.
std::string Decode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

}  // namespace

// Splits at the separators first and decodes afterwards, so that an encoded "&" or "=" stays part
// of its value: "a=1&b=x%26y&c" gives a with "1", b with "x&y" and c with an empty value. An empty
// body has no fields, and names that occur twice are both kept.
std::vector<std::pair<std::string, std::string>> WebRequest::FormFields() const {
    std::vector<std::pair<std::string, std::string>> fields;
    std::string_view rest = body;
    while (!rest.empty()) {
        const std::string_view field = rest.substr(0, rest.find('&'));
        // Drops the field and the "&" after it; the last field has none, hence the minimum.
        rest.remove_prefix(std::min(rest.size(), field.size() + 1));
        const std::size_t equals = field.find('=');
        fields.emplace_back(Decode(field.substr(0, equals)),
                            equals == std::string_view::npos ? "" : Decode(field.substr(equals + 1)));
    }
    return fields;
}

// Sessions outlive neither the context nor the counter, which are declared before what the context's handlers hold.
struct WebServer::State {
    // Atomic because `OpenConnections` reads it from the test's thread without the mutex.
    std::atomic<int> connections = 0;
    mutable std::mutex mutex;
    Handler handler;                          ///< under `mutex`
    std::vector<WebRequest> seen;             ///< under `mutex`
    std::vector<std::function<void()>> held;  ///< on the server's thread
    asio::io_context io;
    // Already listening once the state is built, so `Address` knows the port and clients can
    // connect before the thread has started.
    tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    std::thread thread;

    void Accept() {
        acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
            if (error) return;
            // No list of sessions is kept. Each pending operation's handler holds a shared pointer
            // to its session, which is destroyed once no handler and no held reply refers to it.
            std::make_shared<Session>(this, std::move(socket))->Read();
            Accept();
        });
    }

    // Records the request before answering, so a client that has its reply can count on finding
    // the request in `Requests`. The handler runs with the mutex locked and so must not call
    // `SetHandler`, `Answer`, `Requests` or `RequestCount` on the same server, which would
    // deadlock. Without a handler the reply is an empty 200.
    WebReply Handle(const WebRequest& request) {
        const std::lock_guard lock(mutex);
        seen.push_back(request);
        return handler ? handler(request) : WebReply{};
    }

    struct Session : std::enable_shared_from_this<Session> {
        State* server;
        beast::tcp_stream stream;
        // Kept from one request to the next, as a read may already have taken in the start of the
        // following one.
        beast::flat_buffer buffer;
        std::optional<http::request_parser<http::string_body>> parser;
        http::request<http::string_body> request;
        http::response<http::string_body> response;

        Session(State* state, tcp::socket socket) : server(state), stream(std::move(socket)) { ++server->connections; }
        ~Session() { Closed(); }

        bool open = true;
        // Counts a connection out once only. With a held reply the client may hang up first: the
        // failed read lowers the count at once, although the session lives on in `held`, and the
        // destructor then finds `open` false.
        void Closed() {
            if (std::exchange(open, false)) --server->connections;
        }

        void Read() {
            // A parser is good for one message, so each request gets a new one, with the limit set
            // again.
            parser.emplace();
            parser->body_limit(kLargestBody);
            http::async_read(stream, buffer, *parser,
                             [self = shared_from_this()](beast::error_code error, std::size_t) {
                                 if (error) return self->Closed();
                                 self->request = self->parser->release();
                                 self->Answer();
                             });
        }

        void Answer() {
            const WebRequest seen{.method = std::string(request.method_string()),
                                  .target = std::string(request.target()),
                                  .contentType = std::string(request[http::field::content_type]),
                                  .expect = std::string(request[http::field::expect]),
                                  .body = request.body()};
            const WebReply reply = server->Handle(seen);
            // Starts from a fresh response, so that no header or body of the previous one on this
            // connection remains.
            response = {static_cast<http::status>(reply.status), request.version()};
            response.keep_alive(request.keep_alive());
            response.body() = reply.body;
            // Works out Content-Length from the body, so it has to come after the body is set.
            response.prepare_payload();
            if (!reply.held) return Write(/*readOn=*/true);
            // Must not read on after this write, since the `Read` below is already under way and a
            // stream allows only one read at a time.
            server->held.push_back([self = shared_from_this()] { self->Write(/*readOn=*/false); });
            // Reading on at once finds out when the client gives up and closes.
            Read();
        }

        // `response` is a member because it has to last until the write completes. If nothing
        // reads on, the handler's pointer is the last one to a session that is not held, and
        // letting go of it closes the connection.
        void Write(bool readOn) {
            http::async_write(stream, response,
                              [self = shared_from_this(), readOn](beast::error_code error, std::size_t) {
                                  if (!error && readOn && self->response.keep_alive()) self->Read();
                              });
        }
    };
};

WebServer::WebServer(Handler handler) : state_(std::make_unique<State>()) {
    state_->handler = std::move(handler);
    // The first accept is queued before the thread starts; with nothing to wait for, `run` would
    // return at once and the server would never answer.
    state_->Accept();
    state_->thread = std::thread([state = state_.get()] { state->io.run(); });
}

WebServer::~WebServer() {
    // The accept that is always pending would keep `run` going, so the join could not finish
    // without the stop. After the join no other thread touches `held`.
    state_->io.stop();
    state_->thread.join();
    // Held sessions go before the context, whose sockets they use; the rest go with its handlers.
    state_->held.clear();
}

std::string WebServer::Address() const {
    return "http://127.0.0.1:" + std::to_string(state_->acceptor.local_endpoint().port());
}

void WebServer::SetHandler(Handler handler) {
    const std::lock_guard lock(state_->mutex);
    state_->handler = std::move(handler);
}

// Replaces the handler with one that gives the same reply to each request from now on. Requests
// recorded so far stay.
void WebServer::Answer(int status, std::string body) {
    SetHandler([status, body = std::move(body)](const WebRequest&) { return WebReply{status, body}; });
}

// Returns a copy, in the order in which the requests were handled, so the caller can go through it
// while the server adds more.
std::vector<WebRequest> WebServer::Requests() const {
    const std::lock_guard lock(state_->mutex);
    return state_->seen;
}

std::size_t WebServer::RequestCount() const {
    const std::lock_guard lock(state_->mutex);
    return state_->seen.size();
}

// A connection counts until the server notices its end, so a test that has just closed one should
// wait for the number to fall.
int WebServer::OpenConnections() const {
    return state_->connections;
}

void WebServer::ReleaseHeld() {
    // Posted, because `held` and the streams belong to the server's thread; the call returns
    // before the replies are sent. The list is emptied as it is taken, so each reply goes out
    // once, and one held later waits for another call.
    asio::post(state_->io, [state = state_.get()] {
        for (const auto& write : std::exchange(state->held, {})) write();
    });
}

namespace {

/// A key and a certificate for 127.0.0.1 that no authority signed, for one hour.
void UseSelfSignedCertificate(asio::ssl::context& context) {
    constexpr long kValidSeconds = 3600;
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // Versions are counted from zero in the certificate, so 2 stands for X.509 v3.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), kValidSeconds);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Naming the subject as its own issuer makes the certificate self-signed. The signature covers
    // the fields above, so it comes after them all.
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    SSL_CTX_use_certificate(context.native_handle(), certificate);
    SSL_CTX_use_PrivateKey(context.native_handle(), key);
    // The context took references of its own to both, so these can be given up.
    X509_free(certificate);
    EVP_PKEY_free(key);
}

}  // namespace

struct SelfSignedServer::State {
    asio::io_context io;
    asio::ssl::context context{asio::ssl::context::tls_server};
    tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    std::thread thread;

    // Sends a fixed reply as soon as the handshake is done, without reading the request. A client
    // that rejects the certificate breaks off the handshake and gets no reply.
    struct Session : std::enable_shared_from_this<Session> {
        asio::ssl::stream<tcp::socket> stream;
        explicit Session(tcp::socket socket, asio::ssl::context& context) : stream(std::move(socket), context) {}

        void Start() {
            stream.async_handshake(
                asio::ssl::stream_base::server, [self = shared_from_this()](beast::error_code error) {
                    if (error) return;
                    // The length of 7 is that of "trusted" and must change with it. Being static,
                    // the text outlasts the asynchronous write.
                    static constexpr std::string_view kReply = "HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\ntrusted";
                    asio::async_write(self->stream, asio::buffer(kReply), [self](beast::error_code, std::size_t) {});
                });
        }
    };

    void Accept() {
        acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
            if (error) return;
            std::make_shared<Session>(std::move(socket), context)->Start();
            Accept();
        });
    }
};

SelfSignedServer::SelfSignedServer() : state_(std::make_unique<State>()) {
    // Comes before the first accept, since sessions take their certificate from the context when
    // they are created.
    UseSelfSignedCertificate(state_->context);
    state_->Accept();
    state_->thread = std::thread([state = state_.get()] { state->io.run(); });
}

SelfSignedServer::~SelfSignedServer() {
    state_->io.stop();
    state_->thread.join();
}

std::string SelfSignedServer::Address() const {
    return "https://127.0.0.1:" + std::to_string(state_->acceptor.local_endpoint().port());
}

// Lets the system pick a free port, notes it and closes the listener again. The port has to be
// read first, as a closed acceptor has no endpoint.
std::string ClosedAddress() {
    asio::io_context io;
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    const int port = acceptor.local_endpoint().port();
    acceptor.close();
    return "http://127.0.0.1:" + std::to_string(port);
}

// Looks at the condition before the clock, so one that already holds costs no frame, and one that
// the last frame fulfils still counts after the time is up.
bool FramesUntil(Playtest& game, const std::function<bool()>& condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        game.Frame();
    }
    return true;
}

// Cuts "expect A within 5" down to "expect A" and tries that once per frame. Other lines, and
// expectations without "within", run once as they are.
void RunPatiently(Playtest& game, const std::string& line, double seconds) {
    const std::size_t within = line.find(" within ");
    if (!line.starts_with("expect") || within == std::string::npos) return game.Run(line);
    const std::string bare = line.substr(0, within);
    const auto holds = [&] {
        try {
            game.Run(bare);
            // Only `PlaytestFailure` means "not yet"; any other exception ends the wait and
            // reaches the caller.
            return true;
        } catch (const PlaytestFailure&) {
            return false;
        }
    };
    // When the real time is used up, the whole line runs, so that it has its game time too and a
    // failure is reported for the line as written.
    if (!FramesUntil(game, holds, seconds)) game.Run(line);
}

// Needs three quiet frames in a row: with 1, 0, 0, 1, 0, 0, 0 requests in flight after successive
// frames, it returns true after the seventh. It therefore runs at least three frames even if
// nothing was in flight.
bool FramesUntilQuiet(Playtest& game, double seconds) {
    constexpr int kQuietFrames = 3;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int quiet = 0;
    while (quiet < kQuietFrames) {
        if (std::chrono::steady_clock::now() > end) return false;
        game.Frame();
        quiet = Http::Get().InFlight() == 0 ? quiet + 1 : 0;
    }
    return true;
}

}  // namespace marvek
