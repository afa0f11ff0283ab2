#pragma once
// Content paths the core loads by name, in one list so a check can walk them against the
// built bundles' indices. Code loads these constants, never a literal of its own.
#include <array>
#include <string_view>

namespace Talvorin::AssetPaths {

// The header overlay, placed under the application manager when the screen layer registered it.
inline constexpr const char* kGameOverlayTemplate = "Assets/Prefabs/UI/GameOverlay.prefab";

inline constexpr const char* kLocalizationSettings = "Assets/appdata/Localization/LocalizationSettings.asset";
inline constexpr const char* kAppTuning = "Assets/appdata/Tuning/AppTuningData.asset";
inline constexpr const char* kAppVersionInfo = "Assets/Resources/AppVersionInfo.asset";
inline constexpr const char* kTitleSheet = "Assets/appdata/Localization/TitleLocalization.json";
inline constexpr const char* kRouteData = "Assets/appdata/Character Route Data/master_route_data.asset";

inline constexpr const char* kLoadingBackground = "Assets/Art/Loading/LoadingBackground.png";
inline constexpr const char* kLoadingRingOuter = "Assets/Art/Loading/LoadingRingOuter.png";
inline constexpr const char* kLoadingRingInner = "Assets/Art/Loading/LoadingRingInner.png";
inline constexpr const char* kLoadingStar = "Assets/Art/Loading/LoadingStar.png";

inline constexpr const char* kTitleBackground = "Assets/Art/Title/TitleBackground.png";
inline constexpr const char* kTitleLogo = "Assets/Art/Title/TitleLogo.png";
inline constexpr const char* kTitleFade = "Assets/Art/Title/TitleFade.png";

// Every asset above (templates are walked through the registered builders instead).
inline constexpr std::array<std::string_view, 12> kLoaded = {
    kLocalizationSettings, kAppTuning,        kAppVersionInfo, kTitleSheet,      kRouteData, kLoadingBackground,
    kLoadingRingOuter,     kLoadingRingInner, kLoadingStar,    kTitleBackground, kTitleLogo, kTitleFade,
};

} // namespace Talvorin::AssetPaths
