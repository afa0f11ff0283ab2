#pragma once
// The banner closing the book screen: "to be continued" or "route complete", with two other
// routes to try.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class LayoutElement;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class ContinueSoonBanner : public Engine::Cloneable<ContinueSoonBanner> {
public:
    static constexpr float kCompletedHeight = 400.0f;
    static constexpr float kCompletedOffsetY = -40.0f;

    Engine::Ref<Engine::TextLabel> label;
    Engine::Ref<Engine::TextLabel> anotherStoryStr;
    Engine::Ref<Engine::Button> storyBtn1;
    Engine::Ref<Engine::Button> storyBtn2;

    void Awake() override;
    void OnDestroy() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void SetText(const std::string& text);
    void SetCompletedRouteBanner(bool reverseUnlocked);
};

} // namespace Talvorin
