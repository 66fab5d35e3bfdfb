/*
 * Sends HTTP requests with libcurl on one transfer thread and hands the outcomes back to the main
 * thread. Send checks the address, wraps the request in a shared exchange and queues it with the
 * worker, which starts on the first accepted request. The worker's loop runs the transfers and
 * posts each outcome through the dispatcher, and only that posted code writes the outcome and the
 * done flag. An HttpCall holds the other end of the exchange, and destroying it before the end
 * abandons the transfer.
 */
#include "engine/http/http.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace marvek {

/// What the main thread and the transfer thread share of one request.
struct HttpExchange {
    // Filled in before the exchange is queued and only read afterwards, so the transfer thread
    // needs no lock for it. libcurl is given pointers into it.
    HttpRequest request;
    // Set by the main thread and read by the transfer thread, hence atomic.
    std::atomic<bool> abandoned = false;

    // The main thread's alone: written by the posted delivery.
    bool done = false;
    HttpOutcome outcome;
};

namespace {

constexpr long kIdlePollMs = 1000;  // a wake-up cuts it short

bool IsUnreserved(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

void AppendEncoded(std::string& body, std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    for (const unsigned char byte : text) {
        if (IsUnreserved(byte)) {
            body += static_cast<char>(byte);
        } else {
            body += '%';
            // The byte is unsigned, so both halves are valid indices: a space, 0x20, becomes %20,
            // and the two bytes of "é" become %C3%A9.
            body += kHex[byte >> 4];
            body += kHex[byte & 15];
        }
    }
}

/// The host of an http or https address, without brackets or port; empty when it has none.
std::string_view HostOf(std::string_view address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return {};
    address.remove_prefix(scheme + 3);
    // The path is cut off first, so that an @ or a colon in it is not taken for part of the host.
    address = address.substr(0, address.find_first_of("/?#"));
    // What stands before the last @ is a user name: name@localhost:8080 leaves localhost:8080, and
    // the port goes below.
    if (const std::size_t credentials = address.rfind('@'); credentials != std::string_view::npos) {
        address.remove_prefix(credentials + 1);
    }
    // An IPv6 host has colons of its own, so its end is the bracket: [::1]:80 gives ::1.
    if (address.starts_with('[')) return address.substr(1, address.find(']') - 1);
    return address.substr(0, address.find(':'));
}

bool IsLoopbackIpv4(std::string_view host) {
    const std::vector<std::string> parts = Split(host, '.');
    const auto isOctet = [](const std::string& part) {
        // The length and digit tests come before stoi, which would throw on an empty part, on
        // letters or on a number too large.
        return !part.empty() && part.size() <= 3 &&
               std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; }) && std::stoi(part) <= 255;
    };
    return parts.size() == 4 && parts[0] == "127" && std::ranges::all_of(parts, isOctet);
}

/// One transfer on the transfer thread: the easy handle and what it fills.
struct Transfer {
    std::shared_ptr<HttpExchange> exchange;
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  ///< of a form post; libcurl reads it in place
    std::string reply;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the form and the headers. It must
    // already be out of the multi handle. All three calls accept null, so a half-configured
    // transfer can be destroyed too.
    ~Transfer() {
        curl_easy_cleanup(easy);
        curl_mime_free(mime);
        curl_slist_free_all(headers);
    }
};

/// Why a request to this address is not sent, if it is not.
std::optional<std::string> RefusalOf(std::string_view address) {
    const std::string lower = ToLower(address);
    if (lower.starts_with("https://")) return {};
    if (!lower.starts_with("http://")) return "only http and https addresses are fetched";
    if (!IsLoopbackAddress(address)) return "plain HTTP is refused; only a loopback address may go without TLS";
    return {};
}

}  // namespace

HttpRequest HttpRequest::Get(std::string address) {
    return {.kind = Kind::Get, .address = std::move(address)};
}

