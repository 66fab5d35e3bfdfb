#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/http/http.h"
#include "engine/scene/component.h"
#include "webservice/service/replies.h"
#include "webservice/service_settings.h"

namespace marvek {

/// The game's client of the account service, on the object "WebService", which lives through scene loads. Each
/// operation is one request; its reply lands in a field below, and its completion runs in the same step, so that a
/// completion always reads the reply of its own request. Operations that return a `Task` are run by the caller, as
/// its own routine, so that a caller that goes away takes its request with it.
class QorServer : public Component, public ServiceSettings, public RespectReceipt {
public:
    using Action = std::function<void()>;
    /// id, has_image, status, banned, respect, oss
    using AccountReceiver = std::function<void(int, int, int, int, int, int)>;

    static constexpr int kUnknownPlace = 99999;

    std::string user_exists;  ///< "" when the request failed
    std::string add_user;     ///< "1" = done; shared by the account and the room registration
    int user_updated = 0;
    int user_deleted = 0;
    int oss_updated = 0;
    /// The last get-user request found no service; it is written before the receiver runs, so that a login can
    /// tell an account that was not loaded from credentials that were refused.
    bool muser_failed = false;
    /// The last picture upload reached the service, which is all that tells it from a failed one.
    bool image_posted = false;
    std::string DisplayText;  ///< the last leaders page or room list
    int userplace = kUnknownPlace;
    int maxid = 0;  ///< -1 after a failed request
    std::string new_user;
    std::string new_pass;
    int new_user_id = 0;
    int received_respect = 0;
    int ShowUpdPromo = 0;
    std::string UpdString;
    int tester_bonus = 0;  ///< the stars that a new player begins with
    int updFromVersion = 0;
    int showTgLink = 0;
    bool SettingsOK = false;  ///< set in a scene, never here; while false the settings are fetched at creation

    void OnCreate() override;

    // Settings

    void GetActiveSettings();
    void ShowActiveVersionInfo();
    void RequestActiveSettings() override { GetActiveSettings(); }
    int TesterBonus() const override { return tester_bonus; }

    // Accounts

    void CheckUserExists(const std::string& username);
    Task UserExists(std::string username, Action doLast);
    void AddUser(const std::string& username, const std::string& password);
    void UpdateUser(const std::string& username_old, const std::string& username_new, const std::string& password,
                    const std::string& password_new);
    /// `passhash` is the plain password, which is hashed before it travels.
    void DeleteUserData(const std::string& username, const std::string& passhash);
    void GetMUser(const std::string& username, const std::string& password, AccountReceiver setid, Action finish = {});
    Task PostUserImage(std::string username, std::string password, std::string bytes, Action doLast);
    Task ieGetUserPlace(int id, Action doLast);
    void GetMaxId();

    /// From the system's random source, over letters and digits; "" for a length of 0 or less.
    static std::string CreatePassword(int length);

    // Rooms, leaders and respect

    Task DisplayLeaders(int start, Action doLast);
    Task DisplayRooms(Action doLast1 = {}, Action doLast2 = {});
    /// `players` is not sent.
    void AddRoomOnline(const std::string& address, int port, const std::string& roomname, int players, int max_players,
                       int map, const std::string& pass, int version);
    void DelRoom(const std::string& room_name);
    Task ieSetUserRespect(int id, std::string password, int respect, Action doLast = {});
    Task ieSetUserRespect(std::string username, std::string password, int respect, Action doLast = {});
    void SetUserOss(int id, const std::string& password, int oss, Action doLast = {});
    Task ieGetRespect(std::string username, Action doLast = {});
    Task ieAddUserAuto(Action doLast);

    static bool GetBool(int value) { return value != 0; }
    static int GetInt(int value) { return value; }
    static void SetRate() {}

    // The wire, for the cards, lists and pictures that ask the service themselves

    /// The configured address with `path` after it.
    static std::string Address(std::string_view path);
    static HttpCall Post(std::string_view path, std::vector<HttpField> fields);
    static HttpCall PostMultipart(std::string_view path, std::vector<HttpField> fields, HttpFile file);
    static HttpCall Download(std::string_view path);
    static HttpCall Send(HttpRequest request);

private:
    /// Logs the failure of a request, if it failed.
    static bool Failed(const HttpOutcome& outcome, std::string_view operation);
    /// A reply that should be a number and is not ends its request, with one line.
    static std::optional<int> ReadInteger(const HttpOutcome& outcome, std::string_view operation);

    Task SettingsRequest();
    void SetDefaultSettings();
    void ApplySettings(const ServiceReplies::Settings& settings);
    void ShowCornerLink();

    void UserExistsLast();
    void AddUserDoLast(const std::string& username, const std::string& password);
    void AddRoomDoLast();
    Task AddUserRequest(std::string username, std::string password);
    Task UpdateUserRequest(std::string username_old, std::string username_new, std::string password,
                           std::string password_new);
    Task DeleteUserRequest(std::string username, std::string password);
    Task GetMUserRequest(std::string username, std::string password, AccountReceiver setid, Action finish);
    Task MaxIdRequest();
    Task AddRoomRequest(std::vector<HttpField> fields);
    Task DelRoomRequest(std::string room_name);
    Task ieSetUserOss(int id, std::string password, int oss, Action doLast);
    Task SetRespectRequest(std::string path, std::vector<HttpField> fields, bool logReply, Action doLast);
};

}  // namespace marvek
