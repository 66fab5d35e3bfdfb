#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/store/crypto.h"
#include "webservice/local_user_r.h"
#include "webservice/service/account_desk.h"
#include "webservice/service/qor_server.h"
#include "webservice/service/replies.h"
#include "webservice/service/signing.h"

namespace marvek {
namespace {

using ServiceSigning::PassHash;
using ServiceSigning::Sign;

constexpr std::string_view kPasswordAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
/// Bytes at or above the largest multiple of the alphabet are drawn again, so that every character is as likely.
constexpr unsigned kFairBytes = 256 - 256 % kPasswordAlphabet.size();

Ref<AccountDesk> Garage() {
    return FindRole<AccountDesk>("garage");
}

}  // namespace

void QorServer::CheckUserExists(const std::string& username) {
    StartRoutine(UserExists(username, [this] { UserExistsLast(); }));
}

void QorServer::UserExistsLast() {
    if (const auto garage = Garage()) garage->SetUsernameResult(user_exists);
}

Task QorServer::UserExists(std::string username, Action doLast) {
    const HttpCall call = Post("/marvek/userexists2.php?", {{"username", username}, {"hash", Sign(username)}});
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    user_exists = Failed(outcome, "UserExists") ? "" : outcome.body;
    if (doLast) doLast();
}

void QorServer::AddUser(const std::string& username, const std::string& password) {
    StartRoutine(AddUserRequest(username, password));
}

Task QorServer::AddUserRequest(std::string username, std::string password) {
    const HttpCall call =
        Post("/marvek/adduser.php?",
             {{"username", username}, {"hash", Sign(username)}, {"passhash", PassHash(password)}, {"hasimage", "0"}});
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    // An error status is no success whatever its body says.
    add_user = outcome.failed ? "" : outcome.body;
    if (!Failed(outcome, "AddUser")) LogInfo("AddUser: {}", outcome.body);
    if (outcome.failed) {
        if (const auto garage = Garage()) {
            garage->ShowMessageModal("Сеть недоступна", "Network not reachable");
        }
        co_return;
    }
    AddUserDoLast(username, password);
}

void QorServer::AddUserDoLast(const std::string& username, const std::string& password) {
    const auto garage = Garage();
    if (add_user != "1") {
        if (garage) {
            garage->ShowMessageModal(
                "Такой пользователь уже есть в базе\nПожалуйста измените логин и попробуйте еще раз",
                "This user already exists in the database\nPlease change your login and try again");
        }
        return;
    }
    LocalUserR::Fish();
    if (!garage) return;
    garage->TakeNewAccount(username, password);
    garage->AddedUserOk();
}

std::string QorServer::CreatePassword(int length) {
    std::string password;
    while (static_cast<int>(password.size()) < length) {
        for (const unsigned char byte : Crypto::SecretBytes(length - password.size())) {
            if (byte < kFairBytes) password += kPasswordAlphabet[byte % kPasswordAlphabet.size()];
        }
    }
    return password;
}

void QorServer::UpdateUser(const std::string& username_old, const std::string& username_new,
                           const std::string& password, const std::string& password_new) {
    StartRoutine(UpdateUserRequest(username_old, username_new, password, password_new));
}

Task QorServer::UpdateUserRequest(std::string username_old, std::string username_new, std::string password,
                                  std::string password_new) {
    user_updated = 0;
    const HttpCall call = Post("/marvek/updateuser.php?", {{"hash", Sign(username_old)},
                                                           {"username_old", username_old},
                                                           {"username_new", username_new},
                                                           {"passhash_old", PassHash(password)},
                                                           {"passhash_new", PassHash(password_new)}});
    co_await call.Finished();
    if (!Failed(call.Outcome(), "UpdateUser")) {
        const std::optional<int> reply = ReadInteger(call.Outcome(), "UpdateUser");
        if (!reply) co_return;
        user_updated = *reply;
    }
    if (const auto garage = Garage()) garage->UpdateUserLast(user_updated);
}

void QorServer::DeleteUserData(const std::string& username, const std::string& passhash) {
    StartRoutine(DeleteUserRequest(username, passhash));
}

Task QorServer::DeleteUserRequest(std::string username, std::string password) {
    user_deleted = 0;
    const HttpCall call = Post("/marvek/delprofile.php?",
                               {{"hash", Sign(username)}, {"username", username}, {"passhash", PassHash(password)}});
    co_await call.Finished();
    if (!Failed(call.Outcome(), "DeleteUserData")) {
        const std::optional<int> reply = ReadInteger(call.Outcome(), "DeleteUserData");
        if (!reply) co_return;
        user_deleted = *reply;
    }
    if (const auto garage = Garage()) garage->DeleteUserDataLast(user_deleted);
}

void QorServer::GetMUser(const std::string& username, const std::string& password, AccountReceiver setid,
                         Action finish) {
    StartRoutine(GetMUserRequest(username, password, std::move(setid), std::move(finish)));
}

Task QorServer::GetMUserRequest(std::string username, std::string password, AccountReceiver setid, Action finish) {
    std::array<int, 6> account{};
    const HttpCall call = Post("/marvek/muser.php?",
                               {{"hash", Sign(username)}, {"username", username}, {"passhash", PassHash(password)}});
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    muser_failed = outcome.failed;
    if (outcome.failed) {
        LogInfo("GetMUser failed: {}; {}", outcome.error, outcome.body);
    } else {
        LogInfo("GetMUser: {}", outcome.body);
        account = ServiceReplies::ReadAccount(outcome.body);
    }
    const auto [id, has_image, status, banned, respect, oss] = account;
    if (setid) setid(id, has_image, status, banned, respect, oss);
    if (finish) finish();
}

Task QorServer::PostUserImage(std::string username, std::string password, std::string bytes, Action doLast) {
    const HttpCall call = PostMultipart(
        "/marvek/addimage.php?", {{"username", username}, {"passhash", PassHash(password)}, {"hash", Sign(username)}},
        {.field = "fileUpload", .fileName = "screenShot.png", .contentType = "image/png", .bytes = std::move(bytes)});
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    image_posted = !outcome.failed;
    if (outcome.failed) {
        LogInfo("PostUserImage failed: {}; {}", outcome.error, outcome.body);
    } else {
        LogInfo("Finished Uploading Screenshot");
    }
    if (doLast) doLast();
}

Task QorServer::ieGetUserPlace(int id, Action doLast) {
    const std::string key = std::to_string(id);
    const HttpCall call = Post("/marvek/getuserplace.php?", {{"id", key}, {"hash", Sign(key)}});
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    if (Failed(outcome, "ieGetUserPlace")) co_return;
    if (outcome.body.empty()) {
        LogInfo("ieGetUserPlace: the reply is empty");
        co_return;
    }
    LogInfo("ieGetUserPlace: {}", outcome.body);
    const std::optional<int> place = ReadInteger(outcome, "ieGetUserPlace");
    if (!place) co_return;
    userplace = *place;
    if (doLast) doLast();
}

void QorServer::GetMaxId() {
    StartRoutine(MaxIdRequest());
}

Task QorServer::MaxIdRequest() {
    const HttpCall call = Post("/marvek/maxid.php?", {{"hash", ServiceSigning::SignMaxId()}});
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    LogInfo("ieGetMaxId: {}", outcome.failed ? outcome.error : outcome.body);
    if (outcome.failed) {
        maxid = -1;
    } else {
        const std::optional<int> reply = ReadInteger(outcome, "ieGetMaxId");
        if (!reply) co_return;
        maxid = *reply;
    }
    if (const auto garage = Garage()) garage->ReceivedMaxId(maxid);
}

}  // namespace marvek
