#pragma once
// The Memories tab: the character's illustrations in display order. Unlocked ones show their
// thumbnails and open large when tapped (the picture's book bundle is downloaded first when it
// is not loaded); locked ones stay blank and take no taps.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "story/MemoryData.h"
#include "ui/UIMenuViewWithBack.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
} // namespace Engine

namespace Talvorin {

class HeaderWrap;

class MemoryView : public Engine::Cloneable<MemoryView, UIMenuViewWithBack> {
public:
    struct Tile {
        std::int32_t index = 0; // the unlock index: the position in the record's sprites
        bool unlocked = false;
        Engine::Ref<Engine::Button> button;
    };

    Engine::Ref<HeaderWrap> header;
    Engine::Ref<Engine::GameObject> mMemoryContainer;
    Engine::Ref<Engine::GameObject> memoryLargeCanvas;
    Engine::Ref<Engine::Image> memoryLarge;
    Engine::Ref<Engine::Button> memoryTappedLarge;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    std::vector<Tile> tiles;

    void Initialize() override;
    void Shutdown() override;
    bool Back() override;
    void SetupMemoryPage(Characters character, const MemoryData::CharacterMemoryData* record);
    // Shows the illustration large, downloading its book's bundle first when it is not loaded.
    void OpenLarge(const MemoryData::MemorySprites& memory);
    void CloseLarge();
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void ClearTiles();
    void ShowStoryTopNav(bool shown);
};

} // namespace Talvorin
