#pragma once
// One row of a text table: a rich-text label over a coloured background.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class Image;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class TextRowWidget : public Engine::Cloneable<TextRowWidget> {
public:
    Engine::Ref<Engine::TextLabel> labelField;
    Engine::Ref<Engine::Image> bg;

    void Setup(const std::string& text, Engine::Color colour);
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Talvorin
