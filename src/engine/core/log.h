#pragma once

#include <set>
#include <string>
#include <string_view>

#include <fmt/core.h>

/// The debug log, on standard error. Safe from any thread.
namespace marvek {

enum class LogLevel { Info, Warning, Error };

/// Control characters are written out, so that whatever `line` quotes keeps to one line.
void WriteLog(LogLevel level, std::string_view line);

/// Drops the lines below `level`.
void SetLogLevel(LogLevel level);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

/// Something went wrong that the game has an answer for.
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Logs each distinct warning once until it is cleared, so that one bad part of a scene, met at every step of a long
/// pass, adds one line to the log and not thousands.
class WarningOnce {
public:
    template <class... Args>
    void Warn(fmt::format_string<Args...> format, Args&&... args) {
        std::string line = fmt::format(format, std::forward<Args>(args)...);
        if (said_.insert(line).second) WriteLog(LogLevel::Warning, line);
    }

    void Clear() { said_.clear(); }

private:
    std::set<std::string> said_;
};

/// Logs a bug in code or content. The game goes on; a playtest fails.
void ReportFault(std::string_view what);

/// The faults since they were last taken.
struct Faults {
    int count = 0;
    std::string first;
};

Faults TakeFaults();

/// Collects every line that is logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() const;

private:
    friend void WriteLog(LogLevel level, std::string_view line);

    LogCapture* outer_;
    std::string text_;
};

}  // namespace marvek
