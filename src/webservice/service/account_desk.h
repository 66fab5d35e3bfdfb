#pragma once

#include <functional>
#include <string_view>

namespace marvek {

/// What the account requests tell the garage, on the object "garage", when they are done.
class AccountDesk {
public:
    /// The service's reply to "is this name taken": "1" when it is, "" when the request failed.
    virtual void SetUsernameResult(std::string_view reply) = 0;

    /// The service made the account: the garage's account record and its saved credentials take it, then it goes on
    /// to its login page (`AddedUserOk`).
    virtual void TakeNewAccount(std::string_view username, std::string_view password) = 0;
    virtual void AddedUserOk() = 0;

    virtual void ShowMessageModal(std::string_view messageRU, std::string_view messageEN,
                                  std::function<void()> doLast = {}) = 0;

    /// -1 when the request failed.
    virtual void ReceivedMaxId(int maxid) = 0;

    /// 0 when refused or failed.
    virtual void UpdateUserLast(int user_updated) = 0;

    /// Non-zero when the account is gone.
    virtual void DeleteUserDataLast(int user_deleted) = 0;

    virtual void AddedRoomOk() = 0;

    /// The corner link of the garage, which the service's settings switch on and off.
    virtual void ShowCornerLink(bool shown) = 0;

protected:
    ~AccountDesk() = default;
};

}  // namespace marvek
