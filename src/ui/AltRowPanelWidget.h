#pragma once
// A panel of text rows whose backgrounds alternate between two colours (prize tables).

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "ui/UIBase.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Talvorin {

class TextRowWidget;

class AltRowPanelWidget : public Engine::Cloneable<AltRowPanelWidget, UIBase> {
public:
    // The row every AddRow copies.
    Engine::Ref<TextRowWidget> RowTemplate;
    Engine::Ref<Engine::GameObject> rowContainer;
    Engine::Color evenRowColor = Engine::Color::White();
    Engine::Color oddRowColor = Engine::Color::White();
    std::vector<Engine::Ref<TextRowWidget>> Rows;

    void Initialize() override;
    void AddRow(const std::string& text);
    void Shutdown() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Talvorin
