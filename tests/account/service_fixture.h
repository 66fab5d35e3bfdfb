#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/digest.h"
#include "engine/core/files.h"
#include "game_calls.h"
#include "http_client.h"
#include "service_process.h"
#include "settings.h"

namespace marvek::account {

/// A fresh service for each test, on SQLite or on a database of the test's own PostgreSQL server, and the calls that
/// the game makes of it, signed as the game signs them.
class ServiceTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts the service anew on the same data; `extra` replaces the default "--listen 127.0.0.1:0".
    void Restart(std::vector<std::string> extra = {});

    std::string Sign(std::string_view key) const;
    static std::string Passhash(std::string_view password) { return GameCalls::Passhash(password); }
    GameCalls Calls() const { return {*client_, settings_}; }

    /// A form post to a path under /marvek/, with the route's bare "?".
    HttpReply Call(std::string_view endpoint, const Fields& fields) const;
    std::string Text(std::string_view endpoint, const Fields& fields) const;
    HttpReply Get(std::string_view path) const;

    // The game's requests, field for field.
    std::string AddUser(const std::string& name, const std::string& password) const;
    std::string GetUser(const std::string& name, const std::string& password) const;
    std::string SetRespect(const std::string& name, const std::string& password, int respect) const;
    std::string AddImage(const std::string& name, const std::string& password, const std::string& png) const;
    HttpReply Upload(const std::string& name, const std::string& password, const std::string& car,
                     const std::string& type, const std::string& png) const;
    std::string Page(std::string_view endpoint, int start, int end) const;
    std::string Operator(const std::vector<std::string>& arguments) const;

    /// Every password and passhash that the test sent, for the search of the disk and the log.
    mutable std::vector<std::string> secrets_;

    std::unique_ptr<TemporaryFolder> folder_;
    std::filesystem::path data_;
    std::string database_;
    ServiceSettings settings_;
    std::unique_ptr<ServiceProcess> service_;
    std::unique_ptr<HttpClient> client_;
};

}  // namespace marvek::account
