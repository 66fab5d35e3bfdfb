#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "webservice/service/account_desk.h"
#include "webservice/service/qor_server.h"
#include "webservice/service/replies.h"
#include "webservice/service/signing.h"

namespace marvek {
namespace {

using ServiceSigning::PassHash;
using ServiceSigning::Sign;

/// What the leaders page and the room list sign over.
constexpr std::string_view kStartHash = "starthash";

}  // namespace

Task QorServer::DisplayLeaders(int start, Action doLast) {
    const HttpCall call =
        Post("/marvek/display.php?",
             {{"hash", Sign(kStartHash)}, {"starthash", std::string(kStartHash)}, {"start", std::to_string(start)}});
    co_await call.Finished();
    if (Failed(call.Outcome(), "DisplayLeaders")) co_return;
    DisplayText = call.Outcome().body;
    if (doLast) doLast();
}

Task QorServer::DisplayRooms(Action doLast1, Action doLast2) {
    const HttpCall call =
        Post("/marvek/rooms.php?", {{"hash", Sign(kStartHash)}, {"starthash", std::string(kStartHash)}});
    co_await call.Finished();
    if (Failed(call.Outcome(), "DisplayRooms")) co_return;
    DisplayText = call.Outcome().body;
    if (doLast1) doLast1();
    if (doLast2) doLast2();
}

void QorServer::AddRoomOnline(const std::string& address, int port, const std::string& roomname, int /*players*/,
                              int max_players, int map, const std::string& pass, int version) {
    StartRoutine(AddRoomRequest({{"address", address},
                                 {"port", std::to_string(port)},
                                 {"room_name", roomname},
                                 {"max_players", std::to_string(max_players)},
                                 {"map", std::to_string(map)},
                                 {"pass", pass},
                                 {"hash", Sign(roomname)},
                                 {"version", std::to_string(version)}}));
}

Task QorServer::AddRoomRequest(std::vector<HttpField> fields) {
    const HttpCall call = Post("/marvek/addroom.php?", std::move(fields));
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    // An error status is no success whatever its body says.
    add_user = outcome.failed ? "" : outcome.body;
    if (!Failed(outcome, "AddRoomOnline")) LogInfo("AddRoomOnline: {}", outcome.body);
    AddRoomDoLast();
}

void QorServer::AddRoomDoLast() {
    if (add_user != "1") return;
    if (const auto garage = FindRole<AccountDesk>("garage")) garage->AddedRoomOk();
}

void QorServer::DelRoom(const std::string& room_name) {
    StartRoutine(DelRoomRequest(room_name));
}

Task QorServer::DelRoomRequest(std::string room_name) {
    const HttpCall call = Post("/marvek/delroom.php?", {{"room_name", room_name}, {"hash", Sign(room_name)}});
    co_await call.Finished();
}

Task QorServer::ieSetUserRespect(int id, std::string password, int respect, Action doLast) {
    const std::string passhash = PassHash(password);
    return SetRespectRequest("/marvek/setuserrespect.php?",
                             {{"hash", Sign(passhash)},
                              {"id", std::to_string(id)},
                              {"passhash", passhash},
                              {"respect", std::to_string(respect)}},
                             /*logReply=*/true, std::move(doLast));
}

Task QorServer::ieSetUserRespect(std::string username, std::string password, int respect, Action doLast) {
    return SetRespectRequest("/marvek/setuserrespect2.php?",
                             {{"hash", Sign(username)},
                              {"username", username},
                              {"passhash", PassHash(password)},
                              {"respect", std::to_string(respect)}},
                             /*logReply=*/false, std::move(doLast));
}

Task QorServer::SetRespectRequest(std::string path, std::vector<HttpField> fields, bool logReply, Action doLast) {
    respect_updated = 0;
    const HttpCall call = Post(path, std::move(fields));
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    if (logReply) LogInfo("SetUserRespect, w.text={}", outcome.body);
    if (!Failed(outcome, "SetUserRespect")) {
        const std::optional<int> reply = ReadInteger(outcome, "SetUserRespect");
        if (!reply) co_return;
        respect_updated = *reply;
    }
    if (doLast) doLast();
}

void QorServer::SetUserOss(int id, const std::string& password, int oss, Action doLast) {
    LogInfo("SetUserOss, id={}", id);
    if (id > 0) StartRoutine(ieSetUserOss(id, password, oss, std::move(doLast)));
}

Task QorServer::ieSetUserOss(int id, std::string password, int oss, Action doLast) {
    oss_updated = 0;
    const std::string passhash = PassHash(password);
    const HttpCall call = Post(
        "/marvek/setuseross.php?",
        {{"hash", Sign(passhash)}, {"id", std::to_string(id)}, {"passhash", passhash}, {"oss", std::to_string(oss)}});
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    LogInfo("ieSetUserOss, w.text={}", outcome.body);
    if (!Failed(outcome, "ieSetUserOss")) {
        const std::optional<int> reply = ReadInteger(outcome, "ieSetUserOss");
        if (!reply) co_return;
        oss_updated = *reply;
    }
    if (doLast) doLast();
}

Task QorServer::ieGetRespect(std::string username, Action doLast) {
    const HttpCall call = Post("/marvek/getrespect.php?", {{"username", username}, {"hash", Sign(username)}});
    co_await call.Finished();
    if (Failed(call.Outcome(), "ieGetRespect")) co_return;
    const std::optional<int> reply = ReadInteger(call.Outcome(), "ieGetRespect");
    if (!reply) co_return;
    received_respect = *reply;
    if (doLast) doLast();
}

Task QorServer::ieAddUserAuto(Action doLast) {
    const HttpCall call = Post("/marvek/adduserauto.php?", {{"hash", Sign("")}});
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    if (Failed(outcome, "ieAddUserAuto")) co_return;
    // The reply holds the new password, so only the name and the id are logged.
    const ServiceReplies::NewAccount account = ServiceReplies::ReadNewAccount(outcome.body);
    if (account.name) new_user = *account.name;
    if (account.password) new_pass = *account.password;
    if (!account.id) {
        LogWarning("ieAddUserAuto: the reply has no id");
        co_return;
    }
    new_user_id = *account.id;
    LogInfo("Finished addUserAuto, user {} id {}", new_user, new_user_id);
    if (doLast) doLast();
}

}  // namespace marvek
