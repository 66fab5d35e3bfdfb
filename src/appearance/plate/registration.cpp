/*
 * Draws random digits and letters for registrations and redraws a series for as long as it is a
 * special one.
 */
#include "appearance/plate/registration.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/text.h"

namespace marvek::Registration {
namespace {

constexpr std::u32string_view kDigits = U"0123456789";
// Wide characters, so that one pick yields a whole letter although Cyrillic takes two bytes in
// UTF-8.
constexpr std::u32string_view kLetters = U"АВЕКМНОРСТУХABEKMHOPCTX";  // Cyrillic, then Latin
constexpr std::string_view kSpecialSeries[] = {"AMP", "OOO", "AAA", "EKX", "MMM", "CKP", "CCC", "AMO", "AMM"};

// `count` is in characters; zero or less gives an empty text.
std::string Draw(std::u32string_view from, int count) {
    std::u32string drawn;
    while (Count(drawn) < count) drawn += Random::Shared().Pick(from);
    return EncodeUtf8(drawn);
}

}  // namespace

std::string RandomDigits(int count) {
    return Draw(kDigits, count);
}

std::string RandomLetters(int count) {
    return Draw(kLetters, count);
}

bool IsSpecialSeries(std::string_view letters) {
    // Matches the whole text exactly, so "AM" is not special although "AMP" is.
    return std::ranges::count(kSpecialSeries, letters) > 0;
}

std::string FreshSeries() {
    std::string series = RandomLetters(3);
    while (IsSpecialSeries(series)) series = RandomLetters(3);
    return series;
}

}  // namespace marvek::Registration
