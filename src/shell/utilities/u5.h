#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/scene/object.h"

/// Small rules that the whole game shares. See also chat_rules.h, color_codes.h and game_tables.h.
namespace marvek {

/// The key under which the plain store holds the language, "EN" or "RU".
inline constexpr std::string_view kLanguageKey = "Lang";

namespace U5 {

/// Anything but exactly "EN" means Russian.
bool english();
std::string LangStr(std::string_view english, std::string_view russian);
void LangStr(std::string_view english, std::string_view russian, std::string& chosen);

/// An option of the protected store.
bool GetOption(std::string_view option, int defaultValue);

constexpr bool GetBool(int value) {
    return value != 0;
}

constexpr int GetInt(int value) {
    return value;
}

/// The online game is on, and none of the offline modes.
bool IsOnline();
void SetOnline(bool isOnline);
bool IsServerOnly();
void TurnGravity(bool isOn);

/// The number after the separator, as 25 in "getstars:25"; 0 when there is none, or nothing before it.
int GetValue(std::string_view text, std::string_view separator);

/// Hours as "9:05".
std::string FloatToDayTime(float daytime);

/// As "4.52".
std::string GetVerion();

/// How many videos earn that many stars.
int AdViewForStars(int stars);

/// The in-memory log, if the scene has one.
void Log(std::string_view line);
std::string GetLog();

/// Looks up the scene's camera and changes nothing.
Ref<Object> SetCamera(Ref<Object> camera);

inline Vec3 GetStartCarPositionOnGround(const Vec3& startPosition, Ref<Object> /*car*/) {
    return startPosition;
}

}  // namespace U5

namespace U5C {

/// The application's version in hundredths; 0 when its text is no number.
int Version();

/// What the service's answer to "does this name exist" means to the player; empty when the name is free.
std::string SetUsernameResultFrom01(std::string_view reply);

std::string ToBinary(int n);

void UpdateReflections(Object& car);
bool IsGarageOrFactoryNow();

/// Counts an attempt. A few are allowed, and then none until a day after the last allowed one.
bool CanCreateAccount();
void SaveInfoAboutNewAccountCreation();

/// Sets a protected flag that has never been set.
void SetDefaultParameter(std::string_view key, bool value);

}  // namespace U5C

namespace QorUtils {

/// The key that requests to the web service are signed with. It must never reach the log.
std::string secretKey();

std::string Md5Sum(std::string_view text);

}  // namespace QorUtils
}  // namespace marvek
