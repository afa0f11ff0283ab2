/*
 * Keeps settings in one in-memory map that is filled from a JSON file on first use. Getters and
 * setters go through Loaded(), which runs Load() once and subscribes to the application's quit and
 * pause events. Changes only set a dirty flag; Save() writes the whole map and clears the flag
 * once the write succeeds.
 */
#include "engine/io/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/Files.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <map>
#include <variant>

namespace Engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct PrefsState {
    bool loaded = false;
    bool dirty = false;
    // The transparent comparison lets a string_view key be looked up without building a string.
    std::map<std::string, Value, std::less<>> values;
    Event<>::Token onQuit = 0;
    Event<bool>::Token onPause = 0;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Unsubscribing comes first because the tokens are lost when the state is replaced. Changes not
// yet saved are dropped, and the next access loads the file again.
ResetRegistration sReset{"Engine::PlayerPrefs", [] {
                             Application::quitting().Unsubscribe(State().onQuit);
                             Application::pausing().Unsubscribe(State().onPause);
                             State() = PrefsState{};
                         }};

void Load(PrefsState& s) {
    // Set before anything can return early, so a missing or unreadable file is not tried again on
    // each access and the events are subscribed only once.
    s.loaded = true;
    s.onQuit = Application::quitting().Subscribe([] { PlayerPrefs::Save(); });
    // A game sent to the background may be killed there without a quit.
    s.onPause = Application::pausing().Subscribe([](bool paused) {
        if (paused) {
            PlayerPrefs::Save();
        }
    });
    std::string path = PlayerPrefs::FilePath();
    if (!Files::Exists(path)) {
        return;
    }
    auto text = Files::ReadAllText(path);
    nlohmann::json root;
    std::string problem;
    if (!text) {
        problem = text.error();
    } else {
        // With exceptions turned off, malformed text gives a discarded value instead of throwing.
        root = nlohmann::json::parse(*text, nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            problem = "not a JSON object";
        }
    }
    if (!problem.empty()) {
        // Never write over what could not be read: the player's settings may still be in it.
        auto aside = Files::KeepAside(path);
        Debug::LogError(
            "PlayerPrefs: cannot read " + path + " (" + problem + "); starting empty, " +
            (aside ? "the file is kept as " + *aside : "and it could not be moved aside: " + aside.error()));
        return;
    }
    for (auto& [key, value] : root.items()) {
        // The range is checked before narrowing: 3000000000 is an integer in JSON but does not fit
        // an int, so it falls through to the warning.
        if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            s.values.emplace(key, value.get<int>());
        } else if (value.is_number_float()) {
            s.values.emplace(key, value.get<float>());
        } else if (value.is_string()) {
            s.values.emplace(key, value.get<std::string>());
        } else {
            Debug::LogWarning("PlayerPrefs: ignoring " + key + ", which holds no int, float or text");
        }
    }
}

PrefsState& Loaded() {
    auto& s = State();
    if (!s.loaded) {
        Load(s);
    }
    return s;
}

template <typename T>
T Get(std::string_view key, T defaultValue) {
    auto& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        return defaultValue;
    }
    // get_if gives null when the key holds another kind, so GetFloat on a key set with SetInt
    // returns the default and converts nothing.
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

// Replaces the old value whatever its kind, and marks the state dirty even when the new value is
// equal.
void Set(std::string_view key, Value value) {
    auto& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    s.dirty = true;
}

} // namespace

std::string PlayerPrefs::FilePath() { return Files::PersistentDataPath() + "/prefs.json"; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
// The variant has no string_view alternative, so the text is copied into a string that the map can
// own.
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().values.contains(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& s = Loaded();
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        s.values.erase(it);
        s.dirty = true;
    }
}

void PlayerPrefs::DeleteAll() {
    auto& s = Loaded();
    if (!s.values.empty()) {
        s.values.clear();
        s.dirty = true;
    }
}

void PlayerPrefs::Save() {
    // State() is used instead of Loaded(), so saving before any setting was touched does not read
    // the file.
    auto& s = State();
    if (!s.loaded || !s.dirty) {
        return;
    }
    // Invalid UTF-8 in a text is replaced when dumping, since nlohmann's default handler would
    // throw on it.
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : s.values) {
        std::visit([&root, &key](const auto& v) { root[key] = v; }, value);
    }
    // Owner-only: the settings hold device ids being tried at login.
    auto written =
        Files::WriteAllTextAtomic(FilePath(), root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), 0600);
    if (!written) {
        Debug::LogError("PlayerPrefs: cannot save: " + written.error());
        return;
    }
    // Reached only after a successful write; after a failure the flag stays set and the next
    // Save() tries again.
    s.dirty = false;
}

} // namespace Engine
