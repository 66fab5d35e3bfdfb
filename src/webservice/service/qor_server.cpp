#include "webservice/service/qor_server.h"

#include "engine/assets/configuration.h"
#include "engine/core/log.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "shell/messages/help_message_control.h"
#include "shell/startup/kept_objects.h"
#include "shell/utilities/u5.h"
#include "webservice/service/account_desk.h"
#include "webservice/service/replies.h"

namespace marvek {
namespace {

constexpr std::string_view kAddressSetting = "service.address";
constexpr std::string_view kActiveVersionKey = "ActiveVersion";
constexpr std::string_view kAdRateKey = "ARate";
constexpr int kDefaultAdRate = 50;
constexpr std::size_t kShortestSettings = 2;  // characters; what is shorter reads as no service

struct VersionMessage {
    std::string_view english, russian;
};

constexpr VersionMessage kNoNetwork{"The network is unavailable.", "Сеть недоступна."};
constexpr VersionMessage kOutOfDate{"Version is out of date. Please update.", "Версия устарела. Пожалуйста, обновите."};
constexpr VersionMessage kUpToDate{"No update required.", "Обновление не требуется."};

}  // namespace

void QorServer::OnCreate() {
    if (!KeepFirstAcrossScenes(*this)) return;
    if (!SettingsOK) GetActiveSettings();
}

// Settings

void QorServer::GetActiveSettings() {
    StartRoutine(SettingsRequest());
}

Task QorServer::SettingsRequest() {
    const HttpCall call = Download("/marvek/settings");
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    if (outcome.failed) LogInfo("the service's settings did not arrive: {}", outcome.error);
    if (outcome.failed || outcome.body.size() < kShortestSettings) {
        SetDefaultSettings();
    } else {
        const ServiceReplies::Settings settings = ServiceReplies::ReadSettings(outcome.body);
        ApplySettings(settings);
        if (!settings.showTgLink) {
            LogWarning("the service's settings end early and are read only in part");
            co_return;
        }
    }
    ShowActiveVersionInfo();
    ShowCornerLink();
}

void QorServer::SetDefaultSettings() {
    ProtectedStore().SetInt(kActiveVersionKey, 0);
    ProtectedStore().SetInt(kAdRateKey, kDefaultAdRate);
}

void QorServer::ApplySettings(const ServiceReplies::Settings& settings) {
    // In the reply's order, each only when all before it have read.
    if (settings.activeVersion) ProtectedStore().SetInt(kActiveVersionKey, *settings.activeVersion);
    if (settings.aRate) ProtectedStore().SetInt(kAdRateKey, *settings.aRate);
    if (settings.showUpdPromo) ShowUpdPromo = *settings.showUpdPromo;
    if (settings.updString) UpdString = *settings.updString;
    if (settings.testerBonus) tester_bonus = *settings.testerBonus;
    if (settings.updFromVersion) {
        updFromVersion = *settings.updFromVersion;
        if (updFromVersion != U5C::Version()) ShowUpdPromo = 0;
    }
    if (settings.showTgLink) showTgLink = *settings.showTgLink;
}

void QorServer::ShowActiveVersionInfo() {
    const Ref<Object> anchor = marvek::Find("hms_version");
    if (!anchor) return;
    const int activeVersion = ProtectedStore().GetInt(kActiveVersionKey, 0);
    const VersionMessage& message = activeVersion == 0               ? kNoNetwork
                                    : U5C::Version() < activeVersion ? kOutOfDate
                                                                     : kUpToDate;
    if (const auto balloon = marvek::Find<HelpMessageControl>("HelpMessageControl")) {
        balloon->ShowMessage(message.english, message.russian, anchor, /*addtime=*/false);
    }
}

void QorServer::ShowCornerLink() {
    if (const auto garage = FindRole<AccountDesk>("garage")) garage->ShowCornerLink(showTgLink == 1);
}

// The wire

bool QorServer::Failed(const HttpOutcome& outcome, std::string_view operation) {
    if (outcome.failed) LogInfo("{}: {}", operation, outcome.error);
    return outcome.failed;
}

std::optional<int> QorServer::ReadInteger(const HttpOutcome& outcome, std::string_view operation) {
    const std::optional<int> number = ServiceReplies::Integer(outcome.body);
    if (!number) LogWarning("{}: the reply is not a number", operation);
    return number;
}

std::string QorServer::Address(std::string_view path) {
    std::string address = Configuration::Get().Text(kAddressSetting);
    while (address.ends_with('/')) address.pop_back();
    return address.append(path);
}

HttpCall QorServer::Post(std::string_view path, std::vector<HttpField> fields) {
    return Send(HttpRequest::Form(Address(path), std::move(fields)));
}

HttpCall QorServer::PostMultipart(std::string_view path, std::vector<HttpField> fields, HttpFile file) {
    return Send(HttpRequest::Multipart(Address(path), std::move(fields), std::move(file)));
}

HttpCall QorServer::Download(std::string_view path) {
    return Send(HttpRequest::Get(Address(path)));
}

HttpCall QorServer::Send(HttpRequest request) {
    // A game without a service fails each request as one that finds no network would.
    if (Configuration::Get().Text(kAddressSetting).empty())
        return Http::Get().Refuse("no account service is configured");
    return Http::Get().Send(std::move(request));
}

// `new_pass` is a password and is never shown.
COMPONENT(QorServer) {
    FIELDS(user_exists, add_user, user_updated, user_deleted, respect_updated, oss_updated, muser_failed, image_posted,
           DisplayText, userplace, maxid, new_user, new_user_id, received_respect, ShowUpdPromo, UpdString,
           tester_bonus, updFromVersion, showTgLink, SettingsOK);
    METHODS(GetActiveSettings, ShowActiveVersionInfo, CheckUserExists, GetMaxId, DelRoom);
}

}  // namespace marvek
