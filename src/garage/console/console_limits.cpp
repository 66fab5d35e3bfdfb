/*
 * Brings a console option's number into its permitted range, with a table for most named options
 * and a rule of its own for mirrors.
 */
#include "garage/console/console_limits.h"

#include <algorithm>
#include <bit>

namespace marvek {

int LimitOption(std::string_view option, int value) {
    static constexpr struct {
        std::string_view option;
        int low, high;
    } kRanges[] = {
        {"quality", 0, 6},  {"factorymission", 0, 15}, {"mincutdistance", 0, 2000},
        {"trees", 0, 2000}, {"farclip", -1, 1200},     {"sky", 0, 4},
    };
    // Rounds down to a power of two: 700 gives 512. Clamping first keeps negatives from becoming
    // huge unsigned numbers.
    if (option == "mirrorquality") return static_cast<int>(std::bit_floor<unsigned>(std::clamp(value, 16, 1024)));
    for (const auto& range : kRanges) {
        if (range.option == option) return std::clamp(value, range.low, range.high);
    }
    return std::clamp(value, 0, 1);
}

}  // namespace marvek
