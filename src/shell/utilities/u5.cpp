/*
 * Answers small questions for the whole game from the two stores, the configuration and the
 * objects of the scene. It keeps nothing in memory: flags and counts live in the stores, and scene
 * objects are looked up afresh on each call. The stored language picks the text that LangStr
 * gives. The account limit rests on two protected keys, a time and a count, which CanCreateAccount
 * reads and updates together.
 */
#include "shell/utilities/u5.h"

#include "common/services.h"
#include "engine/assets/configuration.h"
#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/core/text.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/store/crypto.h"
#include "engine/store/store.h"

namespace marvek {
namespace {

constexpr std::string_view kAccountWindowKey = "LastAccountCreatedTime";
constexpr std::string_view kAccountAttemptsKey = "AccountsCreatedToday";

}  // namespace

bool U5::english() {
    return PlainStore().GetString(kLanguageKey, "EN") == "EN";
}

std::string U5::LangStr(std::string_view english, std::string_view russian) {
    return std::string(U5::english() ? english : russian);
}

void U5::LangStr(std::string_view english, std::string_view russian, std::string& chosen) {
    chosen = LangStr(english, russian);
}

bool U5::GetOption(std::string_view option, int defaultValue) {
    return GetBool(ProtectedStore().GetInt(option, defaultValue));
}

// Any one of the three mode flags overrides "isOnline", so this can stay false after
// SetOnline(true), which writes that one flag alone.
bool U5::IsOnline() {
    const Store& store = ProtectedStore();
    return store.GetBool("isOnline") && !store.GetBool("FactoryMode") && !store.GetBool("DriftMode") &&
           !store.GetBool("isChamp");
}

void U5::SetOnline(bool isOnline) {
    ProtectedStore().SetBool("isOnline", isOnline);
}

bool U5::IsServerOnly() {
    const auto host = FindRole<NetworkHost>("MarvekNetworkManager");
    return host && host->IsServerOnly();
}

void U5::TurnGravity(bool isOn) {
    LogInfo("*** U5. Turn Gravity ({})", FormatBool(isOn));
    Physics::Get().SetGravity(isOn ? Vec3(0, -9.8f, 0) : Vec3());
}

int U5::GetValue(std::string_view text, std::string_view separator) {
    LogInfo("{}", text);
    // A missing separator and one at the very start both give 0 here. In "getstars:25" the colon
    // is at 8 and the tail starts at 9; just one character is skipped, so the separator must be
    // one character long.
    const int position = IndexOf(text, separator).value_or(0);
    if (position == 0) return 0;
    const std::string tail = Substring(text, position + 1);
    LogInfo("{}", tail);
    return ParseInt(tail).value_or(0);
}

std::string U5::FloatToDayTime(float daytime) {
    if (!std::isfinite(daytime)) return "0:00";
    float hour = std::floor(daytime);
    int minutes = RoundToInt((daytime - hour) * 60);
    // Rounding can fill the hour: 9.995 gives 59.7 minutes, which round to 60, and the result is
    // "10:00" instead of "9:60". 23.995 reaches hour 24 in this way and is shown as "0:00".
    if (minutes == 60) {
        minutes = 0;
        ++hour;
    }
    return fmt::format("{}:{:02}", hour == 24 ? 0 : TruncateToInt(hour), minutes);
}

std::string U5::GetVerion() {
    return FormatFloat(static_cast<float>(U5C::Version()) / 100);
}

int U5::AdViewForStars(int stars) {
    static constexpr std::pair<int, int> kViewsByStars[] = {{20, 1}, {50, 2}, {100, 3}};
    for (const auto& [award, views] : kViewsByStars) {
        if (award == stars) return views;
    }
    return 0;
}

void U5::Log(std::string_view line) {
    if (const auto log = FindRole<MemoryLog>("QorDebug")) log->AddLine(line);
}

std::string U5::GetLog() {
    const auto log = FindRole<MemoryLog>("QorDebug");
    return log ? log->GetLines() : "";
}

Ref<Object> U5::SetCamera(Ref<Object> /*camera*/) {
    return Find("Cam");
}

int U5C::Version() {
    // Rounded because a float product such as 4.52 * 100 may fall just short of 452, and
    // truncation would then lose a hundredth.
    return RoundToInt(ParseFloat(Configuration::Get().Text("version")).value_or(0) * 100);
}

std::string U5C::SetUsernameResultFrom01(std::string_view reply) {
    if (Trim(reply).empty()) return U5::LangStr("Network not reachable", "Сеть недоступна");
    if (Trim(reply) == "1") return U5::LangStr("Username already exists", "Пользователь уже существует");
    return {};
}

std::string U5C::ToBinary(int n) {
    return fmt::format("{:b}", n);
}

void U5C::UpdateReflections(Object& car) {
    if (const auto effects = FindRole<ReflectionSource>("MarvekEffects")) effects->RefreshReflectionsAround(car);
}

bool U5C::IsGarageOrFactoryNow() {
    return FindRole<Showroom>("garage") || FindRole<Showroom>("factory");
}

bool U5C::CanCreateAccount() {
    constexpr std::int64_t kWindowSeconds = 86400;
    constexpr int kMostAttempts = 4;

    Store& store = ProtectedStore();
    const std::int64_t now = Time::Unix();
    // With no stored time the default is the present, which lies inside the window, so the very
    // first attempt counts as 1.
    const bool inWindow = store.GetInt64(kAccountWindowKey, now) > now - kWindowSeconds;
    // Adding 1.0 makes the sum a double, so a stored count at the top of the int range cannot
    // overflow in the addition.
    const int attempts = inWindow ? TruncateToInt(store.GetInt(kAccountAttemptsKey) + 1.0) : 0;
    store.SetInt(kAccountAttemptsKey, attempts);
    // A refused attempt is counted but leaves the stored time alone, so trying again does not
    // lengthen the wait.
    if (attempts > kMostAttempts) return false;
    SaveInfoAboutNewAccountCreation();
    return true;
}

void U5C::SaveInfoAboutNewAccountCreation() {
    ProtectedStore().SetInt64(kAccountWindowKey, Time::Unix());
}

void U5C::SetDefaultParameter(std::string_view key, bool value) {
    // The test is for the key and not its value, so a flag the player has set to false stays
    // false.
    if (!ProtectedStore().HasKey(key)) ProtectedStore().SetBool(key, value);
}

std::string QorUtils::secretKey() {
    return Configuration::Get().Text("service.signingKey");
}

std::string QorUtils::Md5Sum(std::string_view text) {
    return Crypto::Md5Hex(text);
}

}  // namespace marvek
