#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soci {
class session;
}

namespace marvek::account {

using Id = std::int64_t;

struct Account {
    Id id = 0;
    std::string name;
    std::string hash;  ///< Argon2id of the "passhash", never the "passhash" itself
    bool hasImage = false;
    int status = 0;  ///< staff level; 0 for a player
    bool banned = false;
    int respect = 0;
    int oss = 0;
};

/// A row of the leaders page.
struct Leader {
    Id id = 0;
    std::string name;
    int respect = 0;
    int status = 0;
    bool hasImage = false;
};

struct Clan {
    Id id = 0;
    std::string name;
    std::string description;
    int freeEntry = 0;
    Id admin = 0;  ///< an account id
    bool hasImage = false;
};

struct Room {
    Id id = 0;
    std::string address;
    int port = 0;
    std::string name;
    int players = 0;
    int maxPlayers = 0;
    int map = 0;
    std::string password;
    int version = 0;
};

/// Every state of the service, in SQLite in the data folder or in a PostgreSQL database. Every query takes its values
/// as bound parameters. A write has reached the disk when its call returns, so that a reply never tells of a write
/// that a crash could still lose. Ids come from sequences that never give one twice, even after a removal.
class Store {
public:
    /// SQLite in `dataFolder` without a connection string; PostgreSQL with one ("postgresql://..." or "dbname=...").
    static std::unique_ptr<Store> Open(const std::filesystem::path& dataFolder, std::string_view connection);
    ~Store();

    /// After a failed statement: opens the database connection again if the server dropped it (a PostgreSQL restart,
    /// say), so that the next request finds it. False while the server cannot be reached.
    bool Reconnect();

    std::optional<Account> FindAccount(std::string_view name);
    std::optional<Account> FindAccount(Id id);
    /// Empty when the name is taken.
    std::optional<Id> AddAccount(std::string_view name, std::string_view hash);
    /// Named "M_User" and its id, or beside it when an operator took that name.
    Account AddNumberedAccount(std::string_view hash);
    /// False when the new name belongs to another account.
    bool ChangeAccount(Id id, std::string_view name, std::string_view hash);
    /// With its clan memberships and its stored pictures' records.
    void RemoveAccount(Id id);
    void SetHasImage(Id id, bool hasImage);
    void SetRespect(Id id, int respect);
    void SetOss(Id id, int oss);
    void SetStatus(Id id, int status);
    void SetBanned(Id id, bool banned);
    Id MaxAccountId();

    /// 1-based, by respect down, then by id.
    std::int64_t PlaceOf(const Account& account);
    std::vector<Leader> Leaders(std::int64_t offset, int count);
    std::vector<Id> AccountsByRank(std::int64_t offset, int count);
    std::vector<Id> AccountsById(std::int64_t offset, int count);

    Id AddClan(const Clan& clan);
    std::optional<Clan> FindClan(Id id);
    std::vector<Id> Clans(std::int64_t offset, int count);
    /// False when either is unknown.
    bool AddMember(Id clan, Id account);
    /// Of the clan with the lowest id, by account id.
    std::vector<Id> FirstClanMembers(std::int64_t offset, int count);

    /// Replaces the room on the same address and port; false when another room has the name. Rooms last reported
    /// before `staleBefore` (s since the epoch) count as gone.
    bool AddRoom(const Room& room, std::int64_t now, std::int64_t staleBefore);
    void RemoveRoom(std::string_view name);
    /// False when no live room has this name, address and port.
    bool ReportRoom(const Room& room, std::int64_t now, std::int64_t staleBefore);
    std::vector<Room> Rooms(std::int64_t staleBefore);

    /// A stored picture file belongs to the account that first stored it; false when it is another's.
    bool ClaimFile(std::string_view file, Id account);
    std::vector<std::string> FilesOf(Id account);

private:
    explicit Store(std::unique_ptr<soci::session> session, bool postgres);
    void CreateTables(bool postgres);
    std::vector<Id> Ids(std::string_view query, std::int64_t offset, int count);
    bool NameTaken(std::string_view name, Id other);

    std::unique_ptr<soci::session> sql_;
    bool postgres_ = false;
};

}  // namespace marvek::account
