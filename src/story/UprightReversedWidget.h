#pragma once
// One ending of a route inside the route popup: completed, being read, next up, locked or still
// to be continued, with its progress bar, seal and the button that starts its finale.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/app/Characters.h"
#include "engine/core/Ref.h"
#include "save/MenuChoiceType.h"
#include "save/RouteProgress.h"
#include "ui/UIBase.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Sprite;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class CharacterRouteData;
class SaveFileData;

class UprightReversedWidget : public Engine::Cloneable<UprightReversedWidget, UIBase> {
public:
    using StoryTime = std::function<void(std::int32_t book, std::int32_t chapter, bool startingNewBook)>;

    enum class SealState { Normal = 0, Locked = 1, Completed = 2 };
    struct SealInfo {
        MenuChoiceType type = MenuChoiceType::None;
        SealState state = SealState::Normal;
        std::shared_ptr<Engine::Sprite> sprite;
    };

    Engine::Ref<Engine::GameObject> progressBarGroup;
    Engine::Ref<Engine::Image> fillProgress;
    Engine::Ref<Engine::Image> bookmark;
    Engine::Ref<Engine::GameObject> fillGreen;
    Engine::Ref<Engine::GameObject> fillGrey;
    Engine::Ref<Engine::TextLabel> statusLabel;
    Engine::Ref<Engine::TextLabel> progressLabel;
    Engine::Ref<Engine::TextLabel> notYetUnlockedLabel;
    Engine::Ref<Engine::Image> sealImage;
    Engine::Ref<Engine::Button> ActionButton;
    Engine::Ref<Engine::Button> SealButton;
    Engine::Ref<Engine::Button> ToolTipButton;
    Engine::Ref<Engine::GameObject> topSpacer;
    // The seal of each ending in each state; filled by the layout.
    std::array<SealInfo, 6> sealInfo{};

    void Setup(MenuChoiceType endingType, Characters c, const SaveFileData& slot, RouteProgress current,
               const CharacterRouteData& route, StoryTime storyTime);
    void Reset();
    // The first entry of that ending and state; none without one.
    std::shared_ptr<Engine::Sprite> GetSprite(MenuChoiceType type, SealState state) const;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    static void ShowLabel(Engine::TextLabel* label, const std::string& text);
    void ShowSeal(MenuChoiceType type, SealState state);
};

} // namespace Talvorin
