/*
 * Runs the networking layer's servers, clients and hosts against one another over loopback, and
 * against hand-driven sockets where a peer has to misbehave. Handlers run inside Poll, so a test
 * makes calls, polls the peers through PollUntil until a condition holds, and then compares the
 * text lines that Heard collected from the handlers. RawPeer does blocking socket calls and needs
 * no polling, which lets it send broken bytes, fall silent or stop reading. The later tests hold a
 * host's in-process client to the same behaviour as a remote one, and check frames shared among
 * several connections and the counting of relayed messages.
 */
#include <chrono>
#include <functional>
#include <thread>
#include <utility>  // before Asio, which uses std::exchange without it

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/text.h"
#include "engine/net/client.h"
#include "engine/net/frames.h"
#include "engine/net/host.h"
#include "engine/net/server.h"

namespace marvek {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

// As four little-endian bytes this is 96 00 00 00, which the hand-written handshakes below spell
// out, so the two have to change together.
constexpr std::int32_t kVersion = 150;
// The expected lines spell these ids out as "1000" and "1001". The layer's own frames seen here
// use small ids: 1 for the handshake, 2 for its acceptance, 6 for the clock.
constexpr std::uint16_t kChat = 1000, kPose = 1001;

/// Short times, so that the keep-alive's work shows without long waits.
NetSettings Quick(std::int32_t version = kVersion) {
    // The silence time holds 20 keep-alive intervals (1000 / 50), so a few late keep-alives on a
    // busy machine do not look like a dead peer.
    return {.version = version,
            .connectTime = std::chrono::milliseconds(5000),
            .keepAlive = std::chrono::milliseconds(50),
            .silenceTime = std::chrono::milliseconds(1000)};
}

/// Polls until `condition` holds, for at most `seconds` of real time.
bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& condition, double seconds = 10) {
    // The end is fixed once, on the steady clock, so slow polls do not extend it and a change of
    // the system's time does not move it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // Polling comes first and the clock last, so there is at least one poll, and a condition
        // that the final poll fulfilled counts even when the time has just run out.
        poll();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

/// What a peer hears, one line an event: "up 3", "lost 3: why", "1000 from 3: text".
struct Heard {
    // The handlers capture this object's address and are not taken back on destruction, so it has
    // to stay in place and outlive any further polling of the peer. That is why tests with many of
    // them hold each by unique_ptr.
    explicit Heard(NetPeer& peer, std::vector<std::uint16_t> ids = {kChat, kPose}) {
        peer.OnConnected([this](NetConnectionId connection) { lines.push_back(fmt::format("up {}", connection)); });
        peer.OnLost([this](NetConnectionId connection, const std::string& reason) {
            lines.push_back(fmt::format("lost {}: {}", connection, reason));
        });
        for (const std::uint16_t id : ids) {
            peer.On(id, [this, id](NetConnectionId from, std::string_view payload) {
                // Payloads over 40 bytes are shortened to "long", which keeps a failed comparison
                // readable when a test sends a frame of the greatest size.
                lines.push_back(fmt::format("{} from {}: {}", id, from, payload.size() > 40 ? "long" : payload));
            });
        }
    }

    // Matches the start of a line, so a caller can leave out the reason or the payload. End a
    // number with its colon: "lost 1" would also match "lost 12: ...".
    bool Has(std::string_view start) const {
        return std::ranges::any_of(lines, [&](const std::string& line) { return line.starts_with(start); });
    }

    // In the order the handlers ran. It is public because some tests add lines from handlers of
    // their own or rewrite the connection's number.
    std::vector<std::string> lines;
};

/// A peer of our own making, that speaks the wire byte by byte.
class RawPeer {
public:
    // No error_code is passed, so a connection that fails throws and ends the test there.
    explicit RawPeer(std::uint16_t port) : socket_(io_) {
        socket_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    }
    // Takes a socket from a test's own acceptor. Such a socket belongs to the acceptor's
    // io_context and not to io_, so that context has to outlive this object; the tests declare it
    // first.
    explicit RawPeer(tcp::socket socket) : socket_(std::move(socket)) {}

    // Blocks until the last byte is handed to the system, and throws when the connection is gone.
    void Write(std::string_view bytes) { asio::write(socket_, asio::buffer(bytes.data(), bytes.size())); }

    void Hello(std::int32_t version) {
        // Unsigned, so that the shifts bring in zeros whatever the sign. The lowest byte goes
        // first: 151 becomes 97 00 00 00.
        const auto value = static_cast<std::uint32_t>(version);
        Write(EncodeNetFrame(1, std::string{static_cast<char>(value & 0xff), static_cast<char>(value >> 8 & 0xff),
                                            static_cast<char>(value >> 16 & 0xff), static_cast<char>(value >> 24)}));
    }

    /// The next frame; an id of 0 when the connection closed first.
    NetFrame ReadFrame() {
        // Four bytes of length, then two of id, both little-endian. The bytes 02 00 00 00 02 00
        // read as length 2 and id 2, and so as an empty payload.
        std::string header(6, '\0');
        boost::system::error_code error;
        asio::read(socket_, asio::buffer(header), error);
        if (error) return {};
        // The fourth length byte is left out, which is enough for lengths up to 16777215.
        const std::uint32_t length = static_cast<unsigned char>(header[0]) |
                                     static_cast<unsigned char>(header[1]) << 8 |
                                     static_cast<unsigned char>(header[2]) << 16;
        // The length counts the id's two bytes as well as the payload, so the payload is two
        // shorter. This relies on a peer that sends a length of at least 2.
        NetFrame frame{static_cast<std::uint16_t>(static_cast<unsigned char>(header[4]) |
                                                  static_cast<unsigned char>(header[5]) << 8),
                       std::string(length - 2, '\0')};
        // For an empty payload this returns at once without an error, so a bare frame is not
        // mistaken for a closed connection.
        asio::read(socket_, asio::buffer(frame.payload), error);
        // A frame cut off in its payload counts as closed too, so a caller does not see half a
        // message.
        return error ? NetFrame{} : frame;
    }

    /// Reads until the far end closes.
    bool ClosedByPeer() {
        // Frames that arrive before the close, such as keep-alives, are read and thrown away.
        // There is no time limit: a far end that stays open makes the test hang here instead of
        // returning false.
        for (;;) {
            if (ReadFrame().id == 0) return true;
        }
    }

private:
    // Declared before the socket, which is built on it and has to be destroyed first.
    asio::io_context io_;
    tcp::socket socket_;
};

/// A port at which nothing listens.
std::uint16_t ClosedPort() {
    asio::io_context io;
    // Port 0 lets the system choose a free one. The acceptor closes on return, so connecting to
    // that port is refused as long as nobody else takes it meanwhile.
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    return acceptor.local_endpoint().port();
}

// Gives each test a started server with its events recorded, and any number of clients that
// PollAll drives together with it.
class NetConnectionsTest : public testing::Test {
protected:
    // The system picks the port, so tests running side by side do not collide; clients ask Port()
    // for it. A fatal failure here keeps the test's body from running.
    void SetUp() override { ASSERT_TRUE(server.Start("127.0.0.1", 0)); }

    void PollAll() {
        server.Poll();
        for (auto& client : clients) client->Poll();
    }

    // The reference stays good as more clients are added, since the vector moves the pointers and
    // not the clients. Connecting before the caller attaches a Heard loses nothing, because events
    // wait for the first poll.
    NetClient& AddClient(NetSettings settings = Quick()) {
        clients.push_back(std::make_unique<NetClient>(settings));
        clients.back()->Connect("127.0.0.1", server.Port());
        return *clients.back();
    }

    NetServer server{Quick()};
    // Built from the server, so it has to be declared after it.
    Heard serverHeard{server};
    std::vector<std::unique_ptr<NetClient>> clients;
};

TEST_F(NetConnectionsTest, TheServerAcceptsItsOwnVersionAndRefusesAnother) {
    NetClient& same = AddClient();
    NetClient& other = AddClient(Quick(151));
    Heard sameHeard(same), otherHeard(other);
    // Waits for both outcomes, because the acceptance and the refusal may arrive in either order.
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return same.Connected() && !other.Active(); }));

    // A client calls its one connection 0, while the server hands out numbers from 1.
    EXPECT_THAT(sameHeard.lines, ElementsAre("up 0"));
    ASSERT_THAT(otherHeard.lines, ElementsAre(HasSubstr("lost 0: refused: ")));
    EXPECT_THAT(otherHeard.lines[0], HasSubstr("version 150"));
    EXPECT_THAT(otherHeard.lines[0], HasSubstr("version 151"));
    // The server never counts the refused one.
    ASSERT_EQ(server.Connections().size(), 1u);
    // The number is read back instead of assumed, since either client may have reached the server
    // first.
    EXPECT_THAT(serverHeard.lines, ElementsAre(fmt::format("up {}", server.Connections()[0])));
}

