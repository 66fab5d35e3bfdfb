/*
 * Speaks HTTP/1.1 for the tests and hands back status, body and content type. Get, PostForm and
 * PostMultipart all end in Post, which builds the request and chooses plain TCP or TLS by whether
 * a certificate path was given; Exchange then does the writing and reading for either. Raw goes
 * past all of that and puts bytes straight on a TCP socket. EncodeForm and MultipartBody touch no
 * network, so their bodies can also be fed directly to a reader.
 */
#include "http_client.h"

#include <utility>  // before Asio, which uses std::exchange without it

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <fmt/core.h>

namespace marvek::account {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr std::string_view kFormType = "application/x-www-form-urlencoded";
constexpr std::string_view kBoundary = "----marvekTestBoundary7MA4YWxkTrZu0gW";

// A template because a plain socket and a TLS stream have no common base. Network errors and
// malformed answers are thrown.
template <class Stream>
HttpReply Exchange(Stream& stream, http::request<http::string_body>& request) {
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // 64 MiB, more than Beast's default for a response; a longer body makes the read throw.
    parser.body_limit(64 << 20);
    http::read(stream, buffer, parser);
    const auto& response = parser.get();
    return {static_cast<int>(response.result_int()), response.body(), std::string(response[http::field::content_type])};
}

tcp::socket Connect(asio::io_context& context, const std::string& host, int port) {
    tcp::resolver resolver(context);
    tcp::socket socket(context);
    // Tries each resolved address in turn and throws only when none accepts.
    asio::connect(socket, resolver.resolve(host, std::to_string(port)));
    return socket;
}

}  // namespace

HttpClient::HttpClient(std::string host, int port, std::string trustedCertificate)
    : host_(std::move(host)), port_(port), certificate_(std::move(trustedCertificate)) {}

// The empty content type is what makes Post send a GET.
HttpReply HttpClient::Get(std::string_view target) const {
    return Post(target, {}, {});
}

HttpReply HttpClient::Post(std::string_view target, std::string body, std::string_view contentType) const {
    http::request<http::string_body> request{contentType.empty() ? http::verb::get : http::verb::post,
                                             std::string(target), 11};
    request.set(http::field::host, host_);
    if (!contentType.empty()) request.set(http::field::content_type, std::string(contentType));
    request.body() = std::move(body);
    request.keep_alive(false);
    // Takes Content-Length from the body, so it must come after the body is set.
    request.prepare_payload();
    asio::io_context context;
    if (certificate_.empty()) {
        tcp::socket socket = Connect(context, host_, port_);
        return Exchange(socket, request);
    }
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.load_verify_file(certificate_);
    tls.set_verify_mode(asio::ssl::verify_peer);
    beast::ssl_stream<tcp::socket> stream(Connect(context, host_, port_), tls);
    stream.handshake(asio::ssl::stream_base::client);
    HttpReply reply = Exchange(stream, request);
    // The reply is already complete, so a server that drops the connection without a TLS goodbye
    // does no harm.
    beast::error_code ignored;
    stream.shutdown(ignored);
    return reply;
}

HttpReply HttpClient::PostForm(std::string_view target, const Fields& fields) const {
    return Post(target, EncodeForm(fields), kFormType);
}

HttpReply HttpClient::PostMultipart(std::string_view target, const Fields& fields, const UploadFile& file) const {
    return Post(target, MultipartBody(fields, file, kBoundary),
                fmt::format("multipart/form-data; boundary={}", kBoundary));
}

std::string HttpClient::Raw(std::string_view bytes) const {
    asio::io_context context;
    tcp::socket socket = Connect(context, host_, port_);
    beast::error_code error;
    asio::write(socket, asio::buffer(bytes.data(), bytes.size()), error);
    std::string answer;
    char chunk[4096];
    // The server's close arrives as an error and ends the loop, as does an answer of 1 MiB. A
    // failed write skips reading and gives an empty answer.
    while (!error && answer.size() < (1 << 20)) {
        const std::size_t count = socket.read_some(asio::buffer(chunk), error);
        answer.append(chunk, count);
    }
    return answer;
}

std::string EncodeForm(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += name + '=';
        // Unsigned, since isalnum is undefined for negative values. UTF-8 is escaped byte by byte:
        // "И" becomes %D0%98, and a space becomes %20, not a plus.
        for (const unsigned char byte : value) {
            if (std::isalnum(byte) || byte == '-' || byte == '_' || byte == '.' || byte == '~')
                body += static_cast<char>(byte);
            else
                body += fmt::format("%{:02X}", byte);
        }
    }
    return body;
}

std::string MultipartBody(const Fields& fields, const UploadFile& file, std::string_view boundary) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"\r\n\r\n{}\r\n", boundary, name, value);
    body +=
        fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"; filename=\"{}\"\r\nContent-Type: {}\r\n\r\n",
                    boundary, file.field, file.fileName, file.contentType);
    body += file.bytes;
    // The line break before the closing delimiter belongs to the delimiter, not to the file's
    // bytes.
    body += fmt::format("\r\n--{}--\r\n", boundary);
    return body;
}

}  // namespace marvek::account
