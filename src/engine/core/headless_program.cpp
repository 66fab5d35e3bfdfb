/*
 * Turns stop signals into a flag that a program's loop can poll, and splits and joins host and
 * port texts. The handler and the loop share only that flag.
 */
#include "engine/core/headless_program.h"

#include <fmt/core.h>

#include "engine/core/numbers.h"

namespace marvek {
namespace {

volatile std::sig_atomic_t stopAsked = 0;

// Does no more than set the flag, since little else is allowed inside a signal handler.
extern "C" void AskToStop(int) {
    stopAsked = 1;
}

}  // namespace

void CatchStopSignals() {
    std::signal(SIGTERM, AskToStop);
    std::signal(SIGINT, AskToStop);
    std::signal(SIGPIPE, SIG_IGN);
}

const volatile std::sig_atomic_t& StopAsked() {
    return stopAsked;
}

std::optional<HostPort> SplitHostPort(std::string_view text) {
    // The last colon splits, so "[::1]:80" gives host "::1" and port 80.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::optional<int> port = ParseInt(text.substr(colon + 1));
    if (host.empty() || !port || *port < 0 || *port > 65535) return std::nullopt;
    return HostPort{.host = std::string(host), .port = static_cast<std::uint16_t>(*port)};
}

std::string JoinHostPort(std::string_view host, int port) {
    return host.find(':') == std::string_view::npos ? fmt::format("{}:{}", host, port)
                                                    : fmt::format("[{}]:{}", host, port);
}

}  // namespace marvek