TEST_F(NetConnectionsTest, MessagesGoBothWaysInOrderAndWhatIsSentBeforeTheConnectionIsUpGoesFirst) {
    NetClient& client = AddClient();
    Heard clientHeard(client);
    std::vector<std::string> expected = {"up 1"};
    std::uint64_t sent = 0;
    for (int message = 0; message < 50; ++message) {
        client.Send(kChat, fmt::format("early {}", message));
        // A frame costs its length field, its id and its payload: "early 0" is 4 + 2 + 7 = 13
        // bytes. Ten such and forty with two digits make 130 + 560 = 690.
        sent += kNetLengthBytes + kNetIdBytes + fmt::format("early {}", message).size();
        expected.push_back(fmt::format("1000 from 1: early {}", message));
    }
    // Also called before the connection is up; the server has to learn of it all the same, as
    // IsReady shows below.
    client.MarkReady();
    EXPECT_FALSE(client.Connected());
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return client.Connected(); }));
    client.Send(kPose, "");
    // The largest payload allowed, as the frame's length includes the id. Heard shows it as
    // "long".
    client.Send(kChat, std::string(kNetMaxFrameLength - kNetIdBytes, 'a'));
    client.Send(kChat, "late");
    expected.insert(expected.end(), {"1001 from 1: ", "1000 from 1: long", "1000 from 1: late"});
    // Three headers, and payloads of nothing, the greatest size and the four letters of "late".
    sent += 3 * (kNetLengthBytes + kNetIdBytes) + kNetMaxFrameLength - kNetIdBytes + 4;
    // Waits for at least the expected count, so a surplus line ends the wait and then fails the
    // exact comparison.
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return serverHeard.lines.size() >= expected.size(); }));
    EXPECT_THAT(serverHeard.lines, ElementsAreArray(expected));
    EXPECT_TRUE(server.IsReady(1));

    std::uint64_t received = 0;
    for (int message = 0; message < 50; ++message) {
        server.Send(1, kPose, std::to_string(message));
        // Numbers of one digit cost 7 bytes and those of two cost 8, so the fifty come to 70 + 320
        // = 390.
        received += kNetLengthBytes + kNetIdBytes + std::to_string(message).size();
    }
    // One "up" and fifty messages.
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return clientHeard.lines.size() >= 51; }));
    // What the owner sent and heard, frames and all, and not the handshake, the ready mark or the keep-alives.
    EXPECT_EQ(client.SentBytes(), sent);
    // Compared before the server sends "when" below, which would add to the count.
    EXPECT_EQ(client.ReceivedBytes(), received);

    // A handler knows when its message came off the network, which is before the poll that runs it.
    std::optional<std::chrono::steady_clock::time_point> arrived;
    // Takes the place of Heard's handler for this id, so "when" does not appear among the client's
    // lines.
    client.On(kChat, [&](NetConnectionId, std::string_view) { arrived = client.Arrived(); });
    // Taken before the send, which makes it a lower bound for the arrival; the check after the
    // poll gives the upper one.
    const auto sentAt = std::chrono::steady_clock::now();
    server.Send(1, kChat, "when");
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return arrived.has_value(); }));
    EXPECT_GE(*arrived, sentAt);
    EXPECT_LE(*arrived, std::chrono::steady_clock::now());
    EXPECT_EQ(clientHeard.lines.front(), "up 0");
    for (int message = 0; message < 50; ++message) {
        EXPECT_EQ(clientHeard.lines[message + 1], fmt::format("1001 from 0: {}", message));
    }
}

