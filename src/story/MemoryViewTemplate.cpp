/*
 * Builds the Memories tab: the character header, a scrolling grid below it and a full-size picture
 * layer that starts hidden. The references go into the MemoryView component, which later adds its
 * tiles to the grid's content object. The picture layer is itself a button, so a tap anywhere on
 * it closes the picture.
 */
#include "story/MemoryViewTemplate.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "story/CharacterHeaderTemplate.h"
#include "story/MemoryView.h"
#include "ui/HeaderWrap.h"
#include "ui/UIHost.h"

namespace Talvorin {

using namespace UITemplateKit;

namespace {

constexpr float kGalleryBottomY = -745.0f;

} // namespace

MemoryView& MemoryViewTemplate::Build(Engine::GameObject& characterView) {
    auto* object = Fill("MemoryView", &characterView);
    auto& memories = object->AddComponent<MemoryView>();
    memories.header = &CharacterHeaderTemplate::Build(*object);
    // The gallery fills the space between the header's bottom edge and kGalleryBottomY: the
    // difference is its height and the midpoint its centre.
    constexpr float height = CharacterHeaderTemplate::kBottomY - kGalleryBottomY;
    auto* gallery =
        Node("Gallery", object, {900, height}, {0, (CharacterHeaderTemplate::kBottomY + kGalleryBottomY) * 0.5f});
    auto& tiles = AddVerticalScroll(*gallery);
    auto& grid = tiles.gameObject().AddComponent<Engine::GridLayoutGroup>();
    // The same size MemoryView gives its tiles. Three columns take 3 * 260 + 2 * 20 = 820 of the
    // 900 width; a fourth would need 1100.
    grid.cellSize = {260, 390};
    grid.spacing = {20, 20};
    // Lets the content grow with its rows; the scroll range follows from that height.
    tiles.gameObject().AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    memories.mMemoryContainer = &tiles.gameObject();
    memories.scrollRect = gallery->GetComponent<Engine::ScrollRect>();
    auto* large = Fill("MemoryLarge", object);
    memories.memoryLarge = &AddImage(*large, "", Engine::Color(1, 1, 1, 1));
    memories.memoryTappedLarge = &large->AddComponent<Engine::Button>();
    // Holds a Ref rather than a plain pointer, so a click after the view is gone does nothing.
    memories.memoryTappedLarge->onClick.AddListener([ref = Engine::Ref<MemoryView>(&memories)] {
        if (ref) {
            UIHost::PlayButtonClick();
            ref->CloseLarge();
        }
    });
    memories.memoryLargeCanvas = large;
    // Starts inactive, which MemoryView reads as no picture being open.
    large->SetActive(false);
    return memories;
}

} // namespace Talvorin
