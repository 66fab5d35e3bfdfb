#pragma once

#include <string>

#include "engine/net/client.h"
#include "engine/net/server.h"

namespace marvek {

/// A server and its own client in one process: remote clients come over TCP, the local one through a pair of
/// queues, and each hears the same events in the same order as over a socket.
class NetHost {
public:
    explicit NetHost(NetSettings settings = {}) : server_(settings), client_(settings) {}

    /// Starts the server and connects the local client to it; false when the server cannot listen.
    bool Start(const std::string& address, std::uint16_t port) {
        if (!server_.Start(address, port)) return false;
        client_.ConnectLocal(server_);
        return true;
    }

    void Stop() {
        client_.Stop();
        server_.Stop();
    }

    /// The server's events first, as they reach it first.
    void Poll() {
        server_.Poll();
        client_.Poll();
    }

    NetServer& Server() { return server_; }
    NetClient& Client() { return client_; }

private:
    NetServer server_;
    NetClient client_;
};

}  // namespace marvek
