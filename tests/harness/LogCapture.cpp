#include "tests/harness/LogCapture.h"

namespace Testing {

LogCapture::LogCapture() {
    Engine::Debug::SetConsoleEnabled(false);
    mSinkId = Engine::Debug::AddSink([this](const Engine::LogEntry& e) { mEntries.push_back(e); });
}

LogCapture::~LogCapture() {
    Engine::Debug::RemoveSink(mSinkId);
    Engine::Debug::SetConsoleEnabled(true);
}

int LogCapture::Count(Engine::LogType type) const {
    int n = 0;
    for (const auto& e : mEntries) {
        n += e.type == type ? 1 : 0;
    }
    return n;
}

int LogCapture::Count(Engine::LogType type, std::string_view text) const {
    int n = 0;
    for (const auto& e : mEntries) {
        n += e.type == type && e.message.find(text) != std::string::npos ? 1 : 0;
    }
    return n;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : mEntries) {
        n += e.message.find(text) != std::string::npos ? 1 : 0;
    }
    return n;
}

} // namespace Testing
