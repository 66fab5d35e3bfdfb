/*
 * Writes log lines to standard error and to the open captures, and gathers faults until they are
 * taken. One state, made at first use, holds it all, and its mutex guards the output, the captures
 * and the faults. Open captures form a chain from the innermost outwards.
 */
#include "engine/core/log.h"

#include <mutex>
#include <utility>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "engine/core/text.h"

namespace marvek {
namespace {

struct LogState {
    LogState() { logger.set_pattern("%T.%e %L %v"); }

    std::mutex mutex;
    // This kind of sink does no locking of its own, so lines are logged under the mutex.
    spdlog::logger logger{"marvek", std::make_shared<spdlog::sinks::stderr_sink_st>()};
    LogCapture* capture = nullptr;
    Faults faults;
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    // The level's number is the index, so the order must match that of LogLevel.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return kLevels[static_cast<int>(level)];
}

}  // namespace

void WriteLog(LogLevel level, std::string_view line) {
    // Lines often quote what a store, a file or a peer gave, which must neither forge a line nor reach the terminal.
    const std::string escaped = EscapeControls(line);
    const std::scoped_lock lock(State().mutex);
    State().logger.log(ToSpdlog(level), escaped);
    // Captures get the line whatever level is set for the logger.
    for (LogCapture* capture = State().capture; capture; capture = capture->outer_) {
        capture->text_.append(escaped).push_back('\n');
    }
}

void SetLogLevel(LogLevel level) {
    State().logger.set_level(ToSpdlog(level));
}

void ReportFault(std::string_view what) {
    // Comes before the lock, as WriteLog takes the same mutex, which a thread cannot take twice.
    LogError("fault: {}", what);
    const std::scoped_lock lock(State().mutex);
    // Only the first text is kept; later faults just raise the count.
    if (State().faults.count++ == 0) State().faults.first = what;
}

Faults TakeFaults() {
    const std::scoped_lock lock(State().mutex);
    return std::exchange(State().faults, {});
}

LogCapture::LogCapture() {
    const std::scoped_lock lock(State().mutex);
    outer_ = std::exchange(State().capture, this);
}

LogCapture::~LogCapture() {
    const std::scoped_lock lock(State().mutex);
    // Holds only when captures end in the reverse of the order in which they began, as nested
    // scopes do.
    State().capture = outer_;
}

std::string LogCapture::Text() const {
    const std::scoped_lock lock(State().mutex);
    return text_;
}

}  // namespace marvek
