#pragma once
// Stand-in for Firebase Analytics: each logged event becomes one line
// {"name": ..., "params": {...}} of "firebase-events.jsonl" in the data folder.

#include <string>
#include <string_view>
#include <vector>

#include "sdk/firebase/FirebaseParameter.h"

namespace Firebase {

class FirebaseAnalytics {
public:
    static constexpr std::string_view kFileName = "firebase-events.jsonl";
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    // The file the lines go to; empty: "firebase-events.jsonl" in the persistent data folder.
    static void SetOutputPath(std::string path);
    static std::string OutputPath();
};

} // namespace Firebase
