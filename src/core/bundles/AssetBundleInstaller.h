#pragma once
#include "core/app/AssetPaths.h"

#include <memory>

namespace Engine {
class AssetBundle;
}

namespace Talvorin {

// Puts a freshly downloaded bundle into use: "misc" also swaps the title sheet and the
// route catalogue.
class AssetBundleInstaller {
public:
    static constexpr const char* kTitleSheetPath = AssetPaths::kTitleSheet;
    static constexpr const char* kRouteDataPath = AssetPaths::kRouteData;

    static void Install(const std::shared_ptr<Engine::AssetBundle>& bundle, bool registerBundle);
};

} // namespace Talvorin
