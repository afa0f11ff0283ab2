/*
 * Builds the rewards page and the gallery as one layout that differs only in name and mode, along
 * with the rows and postcard cards they are filled with. AddRewardPages creates both pages under
 * the board game's root and hands them to its view. The pages start without rows:
 * BoardGameRewardsView calls AddLootBoxRow for each set when it is initialized. Builders store the
 * objects they create in the fields of the component they serve, so a part added here must be
 * wired there as well.
 */
#include "boardgame/BoardGameLootBoxRow.h"
#include "boardgame/BoardGamePostcardArt.h"
#include "boardgame/BoardGamePostcardComposite.h"
#include "boardgame/BoardGameRewardsView.h"
#include "boardgame/BoardGameTemplates.h"
#include "boardgame/BoardGameView.h"
#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin::BoardGameTemplates {

using namespace UITemplateKit;

namespace {

constexpr Engine::Vector2 kCard{230, 290};
constexpr float kRowHeight = 420;

BoardGameRewardsView& BuildRewardsPage(Engine::GameObject& root, const char* name, bool gallery) {
    auto* object = Fill(name, &root);
    auto& view = object->AddComponent<BoardGameRewardsView>();
    // Must be set before the page is initialized, since Initialize picks the title by it and
    // passes it to each row.
    view.GalleryMode = gallery;
    view.TitleLabel = &AddLabel(*Node("title", object, {900, 140}, {0, 820}), "", 76, Engine::TextAlignment::Center,
                                Engine::Color(1.0f, 0.88f, 0.55f));
    auto* scroll = Engine::GameObject::Create("ScrollView", object);
    auto& scrollRect = Rect(*scroll);
    // The scroll area stretches with the page and keeps margins of 30 at the sides, 60 below and
    // 250 above, where the title sits.
    scrollRect.SetAnchors({0, 0}, {1, 1});
    scrollRect.SetOffsetMin({30, 60});
    scrollRect.SetOffsetMax({-30, -250});
    auto& contentRect = AddVerticalScroll(*scroll);
    scroll->GetComponent<Engine::ScrollRect>()->movementType = Engine::ScrollRect::MovementType::Clamped;
    auto& layout = contentRect.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    layout.spacing = 30;
    layout.childForceExpandHeight = false;
    layout.childAlignment = Engine::TextAnchor::UpperCenter;
    // The content grows with its rows, which gives the scroll its range: three rows of 420 with
    // two gaps of 30 make 1320.
    contentRect.gameObject().AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    view.LootBoxContent = &contentRect.gameObject();
    object->SetActive(false);
    return view;
}

} // namespace

PostcardCard AddPostcardCard(Engine::GameObject& parent, const std::string& name) {
    auto* card = Node(name, &parent, kCard);
    auto& frame = AddImage(*card, BoardGamePostcardArt::kFrame);
    auto& composite = card->AddComponent<BoardGamePostcardComposite>();
    auto* mask = Fill("mask", card);
    composite.maskGroup = &mask->AddComponent<Engine::CanvasGroup>();
    // The picture is 24 smaller than the card each way, 206 by 266, which leaves 12 of the frame
    // visible on every side.
    auto& bg = AddImage(*Node("bg", mask, {kCard.x - 24, kCard.y - 24}), "", Engine::Color::White(), ImageFit::Stretch);
    bg.SetRaycastTarget(false);
    composite.bg = &bg;
    auto& character = AddImage(*Node("character", mask, {kCard.x * 0.8f, kCard.y * 0.78f}, {0, -20}), "");
    character.SetPreserveAspect(true);
    character.SetRaycastTarget(false);
    composite.character = &character;
    auto* lock = Fill("BorderLock", card);
    // The pictures laid over the frame take no raycasts, so a tap anywhere on the card reaches the
    // button, whose target is the frame.
    AddImage(*lock, UIAssetPaths::kDialogPanel, Engine::Color(0.12f, 0.08f, 0.2f, 0.85f)).SetRaycastTarget(false);
    AddImage(*Node("lock", lock, {90, 90}), BoardGamePostcardArt::kLock).SetRaycastTarget(false);
    composite.BorderLock = lock;
    // The badge is centred 22 in from the top right corner, at 93, 123. Being 80 wide, it sticks
    // out 18 past the card's edges.
    auto* badge = Node("NewBadge", card, {80, 80}, {kCard.x / 2 - 22, kCard.y / 2 - 22});
    AddImage(*badge, BoardGamePostcardArt::kNewBadge).SetRaycastTarget(false);
    badge->SetActive(false);
    composite.NewBadge = badge;
    auto& button = card->AddComponent<Engine::Button>();
    button.targetGraphic = &frame;
    return {&button, &composite};
}

