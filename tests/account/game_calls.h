#pragma once

#include <string>
#include <string_view>

#include "http_client.h"
#include "settings.h"

namespace marvek::account {

/// The game's requests to a running service, field for field, signed as the game signs them.
class GameCalls {
public:
    GameCalls(const HttpClient& client, const ServiceSettings& settings) : client_(client), settings_(settings) {}

    std::string Sign(std::string_view key) const;
    static std::string Passhash(std::string_view password);

    /// A form post to a path under /marvek/, with the route's bare "?".
    HttpReply Call(std::string_view endpoint, const Fields& fields) const;

    HttpReply AddUser(const std::string& name, const std::string& password) const;
    HttpReply GetUser(const std::string& name, const std::string& password) const;
    HttpReply SetRespect(const std::string& name, const std::string& password, int respect) const;
    HttpReply AddImage(const std::string& name, const std::string& password, const std::string& png) const;
    HttpReply Upload(const std::string& name, const std::string& password, const std::string& car,
                     const std::string& type, const std::string& png) const;
    HttpReply Page(std::string_view endpoint, int start, int end) const;

private:
    const HttpClient& client_;
    const ServiceSettings& settings_;
};

/// A small picture with a text chunk after its header, which a stored copy must not keep.
std::string MarkedPng(int width, int height, std::string_view mark);

}  // namespace marvek::account