HttpRequest HttpRequest::Form(std::string address, std::vector<HttpField> fields) {
    return {.kind = Kind::Form, .address = std::move(address), .fields = std::move(fields)};
}

HttpRequest HttpRequest::Multipart(std::string address, std::vector<HttpField> fields, HttpFile file) {
    return {
        .kind = Kind::Multipart, .address = std::move(address), .fields = std::move(fields), .file = std::move(file)};
}

std::string FormBody(const std::vector<HttpField>& fields) {
    std::string body;
    for (const HttpField& field : fields) {
        // After the first field the body holds at least "=", so even an empty name and value are
        // followed by a separator.
        if (!body.empty()) body += '&';
        AppendEncoded(body, field.name);
        body += '=';
        AppendEncoded(body, field.value);
    }
    return body;
}

bool IsLoopbackAddress(std::string_view address) {
    // The host below is a view into this copy. Lower case makes "LOCALHOST" match as well.
    const std::string lower = ToLower(address);
    if (!lower.starts_with("http://") && !lower.starts_with("https://")) return false;
    const std::string_view host = HostOf(lower);
    return host == "localhost" || host == "::1" || IsLoopbackIpv4(host);
}

// The transfer thread and its queue. The main thread calls Add and Wake, and everything private
// runs on the transfer thread. libcurl lets a multi handle be used by one thread at a time, with
// curl_multi_wakeup as the exception, so that is the one libcurl call the main thread makes while
// the other runs.
struct Http::Worker {
    std::mutex mutex;
    std::vector<std::shared_ptr<HttpExchange>> incoming;  ///< under `mutex`
    bool stopping = false;                                ///< under `mutex`
    // Requests from Add until their outcome is posted or they are dropped, those still in the
    // queue included.
    std::atomic<std::size_t> inFlight = 0;

    CURLM* multi = nullptr;
    std::thread thread;

    Worker() : multi(curl_multi_init()) {
        if (!multi) throw std::runtime_error("the HTTP client cannot start");
        // Started in the body, when every member is initialised and the multi handle is known to
        // exist, since Run uses them at once.
        thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        // The flag is set before the wake-up, so the thread finds it when it comes round. The
        // multi handle is freed only after the join, when nobody polls it any more.
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void Add(std::shared_ptr<HttpExchange> exchange) {
        // Counted before it is queued, because the thread may finish the request, and count it
        // out, before this method returns.
        ++inFlight;
        {
            const std::lock_guard lock(mutex);
            incoming.push_back(std::move(exchange));
        }
        // A wake-up that comes while the thread is not polling is kept and ends its next poll at
        // once, so a request queued at any moment is noticed.
        curl_multi_wakeup(multi);
    }

    void Wake() { curl_multi_wakeup(multi); }

private:
    // Held by pointer, because libcurl keeps the address of each Transfer and of its error buffer,
    // which must not move when the vector grows.
    std::vector<std::unique_ptr<Transfer>> active_;

    void Run() {
        while (TakeIncoming()) {
            // Comes before the transfers run, so a request abandoned while it was queued is
            // dropped without being sent.
            DropAbandoned();
            int running = 0;
            curl_multi_perform(multi, &running);
            // Messages are collected before the poll, or a finished transfer could wait a whole
            // idle period for its delivery.
            Finish();
            curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
        }
        // Transfers cut off by stopping get no outcome, and their calls never become done. The
        // handles leave the multi handle before clear() destroys them.
        for (const auto& transfer : active_) curl_multi_remove_handle(multi, transfer->easy);
        inFlight -= active_.size();
        active_.clear();
    }

    /// False once the client stops.
    bool TakeIncoming() {
        std::vector<std::shared_ptr<HttpExchange>> taken;
        {
            const std::lock_guard lock(mutex);
            if (stopping) {
                // The queued requests were counted by Add but will never start.
                inFlight -= incoming.size();
                return false;
            }
            // Swapping keeps the lock short: the transfers are set up outside it, and Add on the
            // main thread does not wait for that.
            taken.swap(incoming);
        }
        for (auto& exchange : taken) Start(std::move(exchange));
        return true;
    }

    void Start(std::shared_ptr<HttpExchange> exchange) {
        auto transfer = std::make_unique<Transfer>();
        transfer->exchange = std::move(exchange);
        transfer->easy = curl_easy_init();
        if (!transfer->easy || !Configure(*transfer)) {
            // The failure takes the usual way back, so the caller sees a finished call with an
            // error and the count goes down.
            Deliver(*transfer, HttpOutcome{.error = "the request cannot be made"});
            return;
        }
        curl_multi_add_handle(multi, transfer->easy);
        active_.push_back(std::move(transfer));
    }

    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
        Transfer& transfer = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Tested before appending, so the reply never grows past the limit. The flag lets
        // OutcomeOf tell this from other write errors.
        if (transfer.reply.size() + bytes > kMaxReplyBytes) {
            transfer.tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        transfer.reply.append(data, bytes);
        return bytes;
    }

    bool Configure(Transfer& transfer) {
        CURL* easy = transfer.easy;
        const HttpRequest& request = transfer.exchange->request;
        curl_easy_setopt(easy, CURLOPT_URL, request.address.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Without this, libcurl may use signals for timeouts, which does not go with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Limits only the connecting, not the time that a reply takes.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
        // Ends a transfer early when the server announces a larger size. Receive covers replies
        // that come without one.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        switch (request.kind) {
            case HttpRequest::Kind::Get:
                break;
            case HttpRequest::Kind::Form:
                transfer.body = FormBody(request.fields);
                // The size is set explicitly so that libcurl does not measure the text itself. An
                // empty form is sent as a body of 0 bytes.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.c_str());
                break;
            case HttpRequest::Kind::Multipart:
                transfer.mime = MakeMultipart(easy, request);
                if (!transfer.mime) return false;
                curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime);
                // A large body would otherwise wait for a go-ahead that a plain server never sends.
                transfer.headers = curl_slist_append(nullptr, "Expect:");
                curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
                break;
        }
        return true;
    }

