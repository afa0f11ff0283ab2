#pragma once
// Stand-in for Firebase Analytics: each logged event becomes one line
// {"name": ..., "params": {...}} of "firebase-events.jsonl" in the data folder; the user id
// and user properties are kept in "firebase-user.json" there ({"userId", "properties"}).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/firebase/FirebaseParameter.h"

namespace Firebase {

class FirebaseAnalytics {
public:
    static constexpr std::string_view kFileName = "firebase-events.jsonl";
    static constexpr std::string_view kUserFileName = "firebase-user.json";
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    static void SetUserProperty(const std::string& name, const std::string& value);
    // None clears it (log-out).
    static void SetUserId(const std::optional<std::string>& id);
    static std::string UserFilePath();
    // The file the lines go to; empty: "firebase-events.jsonl" in the persistent data folder.
    static void SetOutputPath(std::string path);
    static std::string OutputPath();
};

} // namespace Firebase
