#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <utility>  // before Asio, which uses std::exchange without it

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "postgres_server.h"
#include "service_fixture.h"

namespace marvek::account {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// What the transport does is the same on either store.
using TransportTest = ServiceTest;

std::string Request(std::string_view head, std::string_view body = {}) {
    return fmt::format("{}\r\nHost: x\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}", head, body.size(), body);
}

TEST_P(TransportTest, RefusesOversizedAndBrokenRequests) {
    // A form larger than any the game sends is refused by its reader, a body larger than any upload by the server.
    EXPECT_EQ(Text("userexists2.php", {{"username", std::string(20 << 10, 'a')}, {"hash", Sign("a")}}), "0");
    EXPECT_THAT(client_->Raw("POST /marvek/userexists2.php? HTTP/1.1\r\nHost: x\r\nContent-Length: 5000000\r\n\r\n"),
                StartsWith("HTTP/1.1 413"));
    EXPECT_THAT(client_->Raw(fmt::format("GET /marvek/settings HTTP/1.1\r\nHost: x\r\nX-Long: {}\r\n\r\n",
                                         std::string(10 << 10, 'h'))),
                StartsWith("HTTP/1.1 431"));
    std::string manyHeaders = "GET /marvek/settings HTTP/1.1\r\nHost: x\r\n";
    for (int header = 0; header < 100; ++header) manyHeaders += fmt::format("X-{}: 1\r\n", header);
    EXPECT_THAT(client_->Raw(manyHeaders + "\r\n"), StartsWith("HTTP/1.1 431"));
    EXPECT_EQ(client_->Raw("\x16\x03\x01 junk that is no request\r\n\r\n"), "");
    EXPECT_THAT(client_->Raw(Request("DELETE /marvek/settings HTTP/1.1")), StartsWith("HTTP/1.1 405"));
    // A multipart upload that is no multipart form, and a form where the route wants multipart.
    EXPECT_EQ(client_->Post("/users/uploadResource.php", "car=Uaz", "application/x-www-form-urlencoded").status, 400);
    EXPECT_EQ(client_->Post("/users/uploadResource.php", "--b--\r\n", "multipart/form-data; boundary=b").status, 403);
    // The server is still there for everyone else.
    EXPECT_EQ(Get("/marvek/settings").body, "1,50,0,,0,0,0");
}

TEST_P(TransportTest, AnswersOthersWhileASlowClientDawdles) {
    HttpClient slow(service_->Host(), service_->Port());
    // Half a request that never ends: the others are answered meanwhile, and the server drops it in time.
    std::thread dawdler(
        [&] { slow.Raw("POST /marvek/userexists2.php? HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nab"); });
    for (int request = 0; request < 20; ++request) EXPECT_EQ(Get("/marvek/settings").status, 200);
    dawdler.join();
}

TEST_P(TransportTest, ServesHttpsWithTheOperatorsCertificateAndPlainHttpOnLoopbackOnly) {
    const std::filesystem::path certificate = folder_->Path() / "service.crt", key = folder_->Path() / "service.key";
    const std::string make = fmt::format(
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1 "
        "-keyout {} -out {} >/dev/null 2>&1",
        key.string(), certificate.string());
    ASSERT_EQ(std::system(make.c_str()), 0);
    Restart({"--listen", "127.0.0.1:0", "--certificate", certificate.string(), "--key", key.string()});
    EXPECT_THAT(service_->Url(), StartsWith("https://127.0.0.1:"));
    const HttpClient tls(service_->Host(), service_->Port(), certificate.string());
    EXPECT_EQ(tls.Get("/marvek/settings").body, "1,50,0,,0,0,0");
    EXPECT_EQ(client_->Raw(Request("GET /marvek/settings HTTP/1.1")).find("1,50,0"), std::string::npos);

    service_->Stop();
    EXPECT_THROW(ServiceProcess(data_, database_, {"--listen", "0.0.0.0:0"}), std::runtime_error);
    EXPECT_THAT(ReadFile(service_->LogFile()), HasSubstr("plain HTTP is for a loopback address only"));
    Restart({"--listen", "[::1]:0"});
    EXPECT_THAT(service_->Url(), StartsWith("http://[::1]:"));
}

TEST_P(TransportTest, FinishesTheReplyInFlightWhenStopped) {
    namespace asio = boost::asio;
    asio::io_context context;
    asio::ip::tcp::socket socket(context);
    socket.connect({asio::ip::make_address(service_->Host()), static_cast<unsigned short>(service_->Port())});
    const std::string body = fmt::format("username=Late&hash={}", Sign("Late"));
    const std::string head = fmt::format(
        "POST /marvek/userexists2.php? HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: {}\r\n\r\n",
        body.size());
    asio::write(socket, asio::buffer(head + body.substr(0, 5)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(service_->Pid(), SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    asio::write(socket, asio::buffer(body.substr(5)));
    std::string reply;
    boost::system::error_code error;
    for (char chunk[512]; !error;) reply.append(chunk, socket.read_some(asio::buffer(chunk), error));
    EXPECT_THAT(reply, StartsWith("HTTP/1.1 200"));
    EXPECT_TRUE(reply.ends_with("\r\n\r\n0")) << reply;
    EXPECT_EQ(service_->Wait(), 0);
    // Nothing new is taken once it stops.
    EXPECT_THROW(Get("/marvek/settings"), std::exception);
}

INSTANTIATE_TEST_SUITE_P(Store, TransportTest, testing::Values("SQLite"), [](const auto& info) { return info.param; });

/// The service on a database server that goes away and comes back.
class DatabaseServerTest : public ServiceTest {};

TEST_P(DatabaseServerTest, OpensItsConnectionAgainOnceTheDatabaseServerHasRestarted) {
    ASSERT_EQ(AddUser("Иван", "secret"), "1");
    std::string why;
    PostgresServer::Shared(why)->Restart();
    // The first request may be the one that finds the connection gone; none after it fails.
    const Fields asking{{"username", "Иван"}, {"hash", Sign("Иван")}};
    const HttpReply first = Call("userexists2.php", asking);
    EXPECT_THAT(first.status, testing::AnyOf(200, 500));
    for (int request = 0; request < 3; ++request) EXPECT_EQ(Text("userexists2.php", asking), "1");
    EXPECT_EQ(AddUser("Пётр", "secret"), "1");
}

INSTANTIATE_TEST_SUITE_P(Store, DatabaseServerTest, testing::Values("PostgreSQL"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace marvek::account
