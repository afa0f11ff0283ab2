/*
 * Fills the gallery of the current save slot's character and shows an unlocked picture large when
 * tapped. Initialize picks the character and has SetupMemoryPage rebuild the tiles; a tap leads to
 * OpenLarge, which shows the picture at once or downloads its bundle and comes back. While a
 * picture is large, the header, the game overlay and the story's top navigation are hidden, and
 * CloseLarge brings all three back. Shutdown and a page rebuild both go through CloseLarge, so
 * that shared state is not left hidden.
 */
#include "story/MemoryView.h"

#include <algorithm>

#include "core/app/UITemplateKit.h"
#include "core/bundles/AssetBundleMan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/Logger.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveFileManager.h"
#include "story/CharacterHeader.h"
#include "story/GrimoireCharacterData.h"
#include "story/StoryManagers.h"
#include "story/StoryNeighbours.h"
#include "story/StorySelectView.h"
#include "ui/GameOverlay.h"
#include "ui/HeaderWrap.h"
#include "ui/ModalBuilder.h"
#include "ui/UIAssetPaths.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

void ShowTryAgain() { ModalBuilder().Description("assetbundles.tryagain").GreenButton0(ButtonType::Default, "app.ok"); }

} // namespace

void MemoryView::Initialize() {
    UIMenuViewWithBack::Initialize();
    SaveFileManager* story = StoryManagers::Story();
    // The save slot number doubles as the character; without a story manager it falls back to 0.
    const auto character = static_cast<Characters>(story ? story->CurrSaveSlot() : 0);
    if (header)
        CharacterHeader::Apply(*header, character, GrimoireCharacterData::Shipped().GetInfo(character),
                               "topnav.gallery");
    SetupMemoryPage(character, MemoryData::Shipped().GetData(character));
    // Scrolled to the top after the tiles exist, as a normalized position of 1 is the top.
    if (scrollRect)
        scrollRect->SetVerticalNormalizedPosition(1);
}

// Clears the old tiles and closes the large picture before looking at the record, so a null record
// leaves an empty page rather than the previous character's.
void MemoryView::SetupMemoryPage(Characters character, const MemoryData::CharacterMemoryData* record) {
    ClearTiles();
    CloseLarge();
    if (!record || !mMemoryContainer)
        return;
    std::vector<std::int32_t> order;
    for (std::int32_t i = 0; i < std::int32_t(record->sprites.size()); ++i)
        order.push_back(i);
    // Sorts positions, not the sprites, because the position is the unlock index. Display orders
    // 2, 0, 1 give the sequence 1, 2, 0, so the first tile shown has index 1. Equal display orders
    // keep their authored sequence.
    std::stable_sort(order.begin(), order.end(), [record](std::int32_t a, std::int32_t b) {
        return record->sprites[std::size_t(a)].displayOrder < record->sprites[std::size_t(b)].displayOrder;
    });
    AppSaveFileManager* app = StoryManagers::App();
    for (std::int32_t index : order) {
        const MemoryData::MemorySprites& memory = record->sprites[std::size_t(index)];
        Tile tile;
        tile.index = index;
        // Without an app save manager every tile counts as locked.
        tile.unlocked = app && app->IsIllustrationUnlocked(character, index);
        auto* object = UITemplateKit::Node("Memory" + std::to_string(index), mMemoryContainer.Get(), {260, 390});
        UITemplateKit::PreferredSize(*object, 260, 390);
        auto& image = UITemplateKit::AddImage(*object, UIAssetPaths::kDialogPanel);
        auto& button = object->AddComponent<Engine::Button>();
        button.targetGraphic = &image;
        button.SetInteractable(tile.unlocked);
        if (tile.unlocked) {
            image.SetSprite(memory.thumbnail.GetInstance());
            image.SetPreserveAspect(true);
            // The listener owns its copy, so a later tap does not depend on the record still being
            // there.
            const MemoryData::MemorySprites copy = memory;
            button.onClick.AddListener([this, copy] { OpenLarge(copy); });
        }
        tile.button = &button;
        tiles.push_back(std::move(tile));
    }
}

