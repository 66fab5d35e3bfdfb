#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marvek::account {

struct HttpReply {
    int status = 0;
    std::string body;
    std::string contentType;
};

using Fields = std::vector<std::pair<std::string, std::string>>;

struct UploadFile {
    std::string field;
    std::string fileName;
    std::string contentType;
    std::string bytes;
};

/// A small blocking HTTP client for the tests, a new connection for each request. With a certificate file it speaks
/// HTTPS and trusts that certificate alone.
class HttpClient {
public:
    HttpClient(std::string host, int port, std::string trustedCertificate = {});

    HttpReply Get(std::string_view target) const;
    HttpReply Post(std::string_view target, std::string body, std::string_view contentType) const;
    /// URL-encoded, in the order given, as the game sends them.
    HttpReply PostForm(std::string_view target, const Fields& fields) const;
    HttpReply PostMultipart(std::string_view target, const Fields& fields, const UploadFile& file) const;
    /// Writes `bytes` as they are and reads what comes back until the server closes; for broken requests.
    std::string Raw(std::string_view bytes) const;

private:
    std::string host_;
    int port_;
    std::string certificate_;
};

std::string EncodeForm(const Fields& fields);
std::string MultipartBody(const Fields& fields, const UploadFile& file, std::string_view boundary);

}  // namespace marvek::account
