#include "service_fixture.h"

#include <fmt/core.h>

#include "postgres_server.h"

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
    return Calls().Sign(key);
}

HttpReply ServiceTest::Call(std::string_view endpoint, const Fields& fields) const {
    return Calls().Call(endpoint, fields);
}

std::string ServiceTest::Text(std::string_view endpoint, const Fields& fields) const {
    const HttpReply reply = Call(endpoint, fields);
    EXPECT_EQ(reply.status, 200) << endpoint;
    return reply.body;
}

HttpReply ServiceTest::Get(std::string_view path) const {
    return client_->Get(path);
}

namespace {

std::string BodyOf(const HttpReply& reply, std::string_view endpoint) {
    EXPECT_EQ(reply.status, 200) << endpoint;
    return reply.body;
}

}  // namespace

std::string ServiceTest::AddUser(const std::string& name, const std::string& password) const {
    secrets_.insert(secrets_.end(), {password, Passhash(password)});
    return BodyOf(Calls().AddUser(name, password), "adduser.php");
}

std::string ServiceTest::GetUser(const std::string& name, const std::string& password) const {
    return BodyOf(Calls().GetUser(name, password), "muser.php");
}

std::string ServiceTest::SetRespect(const std::string& name, const std::string& password, int respect) const {
    return BodyOf(Calls().SetRespect(name, password, respect), "setuserrespect2.php");
}

std::string ServiceTest::AddImage(const std::string& name, const std::string& password, const std::string& png) const {
    return BodyOf(Calls().AddImage(name, password, png), "addimage.php");
}

HttpReply ServiceTest::Upload(const std::string& name, const std::string& password, const std::string& car,
                              const std::string& type, const std::string& png) const {
    return Calls().Upload(name, password, car, type, png);
}

std::string ServiceTest::Page(std::string_view endpoint, int start, int end) const {
    return BodyOf(Calls().Page(endpoint, start, end), endpoint);
}

std::string ServiceTest::Operator(const std::vector<std::string>& arguments) const {
    return RunServiceCommand(data_, database_, arguments);
}

}  // namespace marvek::account