TEST_F(NetConnectionsTest, ManyClientsEachHaveTheirConnectionAndADroppedOneIsNoLongerSentTo) {
    constexpr int kClients = 24;
    std::vector<std::unique_ptr<Heard>> heard;
    for (int index = 0; index < kClients; ++index) {
        NetClient& client = AddClient();
        heard.push_back(std::make_unique<Heard>(client));
        client.Send(kChat, std::to_string(index));
    }
    // Two lines a client, its "up" and its message, so 48 in all.
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return serverHeard.lines.size() == 2 * kClients; }));
    // Each client's message follows its own connection's "up"; which connection has which number is the server's.
    std::map<NetConnectionId, std::string> said;
    for (std::size_t line = 0; line < serverHeard.lines.size(); ++line) {
        const std::string& text = serverHeard.lines[line];
        if (text.starts_with("up ")) continue;
        // Skips the six characters of " from "; stoul then stops at the colon. "1000 from 7: 3"
        // gives connection 7, and the text after ": " gives client 3.
        const NetConnectionId from = std::stoul(text.substr(text.find(" from ") + 6));
        // The search ends just before the current line, so an "up" that came later counts as not
        // found.
        EXPECT_TRUE(std::ranges::find(serverHeard.lines.begin(), serverHeard.lines.begin() + line,
                                      fmt::format("up {}", from)) != serverHeard.lines.begin() + line);
        said[from] = text.substr(text.find(": ") + 2);
    }
    // As many senders as clients: no two messages were credited to the same connection.
    EXPECT_EQ(said.size(), std::size_t{kClients});
    EXPECT_EQ(server.Connections().size(), std::size_t{kClients});

    server.SendToAll(kChat, "to all");
    const NetConnectionId dropped = server.Connections().front();
    // Each client sent its own index, so this leads from the server's number back to the place in
    // clients and heard.
    const int droppedIndex = std::stoi(said[dropped]);
    server.Disconnect(dropped);
    server.Send(dropped, kChat, "after");  // no longer sent, though the server has not yet heard of the loss
    ASSERT_TRUE(PollUntil([&] { PollAll(); },
                          [&] {
                              // Both ends have to notice the loss, and every other client needs
                              // its "up" and its broadcast, before the lines can be compared.
                              if (!serverHeard.Has(fmt::format("lost {}:", dropped)) || clients[droppedIndex]->Active())
                                  return false;
                              for (int index = 0; index < kClients; ++index) {
                                  if (index != droppedIndex && heard[index]->lines.size() < 2) return false;
                              }
                              return true;
                          }));
    for (int index = 0; index < kClients; ++index) {
        if (index == droppedIndex) {
            // Whether the dropped client still heard "to all" is left open; what counts is that it
            // lost its connection and did not hear "after".
            EXPECT_THAT(heard[index]->lines, testing::Contains(HasSubstr("lost 0: ")));
            EXPECT_THAT(heard[index]->lines, testing::Not(testing::Contains("1000 from 0: after")));
        } else {
            EXPECT_THAT(heard[index]->lines, ElementsAre("up 0", "1000 from 0: to all")) << index;
        }
    }
    EXPECT_FALSE(server.IsConnected(dropped));
    // Sending over a lost connection, from either end, has to do nothing: it neither fails nor
    // brings the connection back.
    server.Send(dropped, kChat, "after the loss");
    clients[droppedIndex]->Send(kChat, "after the loss");
    EXPECT_EQ(server.Connections().size(), std::size_t{kClients - 1});
}

