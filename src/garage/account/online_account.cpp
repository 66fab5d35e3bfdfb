/*
 * Runs the player's online account for the garage: creating it, logging in, renaming, logging out
 * and deleting, together with its picture and the list of leaders. A garage mode enters through
 * EnterAccountPage, which may send a request; methods such as ReceivedMaxId, OnConnectedAccount
 * and UpdateUserLast take the result and switch the mode onwards. The credentials live in the
 * garage's saved pair, in the user object and in the protected store, and the steps must keep
 * these in agreement. The server and most widgets are tested before use, whereas most steps take
 * the user from OnCreate for granted.
 */
#include "garage/account/online_account.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets/input_field.h"
#include "garage/hub/garage.h"
#include "garage/hub/links.h"
#include "shell/messages/help_message.h"
#include "shell/pictures/gallery_picker.h"
#include "shell/scenes/fader_ui.h"
#include "shell/utilities/chat_rules.h"
#include "shell/utilities/u5.h"
#include "webservice/account/muser.h"
#include "webservice/cards/user_record.h"
#include "webservice/service/qor_server.h"
#include "webservice/service/replies.h"

namespace marvek {
namespace {

constexpr std::string_view kUsernameKey = "username";
constexpr std::string_view kPasswordKey = "password";
constexpr std::string_view kProposedName = "M_User";
constexpr std::string_view kRecordSeparator = "&&&";

std::string TextOf(const Ref<InputField>& field) {
    // A field that is not set reads like one that the player left blank.
    return field ? field->Text() : std::string();
}

void SetTextOf(const Ref<InputField>& field, const std::string& text) {
    if (field) field->SetTextSilently(text);
}

void Show(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void StoreCredentials(std::string_view username, std::string_view password) {
    ProtectedStore().SetString(kUsernameKey, username);
    ProtectedStore().SetString(kPasswordKey, password);
}

/// Without the characters that separate the service's fields, which a paste brings in as a key press does not.
std::string WithoutSeparators(std::string_view text) {
    std::string kept;
    for (const char32_t character : DecodeUtf8(text)) {
        // Judged by whole decoded characters, so a letter of several bytes is kept or dropped as
        // one.
        if (garage::UNValidate(character) != 0) kept += EncodeUtf8(character);
    }
    return kept;
}

}  // namespace

OnlineAccount::OnlineAccount() = default;
// Defined here, where Muser is a complete type, as destroying the user requires.
OnlineAccount::~OnlineAccount() = default;

int OnlineAccount::UserId() const {
    return user ? user->id : 0;
}

bool OnlineAccount::UserLoaded() const {
    return user && user->loadStatus == MuserStatus::muLoaded;
}

bool OnlineAccount::UserHasName() const {
    return user && !user->username.empty();
}

void OnlineAccount::LoadUser(std::function<void()> finish) {
    // Without a user, finish is not called.
    if (user) user->GetInfo(std::move(finish));
}

void OnlineAccount::SaveUserToDevice() {
    if (user) user->SaveLoginDataToDevice();
}

void OnlineAccount::OnCreate() {
    // May find nothing, which is why later steps test the server.
    server = Find<QorServer>("WebService");
    user = std::make_unique<Muser>(server);
    user->LoadLoginDataFromDevice();
}

garage& OnlineAccount::Garage() const {
    // The garage component has to sit on the same object as this one.
    return *Owner().Get<garage>();
}

bool OnlineAccount::BreaksLists(std::string_view name) {
    // Only the full record separator counts: "A&B" passes, while "A|B" and "A,B" do not.
    return Contains(name, kRecordSeparator) || Contains(name, "|") || Contains(name, ",");
}

// The road into online play

void OnlineAccount::GoOnline() {
    garage& g = Garage();
    g.HideUpgradesAndPrepareCamToAnotherMode();
    if (!Device::Get().InternetReachable()) {
        return g.ShowMessageModal("Интернет недоступен", "Internet is not accessible");
    }
    if (lbReconnect) lbReconnect->SetText("");
    // An installed version 10 is turned away when the stored number is 12; version 12 goes on.
    if (U5C::Version() < ProtectedStore().GetInt("ActiveVersion")) {
        return g.ShowMessageModal("Пожалуйста обновите приложение чтобы играть онлайн.",
                                  "Please update game to play online");
    }
    AskForAccount();
}

void OnlineAccount::AskForAccount() {
    // The saved name decides the road. Without one, the greatest id is requested for a new
    // account, and ReceivedMaxId goes on from there; with one, the login page sends the request.
    if (Garage().saved_username.empty()) {
        if (server) server->GetMaxId();
    } else {
        Garage().FadeMode(GarageMode::login);
    }
}

void OnlineAccount::LogIn() {
    garage& g = Garage();
    // Saved before AskForAccount, which looks at the saved name. A blank name field therefore
    // leads to creating an account.
    g.saved_username = TextOf(g.mUsername);
    g.saved_password = TextOf(mPassword);
    AskForAccount();
}

void OnlineAccount::EnterAccountPage(GarageMode page) {
    switch (page) {
        case GarageMode::Online:
            return EnterOnline();
        case GarageMode::OnlineAccountSettings:
            return EnterSettings();
        case GarageMode::OnlineAccountCreate:
            return EnterCreate();
        case GarageMode::login:
            return EnterLogin();
        case GarageMode::OnlineLeaders:
            return EnterLeaders();
        default:
            return;
    }
}

// Creating an account

void OnlineAccount::EnterCreate() {
    // Relies on maxId having arrived: 42 proposes "M_User42". The proposal goes to both the user
    // and the fields, so CreateAccount, which reads the fields, sends the same pair.
    user->username = fmt::format("{}{}", kProposedName, maxId);
    user->password = QorServer::CreatePassword(kPasswordLength);
    SetTextOf(Garage().mUsername, user->username);
    SetTextOf(mPassword, user->password);
    if (server) server->CheckUserExists(user->username);
}

void OnlineAccount::ReceivedMaxId(int maxid) {
    // Stored before the fade, because EnterCreate builds the proposed name from it.
    maxId = maxid;
    Garage().FadeMode(GarageMode::OnlineAccountCreate);
}

void OnlineAccount::SetUsernameResult(std::string_view reply) {
    if (lblUsernameResult) lblUsernameResult->SetText(U5C::SetUsernameResultFrom01(reply));
    // The buttons exclude each other: "1" offers the login, and any other reply offers creation.
    Show(btnLogin, reply == "1");
    Show(btnCreateAccount, reply != "1");
}

void OnlineAccount::SetUsername() {
    const Ref<InputField>& field = Garage().mUsername;
    const std::string kept = WithoutSeparators(TextOf(field));
    // Written back only when something was removed, and silently, so the correction invokes no
    // onChange.
    if (kept != TextOf(field)) SetTextOf(field, kept);
    user->username = kept;
    if (server) server->CheckUserExists(user->username);
}

void OnlineAccount::SetUserPassword() {
    user->password = TextOf(mPassword);
}

void OnlineAccount::UserAlreadyExists() {
    Garage().FadeMode(GarageMode::OnlineAccountCreate);
}

void OnlineAccount::CreateAccount() {
    const std::string name = TextOf(Garage().mUsername);
    // Checked again on the text of the field, which is what gets sent, not on user->username.
    if (BreaksLists(name)) {
        return ShowMessageModal("Имя не может содержать \"&&&\", \"|\" или \",\"",
                                "A name may not hold \"&&&\", \"|\" or \",\"");
    }
    if (server) server->AddUser(name, TextOf(mPassword));
}

void OnlineAccount::TakeNewAccount(std::string_view username, std::string_view password) {
    user->username = username;
    user->password = password;
    // EnterLogin overwrites the user's credentials with the saved pair, so the new ones have to be
    // put there too.
    Garage().saved_username = username;
    Garage().saved_password = password;
}

void OnlineAccount::AddedUserOk() {
    // An answer that comes after the player has left the creation page does not pull them to the
    // login.
    if (Garage().mode == GarageMode::OnlineAccountCreate) Garage().FadeMode(GarageMode::login);
}

// Logging in

void OnlineAccount::EnterLogin() {
    garage& g = Garage();
    LogInfo("login:{}", TextOf(g.mUsername));
    user->username = g.saved_username;
    user->password = g.saved_password;
    // Can be reached without a saved name; the road then turns to creating an account, as in
    // AskForAccount.
    if (user->username.empty()) {
        if (server) server->GetMaxId();
        return;
    }
    // The result is judged in OnConnectedAccount, so nothing is stored before the service has
    // answered.
    user->GetInfo([this] { OnConnectedAccount(); });
}

void OnlineAccount::OnConnectedAccount() {
    garage& g = Garage();
    // There are three ways out: logged in, which stores the credentials and opens the online page;
    // a failed request, which keeps them; and a refusal, which clears them.
    if (user->LoggedIn()) {
        g.saved_username = user->username;
        StoreCredentials(g.saved_username, g.saved_password);
        user->SaveLoginDataToDevice();
        return g.FadeMode(GarageMode::Online);
    }
    // Makes UserId() give 0 and UserLoaded() false again after an attempt that did not log in.
    user->id = 0;
    user->loadStatus = MuserStatus::muDefault;
    if (server && server->muser_failed) {
        // Nothing says the credentials are wrong: they stay for the next try.
        return g.ShowMessageModal("Аккаунт не загружен, проверьте пароль или сеть",
                                  "Account not loaded, check pass or network");
    }
    // If the saved name stayed, AskForAccount would go straight back to the login with the same
    // refused password.
    g.saved_username.clear();
    g.saved_password.clear();
    user->username.clear();
    user->password.clear();
    g.ShowMessageModal("Пользователь существует, но пароль неверный", "The user exists but the password is incorrect",
                       [server = server] {
                           if (server) server->GetMaxId();
                       });
}

void OnlineAccount::Reconnect() {
    if (lbReconnect) lbReconnect->SetText(U5::LangStr("Recconnecting..", "Перелогин.."));
}

// The online page and the account's settings

void OnlineAccount::EnterOnline() {
    garage& g = Garage();
    g.CheckCarOffer();
    U5::SetOnline(true);
    g.SaveCurrentCarParamsToString();
    // The record is optional; the rest of the page does not depend on it.
    if (userRecord) user->ShowToUserRecord(*userRecord);
    g.ShowRespectAtGarage();
}

void OnlineAccount::EnterSettings() {
    const garage& g = Garage();
    // Old and new fields start out equal, so a player who edits only the password sends the name
    // unchanged.
    SetTextOf(inputPasswordNew, g.saved_password);
    SetTextOf(inputPasswordOld, g.saved_password);
    SetTextOf(g.inputUsernameNew, g.saved_username);
    SetTextOf(inputUsernameOld, g.saved_username);
    if (userImage && userRecord && userRecord->imgUser) userImage->texture = userRecord->imgUser->texture;
    // The fields were filled silently, so no onChange has updated the save button.
    CheckCanSaveUser();
}

// The account's picture

void OnlineAccount::UploadUserImage() {
    const auto picker = FindFirst<GalleryPicker>(Search::All);
    if (!picker) return LogWarning("there is no gallery to pick a picture from");
    picker->Open(U5::LangStr("Choose your picture", "Выберите свою картинку"),
                 Completion([this](std::optional<std::filesystem::path> file) {
                     // An empty result means that no file was picked, and the present picture
                     // stays.
                     if (!file) return;
                     std::shared_ptr<Texture> picture = LoadPickedPicture(*file, kUserImageSize);
                     if (!picture) return LogInfo("Couldn't load texture from {}", file->string());
                     StartRoutine(SendUserImage(std::move(picture)));
                 }));
}

// The picture is taken by value, so the coroutine keeps the texture alive until the upload has
// ended.
Task OnlineAccount::SendUserImage(std::shared_ptr<Texture> picture) {
    if (!server) co_return;
    const garage& g = Garage();
    co_await server->PostUserImage(g.saved_username, g.saved_password, picture->Pixels().EncodePng(), {});
    // A failed upload leaves the picture that the service still has.
    if (server && server->image_posted) ShowUserImage(picture);
}

void OnlineAccount::ShowUserImage(const std::shared_ptr<Texture>& picture) {
    // Called after a successful upload. It updates the user, the settings image and the record, so
    // all of them show the new picture without another download.
    user->has_image = 1;
    if (userImage) userImage->texture = picture;
    if (!userRecord) return;
    userRecord->user_image_id = user->id;
    userRecord->tex = picture;
    if (userRecord->imgUser) userRecord->imgUser->texture = picture;
}

void OnlineAccount::CheckCanSaveUser() {
    // Looks at the raw field, so a name made up of separators passes here and is stopped in
    // SaveAccount.
    Show(SaveAccountParams, !TextOf(Garage().inputUsernameNew).empty());
}

void OnlineAccount::ShowHidePassword() {
    LogInfo("ShowHidePassword");
    if (inputPasswordOld) inputPasswordOld->hidden = !inputPasswordOld->hidden;
}

void OnlineAccount::ShowHidePassword2() {
    LogInfo("ShowHidePassword");
    if (mPassword) mPassword->hidden = !mPassword->hidden;
}

void OnlineAccount::SaveAccount() {
    garage& g = Garage();
    const std::string oldName = U5::MakeRoomnameValid(TextOf(inputUsernameOld));
    const std::string newName = WithoutSeparators(TextOf(g.inputUsernameNew));
    if (userRecord) userRecord->LoadRecordOffline(oldName);
    // The page changes before the service answers; UpdateUserLast moves on to the login if the
    // change was accepted.
    g.SwitchMode(GarageMode::Online);
    // Cleaning can leave nothing of the name. Passing 0 shows the error mark without sending a
    // request.
    if (BreaksLists(newName) || newName.empty()) return UpdateUserLast(0);
    // The saved and stored name change only once the service has taken the new one.
    if (server) server->UpdateUser(oldName, newName, TextOf(inputPasswordOld), TextOf(inputPasswordNew));
}

void OnlineAccount::UpdateUserLast(int user_updated) {
    Show(lbUpdateUserIcorrect, user_updated == 0);
    if (user_updated == 0) return;
    garage& g = Garage();
    // Cleaned in the same way as in SaveAccount, so that the saved name matches the one that was
    // sent.
    g.saved_username = WithoutSeparators(TextOf(g.inputUsernameNew));
    g.saved_password = TextOf(inputPasswordNew);
    StoreCredentials(g.saved_username, g.saved_password);
    // Entering the login loads the account again with the credentials just saved.
    g.SwitchMode(GarageMode::login);
}

// Leaving

void OnlineAccount::LogOut() {
    garage& g = Garage();
    // The saved pair and the store are emptied together. The empty saved name makes the next
    // GoOnline lead to a new account.
    g.saved_password.clear();
    g.saved_username.clear();
    StoreCredentials("", "");
    ProtectedStore().SetInt("offline_stars", 0);
    user->Unlogin();
    g.FadeMode(GarageMode::Menu);
}

void OnlineAccount::ShowUsernameHelp() {
    OpenLink(UsernameHelpLink(Garage().lang));
}

void OnlineAccount::ShowClanNameHelp() {
    OpenLink(ClanNameHelpLink(Garage().lang));
}

void OnlineAccount::ShowCustomMessage(const std::string& objMessage, const std::string& messageRU,
                                      const std::string& messageEN) {
    const Ref<Object> anchor = Find(objMessage);
    const auto balloon = anchor ? anchor->Get<HelpMessage>() : nullptr;
    // The balloon takes the English text first, the reverse of this method's order. A missing
    // object or balloon is passed over silently.
    if (balloon) balloon->ShowLangMessage(messageEN, messageRU);
}

void OnlineAccount::HideCustomMessage(const std::string& objMessage) {
    const Ref<Object> anchor = Find(objMessage);
    if (const auto balloon = anchor ? anchor->Get<HelpMessage>() : nullptr) balloon->Deactivate();
}

void OnlineAccount::DeleteAccount() {
    if (server) server->DeleteUserData(Garage().saved_username, Garage().saved_password);
}

void OnlineAccount::DeleteUserDataLast(int user_deleted) {
    // On failure the credentials stay everywhere, so that the player can repeat the deletion; they
    // are cleared only after a success.
    if (user_deleted == 0) {
        return ShowMessageModal("Возникла ошибка при удалении записи пользователя, попробуйте повторить еще раз",
                                "There is an error while delete profile data. Please try again later.");
    }
    StoreCredentials("", "");
    Garage().saved_username.clear();
    Garage().saved_password.clear();
    FadeToScene("garage");
}

void OnlineAccount::ShowMessageModal(std::string_view messageRU, std::string_view messageEN,
                                     std::function<void()> doLast) {
    Garage().ShowMessageModal(messageRU, messageEN, std::move(doLast));
}

void OnlineAccount::AddedRoomOk() {
    LogInfo("AddedRoomOk");
}

void OnlineAccount::ShowCornerLink(bool shown) {
    // A link without an address would be a button that does nothing.
    Show(CornerTg, shown && !LinkAddress(kCommunityLink).empty());
}

// The leaders

void OnlineAccount::EnterLeaders() {
    // Set by RefreshLeaders once a request starts. Without a server it stays false, so the next
    // visit to the page tries again.
    if (loadedLeaders) return;
    if (server && userRecord) {
        StartRoutine(server->ieGetUserPlace(userRecord->userid, [this] { UpdateUserPlace(); }));
    }
    RefreshLeaders();
}

void OnlineAccount::UpdateUserPlace() {
    if (!lbUserPlace || !server) return;
    const std::string place = std::to_string(server->userplace);
    lbUserPlace->SetText(Garage().lang == "EN" ? "(You place: " + place + ")" : "(Ваше место: " + place + ")");
}

bool OnlineAccount::LeadersNearEnd() const {
    // An empty list is not near its end; otherwise the first request would skip a page.
    if (!ContentLeaders || ContentLeaders->ChildCount() == 0) return false;
    const auto last = ContentLeaders->Child(ContentLeaders->ChildCount() - 1).Get<UiRect>();
    const Ref<Object> viewport = ContentLeaders->Parent();
    const auto view = viewport ? viewport->Get<UiRect>() : nullptr;
    if (!last || !view) return false;
    // The last row has come into the view: the next page is wanted, whatever the height of the view.
    const Rect row = last->ScreenRect();
    const Rect shown = view->ScreenRect();
    // Tests for overlap: in a view from 0 to 500, a row from 480 to 540 counts, while one from
    // -200 to -140 does not.
    return row.position.y < shown.position.y + shown.size.y && row.position.y + row.size.y > shown.position.y;
}

void OnlineAccount::RefreshLeaders() {
    // One request at a time; LoadLeaders clears the flag when it ends.
    if (RefreshingLeaders || !server) return;
    const bool nearEnd = LeadersNearEnd();
    // Scrolling calls this at every step: away from the end it asks for the shown page again only now and then.
    if (loadedLeaders && !nearEnd && Time::Now() - leadersAskedAt < kLeadersRefreshInterval) return;
    // Set before the routine starts, since the routine clears RefreshingLeaders; set afterwards,
    // the flag could stay on and block every later refresh.
    RefreshingLeaders = loadedLeaders = true;
    if (nearEnd) LeadersListStartPos += kLeadersPage;
    leadersAskedAt = Time::Now();
    StartRoutine(LoadLeaders(LeadersListStartPos));
}

Task OnlineAccount::LoadLeaders(int start) {
    bool arrived = false;
    // The captured flag lives in the coroutine's frame, which outlasts this wait. It stays false
    // if the request ends without calling back, and the list is then left alone.
    co_await server->DisplayLeaders(start, [&arrived] { arrived = true; });
    if (arrived) WriteServerTextToLeaders();
    RefreshingLeaders = false;  // however the request ended, the next scroll may ask again
}

void OnlineAccount::WriteServerTextToLeaders() {
    RefreshingLeaders = false;
    if (!ContentLeaders || !leaderTemplate || !server) return;
    std::vector<Ref<UserRecordSimple>> rows;
    for (const std::vector<std::string>& record : ServiceReplies::Records(server->DisplayText)) {
        // Each number is read only if the one before it was, so a valid image proves that there
        // are five fields and that all three numbers read. A record of four fields gives no place
        // and ends the page.
        const auto place = record.size() >= 5 ? ServiceReplies::Integer(record[0]) : std::nullopt;
        const auto admin = place ? ServiceReplies::Integer(record[3]) : std::nullopt;
        const auto image = admin ? ServiceReplies::Integer(record[4]) : std::nullopt;
        if (!image) {
            LogInfo("leaders: a record does not read; the rest of the page is left out");
            break;
        }
        const std::string name = record[0] + ".Player";
        // Rows are named by place, such as "12.Player", so a page that is asked for again adds no
        // duplicates. A row that is already there keeps its contents.
        if (ContentLeaders->FindChild(name)) continue;
        const Ref<Object> row = Instantiate(*leaderTemplate, ContentLeaders);
        row->SetName(name);
        row->SetActive(true);
        if (const auto simple = row->Get<UserRecordSimple>())
            simple->FastLoad(record[0], record[1], record[2], *image, *admin);
    }
    // Covers the rows of earlier pages as well as the new ones. They are collected before sorting,
    // because reordering children during a walk by index could skip some.
    for (int child = 0; child < ContentLeaders->ChildCount(); ++child) {
        if (const auto row = ContentLeaders->Child(child).Get<UserRecordSimple>()) rows.push_back(row);
    }
    for (const Ref<UserRecordSimple>& row : rows) row->SortSibling();
}

COMPONENT(OnlineAccount) {
    FIELDS(mPassword, inputUsernameOld, inputPasswordOld, inputPasswordNew, lblUsernameResult, lbReconnect, lbUserPlace,
           btnLogin, btnCreateAccount, lbUpdateUserIcorrect, SaveAccountParams, userRecord, ContentLeaders,
           leaderTemplate, userImage, CornerTg);
    METHODS(SetUsername, SetUserPassword, UserAlreadyExists, ShowHidePassword, ShowHidePassword2, CheckCanSaveUser,
            Reconnect, RefreshLeaders, UploadUserImage, ShowUsernameHelp, ShowClanNameHelp, ShowCustomMessage,
            HideCustomMessage);
}

}  // namespace marvek
