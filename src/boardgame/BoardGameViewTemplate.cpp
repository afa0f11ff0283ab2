/*
 * Builds the board game's shell in code and registers it under the path that BoardGameView::Open
 * instantiates, so registration has to come before the first Open. The builder adds the
 * background, the landing page, the play page, the reward pages and then the back button, filling
 * in the view's references on the way. RegisterAll registers the shell together with the board
 * game's dialogs and other pages.
 */
#include "boardgame/BoardGameIntroView.h"
#include "boardgame/BoardGamePlayView.h"
#include "boardgame/BoardGameTemplates.h"
#include "boardgame/BoardGameView.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizeUIText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin::BoardGameTemplates {

using namespace UITemplateKit;

namespace {

// The button is created with the key as its label, and LocalizeUIText is then put on the "Label"
// child if there is one.
Engine::Button& PageButton(Engine::GameObject& parent, const char* name, Engine::Vector2 at, const char* sprite,
                           const char* labelKey) {
    auto& button = AddButton(*Node(name, &parent, {620, 170}, at), sprite, labelKey, 58);
    if (auto* label = button.gameObject().FindChild("Label")) {
        label->AddComponent<LocalizeUIText>();
    }
    return button;
}

BoardGameIntroView& BuildIntroView(Engine::GameObject& root) {
    auto* object = Fill("introView", &root);
    auto& view = object->AddComponent<BoardGameIntroView>();
    auto* title = Node("title", object, {900, 160}, {0, 620});
    AddLabel(*title, "dailies.amorvane", 80);
    title->AddComponent<LocalizeUIText>();
    auto* hearts = Node("heartHolder", object, {900, 170}, {0, 300});
    auto& row = hearts->AddComponent<Engine::HorizontalLayoutGroup>();
    row.spacing = 30;
    // With expansion off and centre alignment, the hearts stay together in the middle, 30 apart,
    // instead of spreading over the 900 wide row.
    row.childForceExpandHeight = false;
    row.childForceExpandWidth = false;
    row.childAlignment = Engine::TextAnchor::MiddleCenter;
    view.heartHolder = hearts;
    // The buttons are 170 high, so centres at -100, -320 and -520 leave gaps of 50 and then 30.
    view.StartGameBtn = &PageButton(*object, "StartGameBtn", {0, -100}, UIAssetPaths::kButtonGreen, "app.start");
    view.RewardViewBtn =
        &PageButton(*object, "RewardViewBtn", {0, -320}, UIAssetPaths::kButtonPurple, "boardgame.rewards");
    view.GalleryBtn = &PageButton(*object, "GalleryBtn", {0, -520}, UIAssetPaths::kButtonPurple, "boardgame.gallery");
    object->SetActive(false);
    return view;
}

} // namespace

void RegisterBoardGameView() {
    Engine::Templates::Register(BoardGameView::kTemplatePath, [](Engine::GameObject& root) {
        Rect(root).Stretch();
        AddImage(*Fill("bg", &root), UIAssetPaths::kMainMenuBackground);
        auto& view = root.AddComponent<BoardGameView>();
        auto& intro = BuildIntroView(root);
        view.introView = &intro;
        // Both entries are needed: introView serves GetView and GetDefaultView, while childViews
        // is the group's own list of pages.
        view.childViews.push_back(&intro);
        auto& play = BuildPlayView(root);
        view.gameView = &play;
        view.childViews.push_back(&play);
        AddRewardPages(root, view);
        auto* back = Node("backButton", &root, {130, 130});
        auto& backRect = Rect(*back);
        // Both pairs name the top left corner, so the offset below reads as 40 in from the left
        // and 60 down.
        Anchor(backRect, {0, 1}, {0, 1});
        backRect.SetAnchoredPosition({40, -60});
        view.backButton = &AddButton(*back, UIAssetPaths::kButtonBack, "", 10);
    });
}

void RegisterAll() {
    RegisterBoardGameView();
    RegisterBoardGameAvatarDialog();
    RegisterBoardGameOpponentDialog();
    RegisterBoardGamePages();
    RegisterQVEncounterDialog();
}

} // namespace Talvorin::BoardGameTemplates
