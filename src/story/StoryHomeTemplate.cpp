/*
 * Builds the story home's object tree in code and wires the created parts into the fields of its
 * view components. The group holds three sibling views: the main screen, the tales, and the
 * character view, which in turn holds books, biography and memories under a tab bar. Parts are
 * created first, then linked to their owners, and the views are switched off at the end, so the
 * returned group is inactive and shows nothing until it is activated.
 */
#include "story/StoryHomeTemplate.h"

#include "story/BioTemplate.h"
#include "story/BioView.h"
#include "story/BookView.h"
#include "story/BookViewTemplate.h"
#include "story/MemoryView.h"
#include "story/MemoryViewTemplate.h"
#include "story/StoryNavButton.h"
#include "story/StorySelectView.h"
#include "ui/Accordion.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "story/StoryMainView.h"
#include "story/StoryView.h"
#include "story/TalesButton.h"
#include "story/TalesView.h"
#include "story/TalesViewTemplate.h"
#include "ui/TooltipBubble.h"
#include "ui/UIAssetPaths.h"
#include "ui/UIHost.h"

namespace Talvorin {

using namespace UITemplateKit;

namespace {

// The first two are the normal and highlighted looks of the tales button, the third its locked
// look; the button component receives all three as sprites.
constexpr const char* kTalesButton = "Assets/Art/Story/TalesButton.png";
constexpr const char* kTalesButtonHighlighted = "Assets/Art/Story/TalesButtonHighlighted.png";
constexpr const char* kTalesButtonLocked = "Assets/Art/Story/TalesButtonLocked.png";
// The book button's look while the route holds chapters the player has not reached.
constexpr const char* kTabButtonNew = "Assets/Art/UI/TabButtonNew.png";

} // namespace

UIMenuGroup* StoryHomeTemplate::Build(Engine::GameObject& area) {
    auto* groupObject = Fill("StoryView", &area);
    auto& group = groupObject->AddComponent<StoryView>();

    auto* home = Fill("StoryMainView", groupObject);
    auto& main = home->AddComponent<StoryMainView>();
    // The tutorials find the prologue button, the ring and the tales button by these paths.
    auto* prologue =
        Node("PrologueButton", home, {StoryMainView::kBigPrologueSize, StoryMainView::kBigPrologueSize}, {0, 200});
    // AddButton's result is stored in the view, which is how the main view reaches the button
    // without searching for it.
    main.prologueButton = &AddButton(*prologue, UIAssetPaths::kButtonPurple, "PROLOGUE", 44);
    AddTooltipBubble(*prologue, "Tip", "ftue.Prologue_And_Routes.1", {0, -330});
    auto* bar = Node("Progress", prologue, {300, 24}, {0, -150});
    AddImage(*bar, UIAssetPaths::kProgressBarBack);
    auto* fill = Fill("Fill", bar);
    auto& fillImage = AddImage(*fill, UIAssetPaths::kProgressBarFill);
    // The filled type lets the bar show part of its sprite, so progress can be set as a fill
    // amount without resizing the object.
    fillImage.SetType(Engine::ImageType::Filled);
    main.prologueProgressFill = &fillImage;

    // The smaller prologue button sits at the same spot as the big one and starts hidden, so the
    // two do not overlap at first.
    auto* small = Node("AfterPrologueButton", home,
                       {StoryMainView::kSmallPrologueSize, StoryMainView::kSmallPrologueSize}, {0, 200});
    main.afterPrologueButton = &AddButton(*small, UIAssetPaths::kButtonPurple, "PROLOGUE", 22);
    small->SetActive(false);

    // The ring is created with nothing but its tooltip; the main view gets it as the container for
    // its buttons.
    auto* ring = Node("Routes", home, {700, 700}, {0, 200});
    main.buttonContainer = ring;
    AddTooltipBubble(*ring, "Tip", "ftue.Prologue_And_Routes.2", {0, -480});

    auto* hint = Node("RouteInformation", home, {900, 120}, {0, -260});
    // The label starts empty and is handed to the main view to fill.
    main.routeInformationText = &AddLabel(*hint, "", 36, Engine::TextAlignment::Center);

    auto* tales = Node("TalesButton", home, {420, 130}, {0, -440});
    auto& talesButton = tales->AddComponent<TalesButton>();
    talesButton.mainButton = &AddButton(*tales, kTalesButton, "TALES", 40);
    // The button is created with the normal sprite, and the same sprite is stored here as well so
    // the highlight can switch back to it.
    talesButton.talesHighlight.normalDefault = LoadSprite(kTalesButton);
    talesButton.talesHighlight.highlightedDefault = LoadSprite(kTalesButtonHighlighted);
    talesButton.lockedImage = LoadSprite(kTalesButtonLocked);
    main.talesButton = &talesButton;
    // Two tooltips share one position above the button; their different names and text keys keep
    // them apart.
    AddTooltipBubble(*tales, "TipTales", "ftue.NavTabs_And_Tales.3", {0, 220});
    AddTooltipBubble(*tales, "TipNew", "ftue.TalesButton.1", {0, 220});

    // The rewarded video and the cross-promotion sit in the home's top corners.
    auto* video = Node("RewardVideoAdButton", home, {180, 180}, {-340, 620});
    main.rewardVideoAdBtn = &AddButton(*video, UIAssetPaths::kButtonGreen, "AD", 34);
    // The video button starts hidden, while the promotion button below is left active here.
    video->SetActive(false);
    auto* promo = Node("CrossPromoButton", home, {180, 180}, {340, 620});
    main.crossPromoButton = &AddButton(*promo, UIAssetPaths::kButtonPurple, "NEW", 34);
    main.crossPromoSprite = LoadSprite("Assets/Art/UI/CrossPromoTale.png");

    // Copied under the dialog parent behind a route popup: a tap beside the popup closes it.
    auto* tapCatcher = Fill("RoutePopupTapCatcher", home);
    // An image with no sprite, black at 0.4 opacity, dims what lies behind it and gives the button
    // added next an area that takes taps across the whole screen.
    AddImage(*tapCatcher, "", Engine::Color(0, 0, 0, 0.4f));
    tapCatcher->AddComponent<Engine::Button>();
    // The object serves only as a template for copies, so it stays inactive and cannot block taps
    // on the home itself.
    tapCatcher->SetActive(false);
    main.overlayPrefab = tapCatcher;

    auto& talesView = TalesViewTemplate::Build(*groupObject);
    auto* talesObject = &talesView.gameObject();

    // The character view: its book screen, biography and memories under a bar of three buttons.
    auto* selectObject = Fill("StorySelectView", groupObject);
    auto& select = selectObject->AddComponent<StorySelectView>();
    auto* navBar = Node("StoryNavBar", selectObject, {900, 110}, {0, 640});
    const char* tabs[3] = {"BOOKS", "BIO", "MEMORIES"};
    const char* names[3] = {"BookTab", "BioTab", "MemoriesTab"};
    for (int i = 0; i < 3; ++i) {
        // Tabs are 280 wide and 300 apart, so their centres fall at -300, 0 and 300, with a gap of
        // 20 between neighbours.
        auto* tab = Node(names[i], navBar, {280, 100}, {-300.0f + 300.0f * float(i), 0});
        auto& image = AddImage(*tab, UIAssetPaths::kTabButton);
        auto& nav = tab->AddComponent<StoryNavButton>();
        nav.targetGraphic = &image;
        // The loop index becomes the sub-view value, so the labels, the object names and the order
        // of StorySubView have to agree. Changing the order in one place would make a tab open the
        // wrong view.
        nav.menuView = StorySubView(i);
        // The normal look is read back from the image just created, so it matches whatever sprite
        // AddImage was given.
        nav.highlight.normalDefault = image.sprite();
        nav.highlight.highlightedDefault = LoadSprite(kTabButtonNew);
        AddLabel(*Fill("Label", tab), tabs[i], 34);
        auto* check = Node("Check", tab, {200, 8}, {0, -42});
        // The underline takes no raycasts, so a tap on it still reaches the tab.
        AddImage(*check, "", {1.0f, 0.85f, 0.5f, 1}).SetRaycastTarget(false);
        nav.checkGraphic = check;
        select.navButtons[std::size_t(i)] = &nav;
    }
    select.storyNavBar = navBar;

    auto& bookView = BookViewTemplate::Build(*selectObject);
    auto* bookObject = &bookView.gameObject();

    auto& bio = BioTemplate::Build(*selectObject);

    auto& memories = MemoryViewTemplate::Build(*selectObject);
    auto* memoryObject = &memories.gameObject();

    select.bookView = &bookView;
    select.bioView = &bio;
    select.memoryView = &memories;
    // The list repeats the order of the tabs: books, biography, memories.
    select.childViews = {&bookView, &bio, &memories};

    // The group gets named links to its views as well as the list of children. The book view is
    // linked here too, although it belongs to the character view and so is not in the group's
    // list.
    group.storyViewMain = &main;
    group.storyTalesView = &talesView;
    group.storySelectView = &select;
    group.storyBookView = &bookView;
    group.childViews = {&main, &talesView, &select};
    // Switching off comes last, after the fields are linked. The inner book and memory views are
    // switched off on their own, so activating the character view does not show them by itself.
    home->SetActive(false);
    talesObject->SetActive(false);
    bookObject->SetActive(false);
    memoryObject->SetActive(false);
    selectObject->SetActive(false);
    groupObject->SetActive(false);
    return &group;
}

} // namespace Talvorin