TEST_F(NetConnectionsTest, AConnectionThatCannotBeMadeIsLostWithItsReason) {
    // Nothing listens; something listens that never answers; the address does not parse.
    asio::io_context io;
    // The system completes the TCP connection for a listening socket even though accept is not
    // called, so the client connects and then waits in vain for the answer to its handshake.
    tcp::acceptor mute(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    NetSettings impatient = Quick();
    // A third of 1000 ms is 333 ms, well under the silence time, so the limit on connecting is the
    // one that ends the attempt.
    impatient.connectTime = impatient.silenceTime / 3;
    NetClient refused(Quick()), unanswered(impatient), unknown(Quick());
    Heard refusedHeard(refused), unansweredHeard(unanswered), unknownHeard(unknown);
    refused.Connect("127.0.0.1", ClosedPort());
    unanswered.Connect("127.0.0.1", mute.local_endpoint().port());
    unknown.Connect("no such host.invalid", 1);
    refused.Send(kChat, "lost with the connection");
    const auto poll = [&] {
        refused.Poll();
        unanswered.Poll();
        unknown.Poll();
    };
    ASSERT_TRUE(PollUntil(poll, [&] { return !refused.Active() && !unanswered.Active() && !unknown.Active(); }));
    // A single line for each client: the loss is told once, without an "up" before it, and the
    // message queued on the refused one vanishes with it.
    EXPECT_THAT(refusedHeard.lines, ElementsAre(HasSubstr("lost 0: cannot reach 127.0.0.1:")));
    EXPECT_THAT(unansweredHeard.lines, ElementsAre(HasSubstr("lost 0: no answer from 127.0.0.1:")));
    EXPECT_THAT(unknownHeard.lines, ElementsAre(HasSubstr("lost 0: cannot find no such host.invalid")));
}

TEST_F(NetConnectionsTest, EachSideDropsAPeerThatFallsSilent) {
    // A client that shakes hands and then says nothing more, not even a keep-alive.
    RawPeer silentClient(server.Port());
    silentClient.Hello(kVersion);
    EXPECT_EQ(silentClient.ReadFrame().id, 2);
    // The socket stays open throughout, so the loss can only come from the silence and not from a
    // close.
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return serverHeard.Has("lost 1: nothing heard"); }));

    // A server that accepts and then says nothing more.
    asio::io_context io;
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    NetClient client(Quick());
    Heard clientHeard(client);
    client.Connect("127.0.0.1", acceptor.local_endpoint().port());
    // Blocks until the client has connected. The client is not polled meanwhile, so its connection
    // and handshake must make progress outside Poll.
    RawPeer silentServer(acceptor.accept());
    EXPECT_EQ(silentServer.ReadFrame().id, 1);
    silentServer.Write(EncodeNetFrame(2, ""));
    ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return !client.Active(); }));
    EXPECT_THAT(clientHeard.lines, ElementsAre("up 0", HasSubstr("lost 0: nothing heard")));

    // While each side sends keep-alives, a quiet connection lasts many times the silence.
    NetClient& quiet = AddClient();
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return quiet.Connected(); }));
    const auto end = std::chrono::steady_clock::now() + 3 * Quick().silenceTime;
    // The condition is the clock itself, so this simply polls for 3 seconds, well inside
    // PollUntil's limit of 10; the result needs no check.
    PollUntil([&] { PollAll(); }, [&] { return std::chrono::steady_clock::now() > end; });
    EXPECT_TRUE(quiet.Connected());
    // The silent client from above is gone from the list, which leaves the quiet one.
    EXPECT_EQ(server.Connections().size(), 1u);
}

