#pragma once
// Captures engine console entries for its lifetime (and silences the console).
// Safe to log into from other threads (a test server, the in-process backend).

#include "engine/core/Log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(Engine::LogType type) const;
    // Entries of that type whose message contains `text`.
    int Count(Engine::LogType type, std::string_view text) const;
    // Entries of any type containing `text`.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    std::vector<Engine::LogEntry> Entries() const;
    void Clear();

private:
    mutable std::mutex mMutex;
    std::vector<Engine::LogEntry> mEntries;
    int mSinkId = 0;
};

} // namespace Testing
