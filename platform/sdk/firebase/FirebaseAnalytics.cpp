#include "sdk/firebase/FirebaseAnalytics.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace Firebase {
namespace {

std::mutex gMutex;
std::string gOutputPath;

} // namespace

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
    for (const auto& parameter : parameters) {
        if (const auto* text = std::get_if<std::string>(&parameter.value))
            params[parameter.name] = *text;
        else
            params[parameter.name] = std::get<double>(parameter.value);
    }
    const nlohmann::ordered_json line{{"name", name}, {"params", std::move(params)}};
    const std::string path = OutputPath();
    std::lock_guard lock(gMutex);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        Engine::Debug::LogError("Firebase: cannot append to " + path);
        return;
    }
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

} // namespace Firebase
