#pragma once
// Device-local settings by key: ints, floats and texts, kept as one JSON file ("prefs.json")
// in the data folder, read on first use and written atomically by Save(), when the
// application goes to the background and when it quits.

#include <string>
#include <string_view>

namespace Engine {

class PlayerPrefs {
public:
    // A key holds one kind of value; asking for another kind gives the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file when something changed since the last write.
    static void Save();

    static std::string FilePath();
};

} // namespace Engine