TEST_F(NetConnectionsTest, AClientTimesItsRoundTripsAndKeepsTheQuickestWhichTheOwnerNeverHears) {
    // A server of our own that holds the first clock for half a second and sends the later ones straight back.
    asio::io_context io;
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    NetClient client(Quick());
    Heard clientHeard(client);
    // Zero stands for no measurement yet, which is why the waits below look for a value above it.
    EXPECT_EQ(client.RoundTrip(), 0);
    client.Connect("127.0.0.1", acceptor.local_endpoint().port());
    RawPeer slow(acceptor.accept());
    EXPECT_EQ(slow.ReadFrame().id, 1);
    slow.Write(EncodeNetFrame(2, ""));
    const auto nextClock = [&] {
        for (;;) {
            const NetFrame frame = slow.ReadFrame();
            // Passes over keep-alives and other frames, but returns on id 0 as well, or a closed
            // connection would keep it looping forever.
            if (frame.id == 6 || frame.id == 0) return frame;
        }
    };
    const NetFrame first = nextClock();
    ASSERT_EQ(first.payload.size(), 8u);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The payload goes back byte for byte, half a second late, so the measured time, in seconds,
    // cannot be below 0.5.
    slow.Write(EncodeNetFrame(6, first.payload));
    ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return client.RoundTrip() > 0; }));
    EXPECT_GE(client.RoundTrip(), 0.5);
    const NetFrame second = nextClock();
    slow.Write(EncodeNetFrame(6, second.payload));
    // One quick answer is enough to bring the value down, since the smallest time is kept and the
    // slow one no longer shows.
    EXPECT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return client.RoundTrip() < 0.5; }));
    EXPECT_THAT(clientHeard.lines, ElementsAre("up 0"));

    // The layer's own server answers the clock; neither owner hears of it, and the connection carries on.
    NetClient& timed = AddClient();
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return timed.RoundTrip() > 0; }));
    // Three keep-alive intervals, 150 ms, in which more clock frames would reach the handlers if
    // the layer let them through.
    const auto end = std::chrono::steady_clock::now() + 3 * Quick().keepAlive;
    PollUntil([&] { PollAll(); }, [&] { return std::chrono::steady_clock::now() > end; });
    EXPECT_TRUE(timed.Connected());
    EXPECT_THAT(serverHeard.lines, ElementsAre(fmt::format("up {}", server.Connections().at(0))));
    timed.Stop();
    EXPECT_EQ(timed.RoundTrip(), 0) << "a stopped client has no server to time";
}

TEST_F(NetConnectionsTest, APeerThatBreaksTheWireIsDroppedWithOneLineWhileTheOthersCarryOn) {
    NetClient& good = AddClient();
    Heard goodHeard(good);
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return good.Connected() && !serverHeard.lines.empty(); }));

    // The bytes are sent as they stand, after a proper handshake if `handshake` is set and as the
    // very first thing otherwise.
    struct Case {
        std::string name;
        bool handshake;
        std::string bytes;
    };
    // Lengths are little-endian: 01 00 04 00 is 1 + 4 * 65536 = 262145, one more than allowed. The
    // HTTP request fails in the same way, as "GET " reads as a length of 542393671. Strings that
    // hold zero bytes are given their size, because a plain literal would end at the first zero.
    const std::vector<Case> cases = {
        {"a huge length after the handshake", true, std::string("\xf0\xff\xff\xff", 4) + "\x10\x27 and on"},
        {"a length beyond the limit by one", true, std::string("\x01\x00\x04\x00", 4)},
        {"a handshake that is something else", false, "GET / HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"a handshake with a short version", false, EncodeNetFrame(1, "\x96")},
        {"a message before the handshake", false, EncodeNetFrame(1000, "hello")},
        {"a second handshake", true, EncodeNetFrame(1, std::string("\x96\0\0\0", 4))},
    };
    for (const Case& tried : cases) {
        // A fresh capture for each case, so the count below covers that case alone.
        LogCapture log;
        RawPeer bad(server.Port());
        if (tried.handshake) {
            bad.Hello(kVersion);
            EXPECT_EQ(bad.ReadFrame().id, 2) << tried.name;
        }
        bad.Write(tried.bytes);
        // Nothing polls the server while this blocks, so the drop has to happen without its
        // owner's help.
        EXPECT_TRUE(bad.ClosedByPeer()) << tried.name;
        // The case's name makes this message unlike those of earlier rounds, so its arrival proves
        // that the good connection still works after this very case.
        good.Send(kChat, tried.name);
        ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return serverHeard.Has("1000 from 1: " + tried.name); }));
        const std::vector<std::string> lines = Split(log.Text(), '\n');
        EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& line) { return line.ends_with("dropped"); }), 1)
            << tried.name << ":\n"
            << log.Text();
    }
    EXPECT_EQ(server.Connections().size(), 1u);
    server.Send(1, kChat, "still here");
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return goodHeard.Has("1000 from 0: still here"); }));
}

