#pragma once

#include <string>
#include <string_view>

/// Made-up pieces of a registration.
namespace marvek::Registration {

std::string RandomDigits(int count);

/// Of those that both alphabets have, from either alphabet.
std::string RandomLetters(int count);

/// The series of officials, for which a player has to pay. Only Latin letters make one.
bool IsSpecialSeries(std::string_view letters);

/// Three letters that are no special series.
std::string FreshSeries();

}  // namespace marvek::Registration
