/*
 * Writes analytics to two files: events are appended as JSON lines, while the user id and
 * properties live in one JSON object that is read, changed and rewritten on each update. One mutex
 * covers the output path and the work on both files, so calls from several threads do not mix
 * their lines or lose each other's updates. Write failures are logged and not returned to the
 * caller.
 */
#include "sdk/firebase/FirebaseAnalytics.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace Firebase {
namespace {

// Not recursive: OutputPath locks it too, so it must not be called while the lock is held.
std::mutex gMutex;
std::string gOutputPath;

// The record is rewritten whole; an unreadable one is started afresh (it only mirrors the
// backend's own data).
template <class Change>
void ChangeUserRecord(Change change) {
    const std::string path = FirebaseAnalytics::UserFilePath();
    std::lock_guard lock(gMutex);
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    if (Engine::Files::Exists(path)) {
        auto text = Engine::Files::ReadAllText(path);
        // A failed read is turned into the same discarded value that a failed parse gives, so one
        // is_object test covers both.
        auto parsed = text.ok() ? nlohmann::ordered_json::parse(text.value(), nullptr, false)
                                : nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
        if (parsed.is_object())
            record = std::move(parsed);
        else
            Engine::Debug::LogError("Firebase: " + path + " is unreadable; starting it afresh");
    }
    // The change may write straight into "properties", so it must be an object even if the file
    // lacks it or holds another type there. Testing contains first avoids inserting a null member.
    if (!record.contains("properties") || !record["properties"].is_object())
        record["properties"] = nlohmann::ordered_json::object();
    change(record);
    // The replace handler swaps invalid UTF-8 for U+FFFD; the default handler would throw from
    // dump.
    const auto written = Engine::Files::WriteAllTextAtomic(
        path, record.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    if (!written)
        Engine::Debug::LogError("Firebase: cannot write " + path + ": " + written.error());
}

} // namespace

std::string FirebaseAnalytics::UserFilePath() {
    return (std::filesystem::path(Engine::Files::PersistentDataPath()) / std::string(kUserFileName)).string();
}

void FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    ChangeUserRecord([&](nlohmann::ordered_json& record) { record["properties"][name] = value; });
}

void FirebaseAnalytics::SetUserId(const std::optional<std::string>& id) {
    ChangeUserRecord([&](nlohmann::ordered_json& record) {
        // Clearing writes an explicit null, so the key stays in the file.
        if (id)
            record["userId"] = *id;
        else
            record["userId"] = nullptr;
    });
}

void FirebaseAnalytics::SetOutputPath(std::string path) {
    std::lock_guard lock(gMutex);
    gOutputPath = std::move(path);
}

std::string FirebaseAnalytics::OutputPath() {
    std::lock_guard lock(gMutex);
    if (!gOutputPath.empty())
        return gOutputPath;
    return (std::filesystem::path(Engine::Files::PersistentDataPath()) / std::string(kFileName)).string();
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated name overwrites the earlier value, since the parameters become members of one
    // object.
    for (const auto& parameter : parameters) {
        if (const auto* text = std::get_if<std::string>(&parameter.value))
            params[parameter.name] = *text;
        else
            params[parameter.name] = std::get<double>(parameter.value);
    }
    const nlohmann::ordered_json line{{"name", name}, {"params", std::move(params)}};
    // Fetched before locking, because OutputPath takes the same mutex.
    const std::string path = OutputPath();
    std::lock_guard lock(gMutex);
    // Opened anew for each event; append mode keeps the earlier lines and binary mode keeps the
    // line end a bare newline on Windows too.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        Engine::Debug::LogError("Firebase: cannot append to " + path);
        return;
    }
    // An indent of -1 puts the object on one line, and line breaks inside strings are escaped, so
    // one event stays one line: {"name":"x","params":{"a":1.0}}.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

} // namespace Firebase