BoardGameLootBoxRow& AddLootBoxRow(Engine::GameObject& parent, const std::string& name) {
    auto* object = Node(name, &parent, {1000, kRowHeight});
    // The page's vertical layout goes by this preferred size, so it must match the size given to
    // the node.
    PreferredSize(*object, 1000, kRowHeight);
    auto& row = object->AddComponent<BoardGameLootBoxRow>();
    row.bgNormal = &AddImage(*Fill("bgNormal", object), UIAssetPaths::kDialogPanel);
    // Both backgrounds use the same sprite, and the highlight differs only by its gold tint. It
    // starts hidden.
    row.bgHighlight =
        &AddImage(*Fill("bgHighlight", object), UIAssetPaths::kDialogPanel, Engine::Color(1.0f, 0.86f, 0.55f));
    row.bgHighlight->gameObject().SetActive(false);
    row.CollectionTitle = &AddLabel(*Node("CollectionTitle", object, {940, 70}, {0, kRowHeight / 2 - 50}), "", 44,
                                    Engine::TextAlignment::Center, Engine::Color(1.0f, 0.9f, 0.7f));
    // The cards span -485 to 255 and the loot box 255 to 485, so they meet without overlapping.
    // Three cards of 230 with two gaps of 15 need 720 of the 740; a wider card or a fourth column
    // would not fit.
    auto* cards = Node("cardContainer", object, {740, kCard.y + 10}, {-115, -25});
    auto& grid = cards->AddComponent<Engine::GridLayoutGroup>();
    grid.cellSize = kCard;
    grid.spacing = {15, 15};
    grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.childAlignment = Engine::TextAnchor::MiddleCenter;
    row.cardContainer = cards;
    auto* box = Node("lootBoxContainer", object, {230, 290}, {370, -25});
    row.lootBoxContainer = box;
    // The glow is 280 wide behind a button of 200, so 40 shows on each side. It takes no raycasts,
    // which leaves taps to the button.
    auto& glow = AddImage(*Node("iapGlow", box, {280, 280}), BoardGamePostcardArt::kLootBoxGlow,
                          Engine::Color(1.0f, 0.95f, 0.6f, 0.85f));
    glow.SetRaycastTarget(false);
    glow.gameObject().SetActive(false);
    row.iapGlow = &glow;
    auto* boxButton = Node("lootBoxBtn", box, {200, 200});
    auto& boxImage = AddImage(*boxButton, BoardGamePostcardArt::kLootBoxLocked);
    auto& button = boxButton->AddComponent<Engine::Button>();
    button.targetGraphic = &boxImage;
    row.lootBoxBtn = &button;
    return row;
}

void AddRewardPages(Engine::GameObject& root, BoardGameView& view) {
    auto& rewards = BuildRewardsPage(root, "rewardView", false);
    auto& gallery = BuildRewardsPage(root, "galleryView", true);
    view.rewardView = &rewards;
    view.galleryView = &gallery;
    // Each page is entered in the shell's list of child views as well as in its own field; a new
    // page needs both.
    view.childViews.push_back(&rewards);
    view.childViews.push_back(&gallery);
}

// Registers the templates that are opened by path. The rewards page and the gallery are not among
// them, as AddRewardPages builds those directly.
void RegisterBoardGamePages() {
    RegisterBoardGamePostcardView();
    RegisterBoardGameResultsView();
}

} // namespace Talvorin::BoardGameTemplates
