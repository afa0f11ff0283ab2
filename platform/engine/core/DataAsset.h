#pragma once
// Data assets: JSON texts (from bundles) read into plain structs whose members carry the
// content's field names. The struct provides nlohmann's from_json (for example with
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT). Bad input is logged and gives nothing.

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class DataAsset {
public:
    // `what` names the asset in the log ("Assets/Data/tuning.json").
    template <class T>
    static std::optional<T> Read(std::string_view json, std::string_view what) {
        nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
        if (doc.is_discarded()) {
            Debug::LogError("Data asset " + std::string(what) + " is not valid JSON");
            return std::nullopt;
        }
        try {
            return doc.get<T>();
        } catch (const nlohmann::json::exception& e) {
            Debug::LogError("Data asset " + std::string(what) + " could not be read: " + e.what());
            return std::nullopt;
        }
    }
};

} // namespace Engine
