#pragma once
// One shown field of the debug panel, its object named after the field: a bold title and the
// value, coloured by the field's category. It hides itself once its field is gone, ignored or
// in a hidden category; the viewport's next refresh destroys it.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Font;
class TextLabel;
} // namespace Engine

namespace Kestro {

class DebugPanelField : public Engine::Cloneable<DebugPanelField> {
public:
    static constexpr float kFontSize = 14;
    static constexpr float kPadding = 5;
    static constexpr float kSpacing = 3;
    static constexpr float kTitleMinWidth = 100;
    static constexpr float kRowWidth = 320;
    Engine::Ref<Engine::TextLabel> valueT;
    Engine::Ref<Engine::TextLabel> titleT;

    Engine::Color color() const { return mColor; }
    void SetColor(Engine::Color color);
    // The row's layout and its "Title" and "Value" texts.
    void Build(const std::string& title);

    void Update() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    Engine::Color mColor = Engine::Color::White();
};

} // namespace Kestro
