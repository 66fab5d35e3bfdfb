#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "playtest/playtest.h"

namespace marvek {

/// A request as the server read it.
struct WebRequest {
    std::string method;
    std::string target;  ///< path and query
    std::string contentType;
    std::string expect;  ///< the header that asks for a go-ahead before the body
    std::string body;

    /// The fields of a URL-encoded body, decoded, in their order.
    std::vector<std::pair<std::string, std::string>> FormFields() const;
};

struct WebReply {
    int status = 200;
    std::string body;
    /// The reply waits until `ReleaseHeld` or the server stops.
    bool held = false;
};

/// A small HTTP server on 127.0.0.1, at a port that the system picks, on a thread of its own. Each request gets what
/// the handler answers; the handler runs on the server's thread.
class WebServer {
public:
    using Handler = std::function<WebReply(const WebRequest&)>;

    explicit WebServer(Handler handler = {});
    ~WebServer();

    /// "http://127.0.0.1:PORT", with no slash at the end.
    std::string Address() const;

    void SetHandler(Handler handler);
    void Answer(int status, std::string body);

    std::vector<WebRequest> Requests() const;
    std::size_t RequestCount() const;

    /// Connections that the server has open now.
    int OpenConnections() const;

    void ReleaseHeld();

    struct State;

private:
    std::unique_ptr<State> state_;
};

/// An HTTPS server on 127.0.0.1 whose certificate it signed itself, as one that pretends to be another would. It
/// answers 200 "trusted" to a client that goes on regardless.
class SelfSignedServer {
public:
    SelfSignedServer();
    ~SelfSignedServer();

    /// "https://127.0.0.1:PORT"
    std::string Address() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

/// An address at which nothing listens.
std::string ClosedAddress();

/// Runs frames until `condition` holds, for at most `seconds` of real time, since the network does not keep to the
/// game's clock. Nothing sleeps: each frame runs at once.
bool FramesUntil(Playtest& game, const std::function<bool()>& condition, double seconds = 10);

/// Runs frames until no request is in flight and a few frames more have started none, so that the completions of
/// requests, and the requests that they make in turn, have all run. False after `seconds` of real time.
bool FramesUntilQuiet(Playtest& game, double seconds = 10);

/// Runs one line of a script. An expectation with "within" gets its game time and then up to `seconds` of the wall
/// clock, since a page that waits on a real service keeps to the network's clock, not the game's; a busy machine that
/// runs every test at once, games that draw without a graphics card among them, has taken over a minute and a half
/// for a page's frames until a new account is in.
void RunPatiently(Playtest& game, const std::string& line, double seconds = 180);

}  // namespace marvek
