#pragma once
#include <memory>

namespace Engine {
class AssetBundle;
}

namespace Talvorin {

// Puts a freshly downloaded bundle into use: "misc" also swaps the title sheet and the
// route catalogue.
class AssetBundleInstaller {
public:
    static constexpr const char* kTitleSheetPath = "Assets/appdata/Localization/TitleLocalization.json";
    static constexpr const char* kRouteDataPath = "Assets/appdata/Character Route Data/master_route_data.asset";

    static void Install(const std::shared_ptr<Engine::AssetBundle>& bundle, bool registerBundle);
};

} // namespace Talvorin
