/*
 * Collects engine log entries through a sink that is registered for the object's lifetime. Entries
 * can arrive from other threads, so the list is read and written under mMutex.
 */
#include "tests/harness/LogCapture.h"

namespace Testing {

LogCapture::LogCapture() {
    Engine::Debug::SetConsoleEnabled(false);
    mSinkId = Engine::Debug::AddSink([this](const Engine::LogEntry& e) {
        std::lock_guard lock(mMutex);
        mEntries.push_back(e);
    });
}

LogCapture::~LogCapture() {
    // The sink holds `this`, so it has to go before the mutex and the list are destroyed.
    Engine::Debug::RemoveSink(mSinkId);
    Engine::Debug::SetConsoleEnabled(true);
}

std::vector<Engine::LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mMutex);
    // The copy is made under the lock, so the caller can walk it while logging goes on.
    return mEntries;
}

void LogCapture::Clear() {
    std::lock_guard lock(mMutex);
    mEntries.clear();
}

int LogCapture::Count(Engine::LogType type) const {
    std::lock_guard lock(mMutex);
    int n = 0;
    for (const auto& e : mEntries) {
        n += e.type == type ? 1 : 0;
    }
    return n;
}

int LogCapture::Count(Engine::LogType type, std::string_view text) const {
    std::lock_guard lock(mMutex);
    int n = 0;
    for (const auto& e : mEntries) {
        // Both tests must hold for an entry to count, since && binds tighter than the conditional.
        n += e.type == type && e.message.find(text) != std::string::npos ? 1 : 0;
    }
    return n;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mMutex);
    int n = 0;
    for (const auto& e : mEntries) {
        n += e.message.find(text) != std::string::npos ? 1 : 0;
    }
    return n;
}

} // namespace Testing
