/*
 * Tells the date and time, from the system's clock or, when `calendarStart` is set, from that
 * start plus `realTime`.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <ctime>

namespace marvek::Time {
namespace {

std::int64_t UnixMilliseconds() {
    const Clock& clock = Clock::Shared();
    if (clock.calendarStart) return *clock.calendarStart * 1000 + static_cast<std::int64_t>(clock.realTime * 1000);
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::int64_t Unix() {
    return UnixMilliseconds() / 1000;
}

Calendar Local() {
    // Read once, so that the seconds and the milliseconds belong to the same moment.
    const std::int64_t milliseconds = UnixMilliseconds();
    const std::time_t seconds = milliseconds / 1000;
    // A set calendar is split up as UTC, so the machine's time zone does not change it.
    std::tm parts{};
    (Clock::Shared().calendarStart ? gmtime_r : localtime_r)(&seconds, &parts);
    return {parts.tm_year + 1900,
            parts.tm_mon + 1,
            parts.tm_mday,
            parts.tm_hour,
            parts.tm_min,
            parts.tm_sec,
            static_cast<int>(milliseconds % 1000)};
}

}  // namespace marvek::Time
