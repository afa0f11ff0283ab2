#pragma once
// Asset references: an asset's content path, resolved through the bundles
// (AssetBundleWrapper and its kinds) or the built-in resources (ResourceWrapper).
#include "foundation/Fields.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>

namespace Talvorin {

class BaseWrapper {
public:
    virtual ~BaseWrapper() = default;
    // The file name of the path without folder and extension.
    virtual std::string Name() const;
    bool IsEmptyName() const { return mName.empty(); }

    std::string mName;
    MIRELO_FIELDS(mName)
};

template <class W>
requires std::is_base_of_v<BaseWrapper, W>
void from_json(const nlohmann::json& json, W& wrapper) {
    wrapper.mName = json.is_object() ? json.value("mName", std::string()) : std::string();
}

} // namespace Talvorin
