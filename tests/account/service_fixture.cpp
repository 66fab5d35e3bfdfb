#include "service_fixture.h"

#include <fmt/core.h>

#include "pictures.h"
#include "postgres_server.h"
#include "signing.h"

namespace marvek::account {

void ServiceTest::SetUp() {
    folder_ = std::make_unique<TemporaryFolder>();
    data_ = folder_->Path() / "data";
    settings_ = LoadSettings(ProgramFolder() / kSettingsFile, data_);
    if (GetParam() == "PostgreSQL") {
        std::string why;
        PostgresServer* server = PostgresServer::Shared(why);
        if (!server) GTEST_SKIP() << "PostgreSQL cannot be started here: " << why;
        database_ = server->NewDatabase();
    }
    Restart();
}

void ServiceTest::TearDown() {
    if (!service_) return;
    EXPECT_EQ(service_->Stop(), 0) << "the service did not stop cleanly";
}

void ServiceTest::Restart(std::vector<std::string> extra) {
    client_.reset();
    if (service_) service_->Stop();
    service_ = std::make_unique<ServiceProcess>(data_, database_, std::move(extra));
    client_ = std::make_unique<HttpClient>(service_->Host(), service_->Port());
}

std::string ServiceTest::Sign(std::string_view key) const {
    return Signature(settings_, key);
}

HttpReply ServiceTest::Call(std::string_view endpoint, const Fields& fields) const {
    return client_->PostForm(fmt::format("/marvek/{}?", endpoint), fields);
}

std::string ServiceTest::Text(std::string_view endpoint, const Fields& fields) const {
    const HttpReply reply = Call(endpoint, fields);
    EXPECT_EQ(reply.status, 200) << endpoint;
    return reply.body;
}

HttpReply ServiceTest::Get(std::string_view path) const {
    return client_->Get(path);
}

std::string ServiceTest::AddUser(const std::string& name, const std::string& password) const {
    secrets_.insert(secrets_.end(), {password, Passhash(password)});
    return Text("adduser.php",
                {{"username", name}, {"hash", Sign(name)}, {"passhash", Passhash(password)}, {"hasimage", "0"}});
}

std::string ServiceTest::GetUser(const std::string& name, const std::string& password) const {
    return Text("muser.php", {{"hash", Sign(name)}, {"username", name}, {"passhash", Passhash(password)}});
}

std::string ServiceTest::SetRespect(const std::string& name, const std::string& password, int respect) const {
    return Text("setuserrespect2.php", {{"hash", Sign(name)},
                                        {"username", name},
                                        {"passhash", Passhash(password)},
                                        {"respect", std::to_string(respect)}});
}

std::string ServiceTest::AddImage(const std::string& name, const std::string& password, const std::string& png) const {
    const HttpReply reply = client_->PostMultipart(
        "/marvek/addimage.php?", {{"username", name}, {"passhash", Passhash(password)}, {"hash", Sign(name)}},
        {"fileUpload", "screenShot.png", "image/png", png});
    EXPECT_EQ(reply.status, 200);
    return reply.body;
}

HttpReply ServiceTest::Upload(const std::string& name, const std::string& password, const std::string& car,
                              const std::string& type, const std::string& png) const {
    return client_->PostMultipart(
        "/users/uploadResource.php",
        {{"car", car}, {"username", name}, {"passhash", Passhash(password)}, {"resource_type", type}},
        {"fileUpload", "tmp_name", "image/png", png});
}

std::string ServiceTest::Page(std::string_view endpoint, int start, int end) const {
    const std::string from = std::to_string(start), to = std::to_string(end);
    return Text(endpoint, {{"hash", Sign(from + to)}, {"start", from}, {"end", to}});
}

std::string ServiceTest::Operator(const std::vector<std::string>& arguments) const {
    return RunServiceCommand(data_, database_, arguments);
}

std::string MarkedPng(int width, int height, std::string_view mark) {
    const Picture picture{width, height, std::string(std::size_t(width) * height * 4, '\x40')};
    std::string png = EncodePng(picture);
    // A chunk's CRC is not checked by the decoder, so a zero one will do for a chunk that must be thrown away.
    constexpr std::size_t kAfterHeader = 8 + 25;
    const std::string length{0, 0, 0, static_cast<char>(mark.size() + 8)};
    png.insert(kAfterHeader, length + "tEXtComment" + '\0' + std::string(mark) + std::string(4, '\0'));
    return png;
}

}  // namespace marvek::account