TEST(NetLimitsTest, APeerThatSendsFasterThanItIsHandledOrDoesNotReadIsDropped) {
    NetSettings settings = Quick();
    // 65536 bytes, small enough for both floods below to pass quickly.
    settings.maxPendingBytes = 64 << 10;
    NetServer server(settings);
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    Heard serverHeard(server);

    // The server polls no more once the flood has begun.
    NetClient flood(Quick());
    flood.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(PollUntil(
        [&] {
            server.Poll();
            flood.Poll();
        },
        [&] { return flood.Connected() && !serverHeard.lines.empty(); }));
    LogCapture log;
    // Each frame is 1006 bytes, so a hundred make 100600 and exceed the limit; 65 of them (65390)
    // still fit.
    for (int message = 0; message < 100; ++message) flood.Send(kChat, std::string(1000, 'f'));
    // Polls the client alone, so what arrives at the server piles up unhandled until it passes the
    // limit.
    ASSERT_TRUE(PollUntil([&] { flood.Poll(); }, [&] { return !flood.Active(); }));
    // The client may see the socket close before the server's thread has said why: the loss comes after the reason.
    ASSERT_TRUE(PollUntil([&] { server.Poll(); }, [&] { return serverHeard.Has("lost 1:"); }));
    EXPECT_THAT(log.Text(), HasSubstr("sends faster than the room handles it; dropped"));
    // The "up" and about 65 messages, with a little room to spare.
    EXPECT_LT(serverHeard.lines.size(), 70u);  // no more than the limit came through

    // A client that shakes hands and then reads nothing.
    RawPeer deaf(server.Port());
    deaf.Hello(kVersion);
    ASSERT_TRUE(PollUntil([&] { server.Poll(); }, [&] { return server.IsConnected(2); }));
    // The system's socket buffers swallow an unknown amount before anything waits in the server,
    // so the loop runs until the connection goes, with 100 MB as its bound. This client sends no
    // keep-alives either, so the limit has to be reached within the silence time for the expected
    // reason to appear.
    for (int message = 0; message < 100'000 && server.IsConnected(2); ++message) {
        server.Send(2, kChat, std::string(1000, 'd'));
        server.Poll();
    }
    ASSERT_TRUE(PollUntil([&] { server.Poll(); }, [&] { return serverHeard.Has("lost 2:"); }));
    EXPECT_THAT(serverHeard.lines.back(), HasSubstr("bytes wait to be sent"));
}

TEST_F(NetConnectionsTest, HandlersAreReplacedByRegisteringAgainAndAnUnknownMessageIsLoggedOnce) {
    NetClient& client = AddClient();
    std::vector<std::string> second;
    // Replaces the handler that serverHeard registered, so chat lands in `second` and not among
    // its lines.
    server.On(kChat, [&](NetConnectionId, std::string_view payload) { second.emplace_back(payload); });
    server.Off(kPose);
    LogCapture log;
    client.Send(kChat, "a");
    client.Send(kPose, "unheard");
    client.Send(kPose, "unheard");
    client.Send(kChat, "b");
    // "b" was sent last and order holds, so by the time it is heard both unheard messages have
    // been dealt with.
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return second.size() == 2; }));
    EXPECT_THAT(second, ElementsAre("a", "b"));
    EXPECT_THAT(serverHeard.lines, ElementsAre("up 1"));
    const std::vector<std::string> lines = Split(log.Text(), '\n');
    // Two messages arrived without a handler, yet one line is logged for the id.
    EXPECT_EQ(
        std::ranges::count_if(lines, [](const std::string& line) { return line.ends_with("message 1001; ignored"); }),
        1)
        << log.Text();
}

TEST_F(NetConnectionsTest, StoppingAClientDropsWhatItHoldsAndAHandlerMayStopItMidPoll) {
    NetClient& client = AddClient();
    Heard clientHeard(client);
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return client.Connected() && !serverHeard.lines.empty(); }));
    // Writes the bare payload in place of Heard's line, and stops the client from inside the poll
    // that is running this handler.
    client.On(kChat, [&](NetConnectionId, std::string_view payload) {
        clientHeard.lines.emplace_back(payload);
        if (payload == "stop") client.Stop();
    });
    for (const char* text : {"one", "stop", "never", "never"}) server.Send(1, kChat, text);
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return !client.Active(); }));
    // The messages behind "stop" are dropped even if they came with it, and a client that stops
    // itself is not told of a loss.
    EXPECT_THAT(clientHeard.lines, ElementsAre("up 0", "one", "stop"));
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return serverHeard.Has("lost 1:"); }));

    // Whatever arrives after a stop, or waited to be polled, is never heard; nor is the loss.
    client.Connect("127.0.0.1", server.Port());
    // The same client connects anew; the server counts it as a new connection, number 2.
    ASSERT_TRUE(PollUntil([&] { PollAll(); }, [&] { return client.Connected() && server.IsConnected(2); }));
    for (int message = 0; message < 20; ++message) server.Send(2, kChat, "never");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // for them to arrive, unpolled
    client.Stop();
    client.Poll();
    // The second "up 0" comes from the new connection. The handlers outlived the stop, so a
    // message delivered afterwards would have shown up here.
    EXPECT_THAT(clientHeard.lines, ElementsAre("up 0", "one", "stop", "up 0"));
    EXPECT_FALSE(client.Connected());
}

