// What the account service's requests cost the frames that run while they are in flight.

#include <chrono>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/http/http.h"
#include "support/web_server.h"

namespace marvek {
namespace {

constexpr int kRequests = 20;
constexpr int kFramesInFlight = 10;

/// Twenty form posts held by the server for ten frames, then answered; the frames' logic is timed throughout.
void FramesWhileRequestsRun(benchmark::State& state) {
    SetLogLevel(LogLevel::Warning);
    Playtest game;
    WebServer server([](const WebRequest&) { return WebReply{.body = "1", .held = true}; });
    double worst = 0;
    double worstSend = 0;
    std::size_t rounds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<HttpCall> calls;
        for (int i = 0; i < kRequests; ++i) {
            calls.push_back(Http::Get().Send(HttpRequest::Form(server.Address() + "/marvek/muser.php?",
                                                               {{"username", "M_User" + std::to_string(i)}})));
        }
        worstSend = std::max(
            worstSend, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        game.TakeFrameTimes();
        for (int frame = 0; frame < kFramesInFlight; ++frame) game.Frame();
        const std::size_t sent = kRequests * ++rounds;
        const bool allHeld = FramesUntil(game, [&] { return server.RequestCount() == sent; });
        server.ReleaseHeld();
        if (!allHeld || !FramesUntil(game, [&] { return std::ranges::all_of(calls, &HttpCall::Done); })) {
            state.SkipWithError("the replies did not arrive");
            break;
        }
        worst = std::max(worst, game.TakeFrameTimes().worst);
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_send_of_20_ms"] = worstSend;
}

}  // namespace

BENCHMARK(FramesWhileRequestsRun)->Unit(benchmark::kMillisecond);

}  // namespace marvek
