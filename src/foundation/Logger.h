#pragma once
// The game's logging front: the engine console first, then the native device log.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace Talvorin {

enum class LogType : std::int32_t { None = 0, Logs = 1, Warnings = 2, Errors = 3, Exceptions = 4 };

// Labels a logging level with its display name.
class LogLevel {
public:
    LogLevel(Talvorin::LogType type, std::string name) : logType(type), logName(std::move(name)) {}
    Talvorin::LogType LogType() const { return logType; }
    const std::string& LogName() const { return logName; }

    Talvorin::LogType logType;
    std::string logName;
};

class Logger {
public:
    static constexpr std::string_view kLogEnabled = "LOGGING_ENABLED";
    static constexpr std::string_view kLogLogsKey = "LOG_LOGS";
    static constexpr std::string_view kLogWarningsKey = "LOG_WARNINGS";
    static constexpr std::string_view kLogErrorsKey = "LOG_ERRORS";
    static constexpr std::string_view kLogExceptionsKey = "LOG_EXCEPTIONS";

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& exception);
};

} // namespace Talvorin
