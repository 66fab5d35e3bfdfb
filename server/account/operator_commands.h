#pragma once

#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

#include "store.h"

namespace marvek::account {

/// What only an operator does, from the command line: clans, their members, staff levels and bans. Nothing in the
/// game makes them.
class OperatorCommands {
public:
    explicit OperatorCommands(CLI::App& commandLine);

    bool Chosen() const;
    /// Prints what it made or changed; 1 when it refused.
    int Run(Store& store, const std::filesystem::path& dataFolder) const;

private:
    int AddClan(Store& store, const std::filesystem::path& dataFolder) const;
    int AddMember(Store& store) const;
    int SetStaff(Store& store) const;
    int Ban(Store& store) const;

    CLI::App* addClan_;
    CLI::App* addMember_;
    CLI::App* setStaff_;
    CLI::App* ban_;

    std::string clanName_;
    std::string description_;
    int freeEntry_ = 1;
    std::string admin_;
    std::string picture_;
    Id clan_ = 0;
    std::string user_;
    int status_ = 1;
    bool lift_ = false;
};

}  // namespace marvek::account
