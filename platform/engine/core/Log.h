#pragma once
// The engine console: every layer logs through here, tests capture it.

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
    LogType type;
    std::string message;
};

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // A sink receives every entry after the console. Returns an id for RemoveSink.
    using Sink = std::function<void(const LogEntry&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Console echo to stderr; tests switch it off to keep their output readable.
    static void SetConsoleEnabled(bool enabled);
};

} // namespace Engine
