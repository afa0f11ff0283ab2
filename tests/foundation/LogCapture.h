/*
 * Registers a sink with the engine log on construction, collects entries in arrival order and
 * silences the console until destruction.
 */
#pragma once
// Captures engine console entries for the lifetime of a test.

#include <string>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
public:
    LogCapture() {
        Engine::Debug::SetConsoleEnabled(false);
        // The sink holds this object's address, which is why copying is deleted and the destructor
        // must remove the sink.
        id_ = Engine::Debug::AddSink([this](const Engine::LogEntry& e) { entries.push_back(e); });
    }
    ~LogCapture() {
        Engine::Debug::RemoveSink(id_);
        Engine::Debug::SetConsoleEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(Engine::LogType type) const {
        int n = 0;
        for (const auto& e : entries) {
            n += e.type == type ? 1 : 0;
        }
        return n;
    }

    std::vector<Engine::LogEntry> entries;

private:
    int id_ = 0;
};
