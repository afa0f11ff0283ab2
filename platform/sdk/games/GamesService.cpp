/*
 * Keeps achievements and a log of progress reports in a JSON file, while the sign-in flags and the
 * known achievement ids stay in memory. Loading and reporting both start from ReadFile, which
 * repairs the structure so that the callers can rely on both arrays. Reporting then writes the
 * whole file back. Results go to the callbacks before the methods return.
 */
#include "sdk/games/GamesService.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/Files.h"
#include "runtime/DateTime.h"

namespace Games {
namespace {

struct State {
    bool failing = false;
    bool signedIn = false;
    std::vector<std::string> known;
};

State& Held() {
    static State* state = [] {
        auto* s = new State();
        Engine::ResetRegistry::Register("Games.GamesService", [s] { *s = State(); });
        return s;
    }();
    return *state;
}

std::string FilePath() {
    return (std::filesystem::path(Engine::Files::PersistentDataPath()) / GamesService::kFileName).string();
}

nlohmann::json ReadFile() {
    auto text = Engine::Files::ReadAllText(FilePath());
    // A failed read gives null and a failed parse a discarded value; neither is an object, so both
    // start from an empty one.
    nlohmann::json root = text ? nlohmann::json::parse(text.value(), nullptr, false) : nlohmann::json();
    if (!root.is_object())
        root = nlohmann::json::object();
    // The known ids only seed a file without an achievements array. Once the array has been saved,
    // a later SetKnownAchievements does not alter it. The seeded list is not written here, so
    // loading alone leaves the file untouched.
    if (!root.contains("achievements") || !root["achievements"].is_array()) {
        root["achievements"] = nlohmann::json::array();
        for (const auto& id : Held().known)
            root["achievements"].push_back(
                {{"id", id}, {"percentCompleted", 0.0}, {"completed", false}, {"lastReportedDate", ""}});
    }
    if (!root.contains("reports") || !root["reports"].is_array())
        root["reports"] = nlohmann::json::array();
    return root;
}

void WriteFile(const nlohmann::json& root) {
    if (auto status = Engine::Files::WriteAllTextAtomic(FilePath(), root.dump(2)); !status)
        Engine::Debug::LogError("Games stand-in: cannot write " + FilePath() + ": " + status.error());
}

} // namespace

void GamesService::SetFailing(bool failing) { Held().failing = failing; }
void GamesService::SetKnownAchievements(std::vector<std::string> ids) { Held().known = std::move(ids); }
bool GamesService::IsSignedIn() { return Held().signedIn; }
// Clears the memory state only; saved achievements and reports stay in the file.
void GamesService::Reset() { Held() = State(); }

void GamesService::Authenticate(const std::function<void(bool)>& done) {
    Held().signedIn = !Held().failing;
    if (done)
        done(Held().signedIn);
}

void GamesService::LoadAchievements(const std::function<void(std::vector<AchievementDescription>)>& done) {
    std::vector<AchievementDescription> list;
    const auto root = ReadFile();
    // The root is const, so this lookup cannot create the key; it relies on ReadFile having put it
    // there.
    for (const auto& a : root["achievements"]) {
        if (!a.is_object())
            continue;
        // Missing members fall back to an empty text, 0 or false, so a partial entry is still
        // listed.
        list.push_back({a.value("id", std::string()), a.value("percentCompleted", 0.0), a.value("completed", false),
                        a.value("lastReportedDate", std::string())});
    }
    if (done)
        done(std::move(list));
}

void GamesService::ReportProgress(const std::string& id, double percent, const std::function<void(bool)>& done) {
    auto root = ReadFile();
    // Logged before the id is looked up, so a report for an unknown id is saved as well.
    root["reports"].push_back({{"id", id}, {"percent", percent}});
    bool found = false;
    for (auto& a : root["achievements"]) {
        // The loop does not stop at the first match, so entries sharing an id are all updated.
        if (a.is_object() && a.value("id", std::string()) == id) {
            found = true;
            a["percentCompleted"] = percent;
            // Completion follows from the percentage: 99.9 gives false, 100 gives true.
            a["completed"] = percent >= 100.0;
            a["lastReportedDate"] = Runtime::DateTime::UtcNow().ToString("o");
        }
    }
    WriteFile(root);
    if (done)
        done(found);
}

} // namespace Games
