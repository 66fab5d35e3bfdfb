#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/task.h"
#include "engine/scene/system.h"

namespace marvek {

struct HttpField {
    std::string name;
    std::string value;  ///< UTF-8
};

/// The one file of a multipart post.
struct HttpFile {
    std::string field;
    std::string fileName;
    std::string contentType;
    std::string bytes;
};

struct HttpRequest {
    enum class Kind { Get, Form, Multipart };

    Kind kind = Kind::Get;
    std::string address;
    std::vector<HttpField> fields;  ///< sent in this order
    std::optional<HttpFile> file;   ///< of a multipart post

    static HttpRequest Get(std::string address);
    static HttpRequest Form(std::string address, std::vector<HttpField> fields);
    static HttpRequest Multipart(std::string address, std::vector<HttpField> fields, HttpFile file);
};

struct HttpOutcome {
    /// A transport error or an HTTP error status, which `error` names.
    bool failed = true;
    std::string error;
    long status = 0;   ///< 0 when no reply came
    std::string body;  ///< also of an error status
};

struct HttpExchange;

/// A request in flight. Dropping it, as a routine does that is stopped while it waits, gives up the request.
class HttpCall {
public:
    explicit HttpCall(std::shared_ptr<HttpExchange> exchange);
    HttpCall(HttpCall&&) noexcept = default;
    HttpCall& operator=(HttpCall&&) noexcept;
    ~HttpCall();

    /// For a routine: `co_await call.Finished();` goes on in the first frame after the outcome has arrived.
    Wait Finished() const;
    bool Done() const;

    /// Once done.
    const HttpOutcome& Outcome() const;

private:
    void Abandon();

    std::shared_ptr<HttpExchange> exchange_;
};

/// The HTTP client. Transfers run on a thread of their own, started with the first request; their outcomes are
/// posted to the main thread, which never waits on the network.
class Http final : public Service<Http> {
public:
    static constexpr long kConnectTimeoutMs = 10'000;
    /// Larger than any picture the game fetches; a reply beyond it fails.
    static constexpr std::size_t kMaxReplyBytes = 16 << 20;

    Http();
    ~Http() override;

    HttpCall Send(HttpRequest request);

    /// A request that its caller knows cannot go: it fails with `error` at the next frame, as a sent one would.
    HttpCall Refuse(std::string error);

    /// Requests that have been sent and have neither been given up nor had their outcome posted to the main thread,
    /// where it arrives at the start of the next frame.
    std::size_t InFlight() const;

    /// Has the transfer thread drop the requests that were given up, so that their connections close now.
    void Wake();

    void Shutdown() override;

private:
    struct Worker;
    std::shared_ptr<Worker> worker_;
};

/// The body of a form post: each field URL-encoded, in order.
std::string FormBody(const std::vector<HttpField>& fields);

/// An http or https address whose host is this machine: "localhost", 127.0.0.0/8 or [::1].
bool IsLoopbackAddress(std::string_view address);

}  // namespace marvek