/// Runs one exchange between a server and its client and returns what each heard, in order.
std::pair<std::vector<std::string>, std::vector<std::string>> Exchange(NetServer& server, NetClient& client,
                                                                       const std::function<void()>& connect,
                                                                       const std::function<void()>& poll) {
    // Both peers keep handlers that point into this call's locals, so neither may be polled after
    // it returns.
    Heard serverHeard(server), clientHeard(client);
    bool upWithinConnect = false;
    client.OnConnected(
        [&](NetConnectionId connection) { clientHeard.lines.push_back(fmt::format("up {}", connection)); });
    // Replaces Heard's handler: the line carries no number, and the greeting is sent from within
    // the event, when the connection must already be usable.
    server.OnConnected([&](NetConnectionId connection) {
        serverHeard.lines.push_back("up");
        server.Send(connection, kPose, "welcome");
    });
    connect();
    // Connecting must not run handlers itself, not even for an in-process client; they have to
    // wait for a poll, as they do over TCP.
    upWithinConnect = !serverHeard.lines.empty() || !clientHeard.lines.empty();
    client.Send(kChat, "before");
    client.MarkReady();
    EXPECT_FALSE(upWithinConnect);
    EXPECT_TRUE(PollUntil(poll, [&] { return clientHeard.Has("1001"); }));
    const NetConnectionId connection = server.Connections().at(0);
    EXPECT_TRUE(server.IsReady(connection));
    client.Send(kChat, "after");
    EXPECT_TRUE(
        PollUntil(poll, [&] { return serverHeard.Has("1000 from " + std::to_string(connection) + ": after"); }));
    server.Disconnect(connection);
    // Sent after the disconnect, so it must not appear in the client's lines.
    server.Send(connection, kChat, "gone");
    EXPECT_TRUE(PollUntil(poll, [&] { return !client.Active() && serverHeard.Has("lost"); }));
    client.Send(kChat, "gone");
    // The connection's number is the server's to choose.
    for (std::string& line : serverHeard.lines) {
        // With connection 1, "1000 from 1: after" becomes "1000 from N: after". The leading space
        // protects the message id, which begins with the same digit.
        line = ReplaceAll(line, " " + std::to_string(connection), " N");
    }
    return {serverHeard.lines, clientHeard.lines};
}

TEST(NetHostTest, AHostsOwnClientHearsTheSameEventsInTheSameOrderAsOneOverTcp) {
    NetServer server(Quick());
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    NetClient client(Quick());
    const auto overTcp = Exchange(
        server, client, [&] { client.Connect("127.0.0.1", server.Port()); },
        [&] {
            server.Poll();
            client.Poll();
        });

    NetHost host(Quick());
    // The assertion sits in a lambda, so a failed start leaves the lambda and not the test; the
    // checks in Exchange then fail in turn.
    const auto onHost = Exchange(
        host.Server(), host.Client(), [&] { ASSERT_TRUE(host.Start("127.0.0.1", 0)); }, [&] { host.Poll(); });

    EXPECT_THAT(overTcp.first,
                ElementsAre("up", "1000 from N: before", "1000 from N: after", "lost N: dropped by the server"));
    // Over TCP the client's reason is left open, while the host's own client has to hear the
    // server's exact words.
    EXPECT_THAT(overTcp.second, ElementsAre("up 0", "1001 from 0: welcome", HasSubstr("lost 0: ")));
    EXPECT_EQ(onHost.first, overTcp.first);
    EXPECT_EQ(onHost.second.size(), overTcp.second.size());
    EXPECT_THAT(onHost.second, ElementsAre("up 0", "1001 from 0: welcome", "lost 0: dropped by the server"));
}

TEST(NetHostTest, TheHostsClientLosesItsServerWhenItStopsAndARemoteClientToo) {
    NetHost host(Quick());
    ASSERT_TRUE(host.Start("127.0.0.1", 0));
    NetClient remote(Quick());
    remote.Connect("127.0.0.1", host.Server().Port());
    Heard local(host.Client()), far(remote), server(host.Server());
    ASSERT_TRUE(PollUntil(
        [&] {
            host.Poll();
            remote.Poll();
        },
        [&] { return host.Client().Connected() && remote.Connected(); }));
    host.Server().SendToAll(kChat, "last word");
    // Stops with no poll after the broadcast, so the last word must still be delivered ahead of
    // the loss.
    host.Server().Stop();
    ASSERT_TRUE(PollUntil(
        [&] {
            host.Poll();
            remote.Poll();
        },
        [&] { return !host.Client().Active() && !remote.Active(); }));
    EXPECT_THAT(local.lines, ElementsAre("up 0", "1000 from 0: last word", "lost 0: the server stops"));
    EXPECT_THAT(far.lines, ElementsAre("up 0", "1000 from 0: last word", HasSubstr("lost 0: ")));
    EXPECT_THAT(server.lines, testing::SizeIs(2));  // both up, and nothing after the stop
    host.Client().Send(kChat, "into nothing");

    NetHost refused(Quick());
    // Starts the server alone and not the host, so the host's own client does not join and the
    // list of connections can be checked for emptiness.
    ASSERT_TRUE(refused.Server().Start("127.0.0.1", 0));
    NetClient other(Quick(151));
    Heard otherHeard(other);
    // Joining within the process does not skip the version check.
    other.ConnectLocal(refused.Server());
    other.Send(kChat, "never");
    // A single poll will do, as no network lies between the two and the refusal is already
    // waiting.
    other.Poll();
    refused.Server().Poll();
    EXPECT_THAT(otherHeard.lines, ElementsAre(HasSubstr("lost 0: refused: the room runs version 150")));
    EXPECT_TRUE(refused.Server().Connections().empty());
}

