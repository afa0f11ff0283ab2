#pragma once
// One ending of a route inside the route popup: completed, being read, next up, locked or still
// to be continued, with its progress bar, seal and the button that starts its finale.

#include <cstdint>
#include <functional>

#include "core/app/Characters.h"
#include "engine/core/Ref.h"
#include "save/MenuChoiceType.h"
#include "save/RouteProgress.h"
#include "ui/UIBase.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class CharacterRouteData;
class SaveFileData;

class UprightReversedWidget : public Engine::Cloneable<UprightReversedWidget, UIBase> {
public:
    using StoryTime = std::function<void(std::int32_t book, std::int32_t chapter, bool startingNewBook)>;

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

    void Setup(MenuChoiceType endingType, Characters c, const SaveFileData& slot, RouteProgress current,
               const CharacterRouteData& route, StoryTime storyTime);
    void Reset();
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    static void ShowLabel(Engine::TextLabel* label, const std::string& text);
};

} // namespace Talvorin
