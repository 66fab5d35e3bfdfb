#pragma once

#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// What the programs without a window (the servers, the bots) share: the signals that ask them to stop, and the
/// addresses of their command lines.
namespace marvek {

/// From now on SIGTERM and SIGINT set the flag of `StopAsked` for the program's loop to end its run in order, rather
/// than end the program at once; and a write to a socket or a pipe whose other end has closed fails, rather than
/// ending it.
void CatchStopSignals();

/// Set once SIGTERM or SIGINT has come since `CatchStopSignals`.
const volatile std::sig_atomic_t& StopAsked();

struct HostPort {
    std::string host;
    std::uint16_t port = 0;
};

/// ADDRESS:PORT, the address bare or in brackets, as an address with a colon of its own is written; empty when there
/// is no address or the port is no number from 0 to 65535.
std::optional<HostPort> SplitHostPort(std::string_view text);

/// ADDRESS:PORT, with an address that has a colon of its own in brackets.
std::string JoinHostPort(std::string_view host, int port);

}  // namespace marvek