TEST(NetHostTest, OneFrameForSomeReachesEachOfThemOnceAfterWhatWentBeforeAndNoOtherAndAPollSaysWhetherItRanAny) {
    NetHost host(Quick());
    ASSERT_TRUE(host.Start("127.0.0.1", 0));
    std::vector<std::unique_ptr<NetClient>> remotes;
    std::vector<std::unique_ptr<Heard>> heard;
    for (int index = 0; index < 3; ++index) {
        remotes.push_back(std::make_unique<NetClient>(Quick()));
        heard.push_back(std::make_unique<Heard>(*remotes.back()));
        remotes.back()->Connect("127.0.0.1", host.Server().Port());
    }
    Heard local(host.Client());
    const auto pollAll = [&] {
        host.Poll();
        for (const auto& remote : remotes) remote->Poll();
    };
    ASSERT_TRUE(PollUntil(pollAll, [&] {
        return host.Server().Connections().size() == 4 &&
               std::ranges::all_of(remotes, [](const auto& remote) { return remote->Connected(); });
    }));
    // Everything that came has been handled by now, so this poll runs no handler and says so.
    EXPECT_FALSE(host.Server().Poll());

    // The host's own client came first; which remote has which number is the server's.
    const std::vector<NetConnectionId> connections = host.Server().Connections();
    const NetConnectionId own = connections.front();
    ASSERT_TRUE(host.Server().IsLocal(own));
    // A number that no connection has; sending to it has to be passed over without harm to the
    // others in the list.
    const NetConnectionId unknown = connections.back() + 100;
    host.Server().Send(connections[1], kChat, "first");
    const std::vector<NetConnectionId> some{connections[1], own, unknown, connections[3]};
    host.Server().Send(some, kPose, "shared");
    host.Server().Send(connections[2], kChat, "alone");
    // Per connection, order holds: once each has the last word, nothing of the shared frame is still on its way.
    host.Server().SendToAll(kChat, "end");
    ASSERT_TRUE(PollUntil(pollAll, [&] {
        return local.Has("1000 from 0: end") &&
               std::ranges::all_of(heard, [](const auto& one) { return one->Has("1000 from 0: end"); });
    }));
    EXPECT_THAT(local.lines, ElementsAre("up 0", "1001 from 0: shared", "1000 from 0: end"));
    std::vector<std::vector<std::string>> remoteLines;
    for (const auto& one : heard) remoteLines.push_back(one->lines);
    // Compared in any order, because a client's place in `remotes` does not tell which number the
    // server gave it.
    EXPECT_THAT(remoteLines, testing::UnorderedElementsAre(
                                 ElementsAre("up 0", "1000 from 0: first", "1001 from 0: shared", "1000 from 0: end"),
                                 ElementsAre("up 0", "1000 from 0: alone", "1000 from 0: end"),
                                 ElementsAre("up 0", "1001 from 0: shared", "1000 from 0: end")));

    remotes[0]->Send(kChat, "heard");
    // The server is polled in the condition and not in the polling step, where the one poll that
    // returns true would go unnoticed.
    EXPECT_TRUE(PollUntil([&] { remotes[0]->Poll(); }, [&] { return host.Server().Poll(); }));
}

TEST(NetRelayTest, TheThreadCountsWhatAServersHandlersPassOnFromTheMessagesComingAndNothingElse) {
    const auto thread = std::make_shared<NetThread>();
    NetServer server(Quick());
    // The server runs on the thread passed in; the test keeps a share of it to read the delays
    // afterwards.
    ASSERT_TRUE(server.Start("127.0.0.1", 0, thread));
    NetClient sender(Quick()), hearer(Quick());
    Heard heard(hearer);
    sender.Connect("127.0.0.1", server.Port());
    hearer.Connect("127.0.0.1", server.Port());
    const auto pollAll = [&] {
        server.Poll();
        sender.Poll();
        hearer.Poll();
    };
    ASSERT_TRUE(PollUntil(pollAll, [&] { return server.Connections().size() == 2 && hearer.Connected(); }));
    // Passed on by a handler, to both: two writes of one message each time.
    server.On(kChat, [&](NetConnectionId, std::string_view text) { server.SendToAll(kChat, text); });
    // Sent outside a handler: nothing that came is passed on.
    server.SendToAll(kPose, "of its own");
    for (int message = 0; message < 5; ++message) sender.Send(kChat, std::to_string(message));
    ASSERT_TRUE(
        PollUntil(pollAll, [&] { return heard.Has("1000 from 0: 4") && heard.Has("1001 from 0: of its own"); }));
    const NetThread::RelayDelays delays = thread->TakeRelayDelays();
    // Five messages passed on to two connections each make ten. The two writes of "of its own" are
    // left out, since no incoming message caused them.
    EXPECT_EQ(delays.count, 10u);
    EXPECT_GT(delays.max, 0);
    EXPECT_LE(delays.p50, delays.p99);
    EXPECT_LE(delays.p99, delays.max);
    EXPECT_EQ(thread->TakeRelayDelays().count, 0u) << "each is told once";
}

}  // namespace
}  // namespace marvek
