#pragma once
// Content paths the screens load by name, in one list so a check can walk them against the
// built bundles' indices. Builders load these constants, never a literal of their own.
#include <array>
#include <string_view>

namespace Talvorin::UIAssetPaths {

inline constexpr const char* kDialogPanel = "Assets/Art/UI/DialogPanel.png";
inline constexpr const char* kHeaderBar = "Assets/Art/UI/HeaderBar.png";
inline constexpr const char* kButtonBack = "Assets/Art/UI/ButtonBack.png";
inline constexpr const char* kButtonSettings = "Assets/Art/UI/ButtonSettings.png";
inline constexpr const char* kTabButton = "Assets/Art/UI/TabButton.png";
inline constexpr const char* kButtonPurple = "Assets/Art/UI/ButtonPurple.png";
inline constexpr const char* kButtonGreen = "Assets/Art/UI/ButtonGreen.png";
inline constexpr const char* kButtonRed = "Assets/Art/UI/ButtonRed.png";
inline constexpr const char* kButtonAltClose = "Assets/Art/UI/ButtonAltClose.png";
inline constexpr const char* kProgressBarBack = "Assets/Art/UI/ProgressBarBack.png";
inline constexpr const char* kProgressBarFill = "Assets/Art/UI/ProgressBarFill.png";
inline constexpr const char* kToggleOff = "Assets/Art/UI/ToggleOff.png";
inline constexpr const char* kToggleOn = "Assets/Art/UI/ToggleOn.png";
inline constexpr const char* kAlertDot = "Assets/Art/UI/AlertDot.png";
inline constexpr const char* kIconCoin = "Assets/Art/Icons/Coin.png";
inline constexpr const char* kIconKey = "Assets/Art/Icons/Key.png";
inline constexpr const char* kIconHeart = "Assets/Art/Icons/Heart.png";
inline constexpr const char* kMainMenuBackground = "Assets/Art/Backgrounds/MainMenu_Background.png";
inline constexpr const char* kMainMenuTheme = "Assets/Audio/Music/MainMenuTheme.wav";
inline constexpr const char* kCoinPurchaseData = "Assets/appdata/Purchases/CoinPurchaseData.asset";

// Every asset above (templates are walked through the registered builders instead).
inline constexpr std::array<std::string_view, 20> kLoaded = {
    kDialogPanel,     kHeaderBar,   kButtonBack,         kButtonSettings, kTabButton,
    kButtonPurple,    kButtonGreen, kButtonRed,          kButtonAltClose, kProgressBarBack,
    kProgressBarFill, kToggleOff,   kToggleOn,           kAlertDot,       kIconCoin,
    kIconKey,         kIconHeart,   kMainMenuBackground, kMainMenuTheme,  kCoinPurchaseData,
};

} // namespace Talvorin::UIAssetPaths
