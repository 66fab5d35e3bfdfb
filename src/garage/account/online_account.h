#pragma once

#include <memory>
#include <string>

#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "garage/hub/roles.h"
#include "webservice/service/account_desk.h"

namespace marvek {

class InputField;
class Label;
class Muser;
class QorServer;
class Texture;
class UiPicture;
class UserRecord;
class garage;

/// The garage's account side, on the object "garage": the road into online play, the player's web account (create,
/// log in, change, log out, delete), the online page and the leaders table. The service's replies come back here.
class OnlineAccount : public Component, public AccountFlow, public AccountDesk, public AccountHolder {
public:
    static constexpr int kLeadersPage = 20;                ///< rows of one leaders reply
    static constexpr int kPasswordLength = 10;             ///< of a proposed account
    static constexpr double kLeadersRefreshInterval = 10;  ///< s
    static constexpr int kUserImageSize = 256;             ///< px, the longest side of an account picture sent

    Ref<QorServer> server;
    std::unique_ptr<Muser> user;
    int maxId = 0;

    // On the pages; any may be missing.
    Ref<InputField> mPassword;
    Ref<InputField> inputUsernameOld, inputPasswordOld, inputPasswordNew;
    Ref<Label> lblUsernameResult, lbReconnect, lbUserPlace;
    Ref<Object> btnLogin, btnCreateAccount, lbUpdateUserIcorrect, SaveAccountParams;
    Ref<UserRecord> userRecord;
    Ref<UiPicture> userImage;  ///< the account's picture on its settings page
    Ref<Object> CornerTg;      ///< the garage's corner link to the players' community

    // The leaders
    Ref<Object> ContentLeaders;
    Ref<Object> leaderTemplate;
    bool loadedLeaders = false;
    bool RefreshingLeaders = false;  ///< from the request until its reply has been read, however it ended
    int LeadersListStartPos = 0;
    double leadersAskedAt = 0;  ///< s, game time of the last leaders request

    OnlineAccount();
    ~OnlineAccount() override;

    void OnCreate() override;

    // AccountHolder, for the stars and bonuses
    int UserId() const override;
    bool UserLoaded() const override;
    bool UserHasName() const override;
    void LoadUser(std::function<void()> finish) override;
    void SaveUserToDevice() override;

    // AccountFlow
    void EnterAccountPage(GarageMode page) override;
    void GoOnline() override;
    void LogIn() override;
    void CreateAccount() override;
    void LogOut() override;
    void SaveAccount() override;
    void DeleteAccount() override;
    void ShowUsernameHelp() override;
    void ShowClanNameHelp() override;

    // AccountDesk
    void SetUsernameResult(std::string_view reply) override;
    void TakeNewAccount(std::string_view username, std::string_view password) override;
    void AddedUserOk() override;
    void ShowMessageModal(std::string_view messageRU, std::string_view messageEN,
                          std::function<void()> doLast = {}) override;
    void ReceivedMaxId(int maxid) override;
    void UpdateUserLast(int user_updated) override;
    void DeleteUserDataLast(int user_deleted) override;
    void AddedRoomOk() override;
    void ShowCornerLink(bool shown) override;

    // The pages' controls
    void OnConnectedAccount();
    void SetUsername();
    void SetUserPassword();
    void UserAlreadyExists();
    void ShowHidePassword();
    void ShowHidePassword2();
    void CheckCanSaveUser();
    void Reconnect();
    void RefreshLeaders();
    void WriteServerTextToLeaders();
    void UpdateUserPlace();
    /// The player picks a picture, which becomes the account's once the service has it.
    void UploadUserImage();
    /// The help balloon on the object of that name; nothing when there is none.
    void ShowCustomMessage(const std::string& objMessage, const std::string& messageRU, const std::string& messageEN);
    void HideCustomMessage(const std::string& objMessage);

    /// A name that the service would take apart in its lists: it holds a field separator or the record separator.
    static bool BreaksLists(std::string_view name);

private:
    garage& Garage() const;
    void AskForAccount();
    void EnterOnline();
    void EnterSettings();
    void EnterCreate();
    void EnterLogin();
    void EnterLeaders();
    Task LoadLeaders(int start);
    bool LeadersNearEnd() const;
    Task SendUserImage(std::shared_ptr<Texture> picture);
    void ShowUserImage(const std::shared_ptr<Texture>& picture);
};

}  // namespace marvek