void MemoryView::OpenLarge(const MemoryData::MemorySprites& memory) {
    const std::string& name = memory.illustration.GetName();
    if (AssetBundleMan::IsAssetLoaded(name)) {
        UIHost::PlayButtonClick();
        if (memoryLarge) {
            memoryLarge->SetSprite(memory.illustration.GetInstance());
            memoryLarge->SetPreserveAspect(true);
        }
        // What is hidden from here on must match what CloseLarge shows again; change both
        // together.
        if (memoryLargeCanvas)
            memoryLargeCanvas->SetActive(true);
        if (header)
            header->gameObject().SetActive(false);
        if (auto* overlay = GameOverlay::Instance())
            overlay->Hide();
        ShowStoryTopNav(false);
        return;
    }
    // A picture whose name names no book bundle cannot be fetched: the same notice as a failure.
    const auto bundle = MemoryData::IllustrationBundle(name);
    // Empty both for a name that yields no bundle and for a bundle the content does not list. An
    // empty list is still a value and goes on to Download.
    auto missing = bundle ? StoryNeighbours::Bundles()->Missing(*bundle) : std::nullopt;
    if (!missing) {
        Logger::LogError("No bundle holds the illustration " + name);
        ShowTryAgain();
        return;
    }
    // The download can finish after this view is gone, so the callback holds a Ref it can test
    // instead of a bare this.
    Engine::Ref<MemoryView> self = this;
    // The argument may live inside a tile's listener, which ClearTiles can remove while the
    // download runs; the callback therefore needs its own copy.
    const MemoryData::MemorySprites copy = memory;
    StoryNeighbours::Bundles()->Download(
        std::move(*missing),
        [self, copy] {
            if (!self)
                return;
            // Loaded now, or never: a download that left it missing is not tried again here.
            if (AssetBundleMan::IsAssetLoaded(copy.illustration.GetName()))
                self->OpenLarge(copy);
            else
                ShowTryAgain();
        },
        [] { ShowTryAgain(); });
}

void MemoryView::CloseLarge() {
    // Read before the canvas is hidden. Page set-up and shutdown also call this with nothing open,
    // and then the header, overlay and navigation must be left as they are.
    const bool wasOpen = memoryLargeCanvas && memoryLargeCanvas->activeSelf();
    if (memoryLargeCanvas)
        memoryLargeCanvas->SetActive(false);
    if (memoryLarge)
        memoryLarge->SetSprite(nullptr);
    if (!wasOpen)
        return;
    if (header)
        header->gameObject().SetActive(true);
    if (auto* overlay = GameOverlay::Instance())
        overlay->Show();
    ShowStoryTopNav(true);
}

// Does nothing when the parent is not a StorySelectView.
void MemoryView::ShowStoryTopNav(bool shown) {
    if (auto* group = dynamic_cast<StorySelectView*>(Parent()))
        group->ShowStoryTopNav(shown);
}

void MemoryView::ClearTiles() {
    for (auto& tile : tiles) {
        if (tile.button) {
            // The listeners capture this view, so they are removed before the object is handed
            // over for destruction.
            tile.button->onClick.RemoveAllListeners();
            Engine::Object::Destroy(&tile.button->gameObject());
        }
    }
    tiles.clear();
}

// Closing comes first because the overlay and top navigation lie outside this view and would
// otherwise stay hidden after it.
void MemoryView::Shutdown() {
    CloseLarge();
    ClearTiles();
    UIMenuViewWithBack::Shutdown();
}

// The first back closes an open picture and stops there; the next one goes to the parent group,
// whose answer is returned. Without such a parent, back counts as handled.
bool MemoryView::Back() {
    if (memoryLargeCanvas && memoryLargeCanvas->activeSelf()) {
        CloseLarge();
        return true;
    }
    if (auto* group = dynamic_cast<StorySelectView*>(Parent()))
        return group->Back();
    return true;
}

void MemoryView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuViewWithBack::VisitReferences(visitor);
    visitor.Visit(header, mMemoryContainer, memoryLargeCanvas, memoryLarge, memoryTappedLarge, scrollRect);
    // Tile buttons sit in a vector, so they are visited one by one; a Ref added to Tile needs a
    // visit here too.
    for (auto& tile : tiles)
        visitor.Visit(tile.button);
}

} // namespace Talvorin
