/*
 * Registers a builder under GameOverlay::kTemplatePath that assembles the header's object tree in
 * code and stores each part in the matching Ref of the GameOverlay on the root. The root carries a
 * sliding background, a separate contents panel laid exactly over it, and a few parts placed
 * outside the panel so they do not depend on it. Parts that appear only on demand are built
 * switched off. Registration has to happen before the template is asked for by its path.
 */
#include "core/app/UITemplateKit.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/GameOverlay.h"
#include "ui/TooltipBubble.h"
#include "ui/UIAssetPaths.h"
#include "ui/UITemplates.h"

namespace Talvorin::UITemplates {

using namespace UITemplateKit;
using Engine::Vector2;

namespace {

// Shared by the background, the contents panel and the offsets of whatever hangs below the bar, so
// a change here moves them all together.
constexpr float kHeaderHeight = 190.0f;

// A banner that waits just off the right edge and slides in by its own width.
Engine::RectTransform& Banner(Engine::GameObject& root, const char* name, const char* icon, float y,
                              Engine::Ref<Engine::TextLabel>& label) {
    // The left edge of the banner is pinned to the right edge of the screen, so at x = 0 it is
    // wholly out of view and at x = -380 it is wholly in. Inside it the icon covers -156 to -84
    // and the text -60 to 160, within the half width of 190.
    auto* banner = Node(name, &root, {380, 110});
    auto& rect = *banner->GetComponent<Engine::RectTransform>();
    Anchor(rect, {1, 1}, {0, 0.5f});
    rect.SetAnchoredPosition({0, y});
    AddImage(*banner, UIAssetPaths::kDialogPanel);
    auto* iconObject = Node("Icon", banner, {72, 72}, {-120, 0});
    AddImage(*iconObject, icon);
    auto* text = Node("Text", banner, {220, 90}, {50, 0});
    // The label goes back through the reference parameter, because the return value is already
    // taken by the rectangle that slides.
    label = &AddLabel(*text, "", 54, Engine::TextAlignment::Left);
    return rect;
}

} // namespace

void RegisterGameOverlay() {
    Engine::Templates::Register(GameOverlay::kTemplatePath, [](Engine::GameObject& root) {
        Rect(root).Stretch();
        // Canvases with a lower sorting order are drawn beneath the header.
        root.AddComponent<Engine::Canvas>().sortingOrder = 50;
        root.AddComponent<Engine::CanvasScaler>();
        auto& overlay = root.AddComponent<GameOverlay>();

        // Background that slides with the header.
        auto* bg = Node("AnimatedHeaderBG", &root, {0, kHeaderHeight});
        auto& bgRect = *bg->GetComponent<Engine::RectTransform>();
        // The anchors span the parent's full width, so the node's width of 0 means no extra width
        // rather than an empty bar. With the pivot at the top middle, the bar hangs 190 units down
        // from the top edge.
        bgRect.SetAnchors({0, 1}, {1, 1});
        bgRect.SetPivot({0.5f, 1});
        bgRect.SetAnchoredPosition({0, 0});
        overlay.AnimatedHeaderBG = &bgRect;
        auto* menuLook = Fill("HeaderMM", bg);
        AddImage(*menuLook, UIAssetPaths::kHeaderBar);
        overlay.HeaderMM = menuLook->GetComponent<Engine::RectTransform>();
        auto* storyLook = Fill("HeaderStory", bg);
        AddImage(*storyLook, UIAssetPaths::kHeaderBar, Engine::Color(0.55f, 0.5f, 0.65f, 0.92f));
        // Of the two looks only the menu one starts active; both are children of the background,
        // so whichever is active slides with it.
        storyLook->SetActive(false);
        overlay.HeaderStory = storyLook->GetComponent<Engine::RectTransform>();

        auto* contents = Fill("OverlayContents", &root);
        overlay.OverlayContents = &contents->AddComponent<Engine::CanvasGroup>();
        // Uses the same size, anchors and pivot as the background, so the buttons lie on the bar.
        // It has its own parent, which lets the contents group be faded or hidden while the bar
        // stays.
        auto* panel = Node("OverlayContentsPanel", contents, {0, kHeaderHeight});
        auto& panelRect = *panel->GetComponent<Engine::RectTransform>();
        panelRect.SetAnchors({0, 1}, {1, 1});
        panelRect.SetPivot({0.5f, 1});
        panelRect.SetAnchoredPosition({0, 0});
        overlay.OverlayContentsPanel = &panelRect;

        auto* back = Node("BackBtn", panel, {130, 130});
        Anchor(*back->GetComponent<Engine::RectTransform>(), {0, 0.5f}, {0, 0.5f});
        back->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({36, 0});
        auto& backImage = AddImage(*back, UIAssetPaths::kButtonBack);
        auto& backButton = back->AddComponent<Engine::Button>();
        backButton.targetGraphic = &backImage;
        // Disabled at first because no back handler is set on a new overlay;
        // SetBackButtonInteractable supplies both together.
        backButton.SetInteractable(false);
        overlay.BackBtn = &backButton;

        auto* settings = Node("SettingsBtn", panel, {130, 130});
        Anchor(*settings->GetComponent<Engine::RectTransform>(), {1, 0.5f}, {1, 0.5f});
        // The pivot is on the right side, so the negative offset moves the button inwards and
        // mirrors the back button's 36 units.
        settings->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-36, 0});
        auto& settingsImage = AddImage(*settings, UIAssetPaths::kButtonSettings);
        auto& settingsButton = settings->AddComponent<Engine::Button>();
        settingsButton.targetGraphic = &settingsImage;
        overlay.SettingsBtn = &settingsButton;

        auto* walletObject = Node("Wallet", panel, {640, 130});
        overlay.wallet = &walletObject->AddComponent<Engine::CanvasGroup>();
        // Centred at -165 and 300 wide, the coins cover -315 to -15, and the keys below cover 15
        // to 315. That leaves a gap of 30 between them inside the wallet's 640.
        auto* coins = Node("Coins", walletObject, {300, 110}, {-165, 0});
        AddImage(*coins, UIAssetPaths::kTabButton);
        auto* coinIcon = Node("CoinIcon", coins, {84, 84}, {-95, 0});
        AddImage(*coinIcon, UIAssetPaths::kIconCoin);
        overlay.coinTarget = coinIcon->GetComponent<Engine::RectTransform>();
        overlay.CoinText = &AddLabel(*Node("CoinText", coins, {180, 90}, {40, 0}), "0", 56);
        auto* keys = Node("Keys", walletObject, {300, 110}, {165, 0});
        AddImage(*keys, UIAssetPaths::kTabButton);
        AddImage(*Node("KeyIcon", keys, {84, 84}, {-95, 0}), UIAssetPaths::kIconKey);
        overlay.KeyText = &AddLabel(*Node("KeyText", keys, {180, 90}, {40, 0}), "0/0", 56);
        AddTooltipBubble(*keys, "Tip", "ftue.Keys_And_BuyBook.1", {0, -220});
        // The plate covers -100 to -56 below the centre of the keys, whose lower edge is at -55,
        // so it sits just under them without overlap.
        auto* timer = Node("KeyTimer", keys, {240, 44}, {0, -78});
        AddImage(*timer, UIAssetPaths::kTabButton, Engine::Color(1, 1, 1, 0.85f));
        overlay.keyTimerText =
            &AddLabel(*Fill("Text", timer), "", 32, Engine::TextAlignment::Center, Engine::Color(1.0f, 0.9f, 0.6f));
        timer->SetActive(false);
        // Refers to the plate rather than the text, so switching it hides both.
        overlay.keyTimerGroup = timer;

        // Outside the contents too: story scenes keep the header stowed, and the log is theirs.
        auto* textLog = Node("TextLogBtnParent", &root, {150, 90});
        Anchor(*textLog->GetComponent<Engine::RectTransform>(), {0, 1}, {0, 1});
        // The top edge lands at -210, which is 20 units below the bar.
        textLog->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({30, -kHeaderHeight - 20});
        overlay.textLogBtnParent = textLog->GetComponent<Engine::RectTransform>();
        overlay.textLogBtn = &AddButton(*Fill("TextLogBtn", textLog), UIAssetPaths::kTabButton, "LOG", 40);
        textLog->SetActive(false);

        // Hidden as the header initialises; a --debug run (one with a debug registry) shows it.
        auto* debug = Node("DebugBtn", panel, {110, 110}, {330, -150});
        overlay.DebugBtn = &AddButton(*debug, UIAssetPaths::kTabButton, "DBG", 40);
        debug->SetActive(false);

        // Outside the contents, so it stays usable while the header is stowed.
        auto* toggle = Node("ToggleOverlayBtn", &root, {200, 70});
        Anchor(*toggle->GetComponent<Engine::RectTransform>(), {0.5f, 1}, {0.5f, 1});
        overlay.ToggleOverlayBtn = &AddButton(*toggle, UIAssetPaths::kTabButton, "...", 40);
        toggle->SetActive(false);

        // The coin banner is centred at -270 and covers -215 to -325; the key banner at -390
        // covers -335 to -445. The 10 units between them let both be out at once.
        overlay.MoneyBanner =
            &Banner(root, "MoneyBanner", UIAssetPaths::kIconCoin, -kHeaderHeight - 80, overlay.FeedbackText);
        overlay.KeyBanner =
            &Banner(root, "KeyBanner", UIAssetPaths::kIconKey, -kHeaderHeight - 200, overlay.FeedbackTextKeys);
    });
}

} // namespace Talvorin::UITemplates
