/*
 * Writes each message to stderr and hands it to the registered sinks. The named calls all end in
 * Write, which holds the mutex for the console line and for copying the sink list, then calls the
 * sinks unlocked on the logging thread.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct SinkSlot {
    int id;
    Debug::Sink sink;
};

struct LogState {
    std::mutex mutex; // logging is the one thing a libcurl or server thread may also do
    std::vector<SinkSlot> sinks;
    int nextId = 1;
    bool console = true;
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
    case LogType::Log: return "[log] ";
    case LogType::Warning: return "[warning] ";
    case LogType::Error: return "[error] ";
    case LogType::Exception: return "[exception] ";
    }
    return "";
}

} // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(std::string_view message) { Write(LogType::Exception, message); }

void Debug::Write(LogType type, std::string_view message) {
    LogEntry entry{type, std::string(message)};
    std::vector<SinkSlot> sinks;
    {
        std::lock_guard lock(State().mutex);
        if (State().console) {
            std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
        }
        // Working on a copy lets a sink log, or add and remove sinks, without locking this
        // non-recursive mutex twice. A sink removed by another thread meanwhile may still get this
        // entry.
        sinks = State().sinks;
    }
    for (auto& slot : sinks) {
        slot.sink(entry);
    }
}

int Debug::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().sinks.push_back({id, std::move(sink)});
    return id;
}

void Debug::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    // An unknown id matches nothing and is ignored.
    std::erase_if(State().sinks, [id](const SinkSlot& s) { return s.id == id; });
}

void Debug::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

} // namespace Engine