    static curl_mime* MakeMultipart(CURL* easy, const HttpRequest& request) {
        curl_mime* mime = curl_mime_init(easy);
        if (!mime) return nullptr;
        for (const HttpField& field : request.fields) {
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, field.name.c_str());
            // The size is passed along, so a value may contain zero bytes. libcurl copies the data
            // into the part.
            curl_mime_data(part, field.value.data(), field.value.size());
        }
        if (const std::optional<HttpFile>& file = request.file) {
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, file->field.c_str());
            curl_mime_filename(part, file->fileName.c_str());
            curl_mime_type(part, file->contentType.c_str());
            curl_mime_data(part, file->bytes.data(), file->bytes.size());
        }
        return mime;
    }

    void DropAbandoned() {
        std::erase_if(active_, [&](const std::unique_ptr<Transfer>& transfer) {
            if (!transfer->exchange->abandoned) return false;
            // Must happen before the erase destroys the transfer and its easy handle. No outcome
            // is posted, since nobody waits for one.
            curl_multi_remove_handle(multi, transfer->easy);
            --inFlight;
            return true;
        });
    }

    void Finish() {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* finished = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &finished);
            // Read now, because the message is no longer valid once its handle is removed on the
            // next line.
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(multi, finished->easy);
            Deliver(*finished, OutcomeOf(*finished, result));
            // Last, because this destroys the transfer that finished points to.
            std::erase_if(active_, [&](const auto& transfer) { return transfer.get() == finished; });
        }
    }

    static HttpOutcome OutcomeOf(Transfer& transfer, CURLcode result) {
        HttpOutcome outcome;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &outcome.status);
        // Tested first: a reply stopped by Receive also has a result other than CURLE_OK, and
        // would otherwise be reported as a plain write error.
        if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            outcome.error = fmt::format("the reply is larger than {} bytes", kMaxReplyBytes);
        } else if (result != CURLE_OK) {
            // The buffer holds the more exact text, but libcurl does not fill it for every error.
            outcome.error = transfer.error[0] ? transfer.error : curl_easy_strerror(result);
        } else if (outcome.status >= 400) {
            outcome.error = fmt::format("HTTP {}", outcome.status);
            // The body is kept, so that the caller can read what the server says about the error.
            outcome.body = std::move(transfer.reply);
        } else {
            // The only place that clears the flag. Redirects are not followed, so a 301 ends here
            // too, with its own status and body.
            outcome.failed = false;
            outcome.body = std::move(transfer.reply);
        }
        return outcome;
    }

    /// Counted out only once posted, so that whoever sees nothing in flight will see the outcome at the next frame.
    void Deliver(Transfer& transfer, HttpOutcome outcome) {
        // The lambda owns the exchange, so the outcome has a place to go even if the call is
        // destroyed meanwhile. It leaves the transfer without an exchange, and both callers
        // discard the transfer right after.
        Dispatcher::Post([exchange = std::move(transfer.exchange), outcome = std::move(outcome)]() mutable {
            exchange->outcome = std::move(outcome);
            exchange->done = true;
        });
        --inFlight;
    }
};

