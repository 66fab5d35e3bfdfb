#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "multipart.h"
#include "settings.h"
#include "store.h"
#include "verified_passhashes.h"

namespace marvek::account {

/// An HTTP request as the service needs it; the transport has bounded every part of it.
struct Request {
    std::string method;
    std::string target;  ///< path and query
    std::string contentType;
    std::string body;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
};

/// Answers the game's requests: checks the signature and every field, reads and writes the store and the pictures
/// folder. Knows nothing of sockets, so that a test or a benchmark can call it directly.
class AccountService {
public:
    /// `now` gives the seconds since the epoch; a test hands in its own clock.
    AccountService(Store& store, ServiceSettings settings, std::filesystem::path dataFolder,
                   std::function<std::int64_t()> now = {});

    Reply Answer(const Request& request);

    Store& Accounts() { return store_; }
    const std::filesystem::path& PicturesFolder() const { return pictures_; }

    struct Route;

private:
    static const std::vector<Route>& Routes();
    Reply AnswerGet(std::string_view path);
    Reply AnswerPost(const Route& route, const Request& request);
    bool Signed(const Route& route, const Form& fields) const;
    /// The account that `name` and `passhash` name, when the passhash is its own.
    std::optional<Account> Authorised(const std::string* name, const std::string* passhash);
    std::optional<Account> AuthorisedById(const std::string* id, const std::string* passhash);

    // The endpoints, one each.
    Reply UserExists(const Multipart& request);
    Reply AddUser(const Multipart& request);
    Reply AddUserAuto(const Multipart& request);
    Reply GetUser(const Multipart& request);
    Reply UpdateUser(const Multipart& request);
    Reply DeleteProfile(const Multipart& request);
    Reply MaxId(const Multipart& request);
    Reply AddImage(const Multipart& request);
    Reply UserPlace(const Multipart& request);
    Reply Display(const Multipart& request);
    Reply RoomList(const Multipart& request);
    Reply AddRoom(const Multipart& request);
    Reply DeleteRoom(const Multipart& request);
    Reply ReportRoom(const Multipart& request);
    Reply CheckPlayer(const Multipart& request);
    Reply SetRespectById(const Multipart& request);
    Reply SetRespectByName(const Multipart& request);
    /// Both forms of the respect request, once their account has been looked up.
    Reply SetRespectOf(const std::optional<Account>& account, const Multipart& request, std::string_view endpoint);
    Reply SetOss(const Multipart& request);
    Reply GetRespect(const Multipart& request);
    Reply UserInfo(const Multipart& request);
    Reply UserImage(const Multipart& request);
    Reply UpdateStatus(const Multipart& request);
    Reply UsersByRank(const Multipart& request);
    Reply UsersById(const Multipart& request);
    Reply ClanMembers(const Multipart& request);
    Reply ClanList(const Multipart& request);
    Reply ClanInfo(const Multipart& request);
    Reply UploadResource(const Multipart& request);

    Reply IdPage(const Multipart& request, std::vector<Id> (Store::*page)(std::int64_t, int));
    std::int64_t Now() const { return now_(); }
    std::int64_t StaleBefore() const;

    Store& store_;
    ServiceSettings settings_;
    std::filesystem::path pictures_;
    std::function<std::int64_t()> now_;
    VerifiedPasshashes verified_;
};

/// Where the stored pictures lie: one folder for each path word of their addresses ("images" for the cards of users
/// and clans, "plates", "vinyls", "avatars").
std::filesystem::path PicturesFolder(const std::filesystem::path& dataFolder);
inline constexpr std::string_view kCardPictures = "images";

std::filesystem::path PictureFile(const std::filesystem::path& pictures, std::string_view kind, std::string_view name);

}  // namespace marvek::account
