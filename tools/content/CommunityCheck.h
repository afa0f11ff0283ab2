#pragma once

#include <nlohmann/json.hpp>

namespace Content {

// The "community_info" title-data record: every item and fallback must pass the rules the game
// applies when it reads the record (dates, kind, title, texts, paths, address, template texts),
// so an item the game would drop fails the build instead, naming the item and the fault.
class CommunityCheck {
public:
    static constexpr const char* kKey = "community_info";
    static void Run(const nlohmann::json& record);
};

} // namespace Content