HttpCall::HttpCall(std::shared_ptr<HttpExchange> exchange) : exchange_(std::move(exchange)) {}

HttpCall& HttpCall::operator=(HttpCall&& other) noexcept {
    // The request held so far loses its owner here, so it is given up like one whose call is
    // destroyed.
    Abandon();
    exchange_ = std::move(other.exchange_);
    return *this;
}

HttpCall::~HttpCall() {
    Abandon();
}

void HttpCall::Abandon() {
    // A call that was moved from has no exchange, and a finished one has nothing left to stop.
    if (!exchange_ || exchange_->done) return;
    exchange_->abandoned = true;
    // The wake-up makes the thread drop the transfer now instead of after its idle poll. A call
    // may outlive the client, hence the test.
    if (Http::Exists()) Http::Get().Wake();
}

Wait HttpCall::Finished() const {
    // The condition holds its own share of the exchange, so it can be waited on after the call is
    // gone. It then waits for good if the request was dropped, as no outcome is posted.
    return Until([exchange = exchange_] { return exchange->done; });
}

bool HttpCall::Done() const {
    return exchange_->done;
}

const HttpOutcome& HttpCall::Outcome() const {
    return exchange_->outcome;
}

Http::Http() {
    // Being static, this runs once in a process, and later clients see the same result.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) throw std::runtime_error("the HTTP library cannot start");
}

Http::~Http() {
    Shutdown();
}

void Http::Shutdown() {
    // Blocks until the transfer thread has ended. A later Send would start a new worker.
    worker_.reset();
}

HttpCall Http::Send(HttpRequest request) {
    auto exchange = std::make_shared<HttpExchange>();
    exchange->request = std::move(request);
    const std::string& address = exchange->request.address;
    if (const std::optional<std::string> refusal = RefusalOf(address)) {
        LogError("{} is not fetched: {}", EscapeControls(address), *refusal);
        return Refuse(*refusal);
    }
    if (!worker_) worker_ = std::make_shared<Worker>();
    // Gets a copy of the pointer, as the call returned below shares the exchange.
    worker_->Add(exchange);
    return HttpCall(exchange);
}

HttpCall Http::Refuse(std::string error) {
    auto exchange = std::make_shared<HttpExchange>();
    // A refused request also finishes by a post, so callers handle it like one that failed on the
    // network. It never counts as in flight.
    Dispatcher::Post([exchange, error = std::move(error)] {
        exchange->outcome.error = error;
        exchange->done = true;
    });
    return HttpCall(exchange);
}

void Http::Wake() {
    if (worker_) worker_->Wake();
}

std::size_t Http::InFlight() const {
    return worker_ ? worker_->inFlight.load() : 0;
}

}  // namespace marvek
