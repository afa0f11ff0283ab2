#include "debug/DebugPanelField.h"

#include "debug/DebugPanel.h"
#include "debug/DebugPanelViewport.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Kestro {

void DebugPanelField::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(valueT, titleT); }

void DebugPanelField::SetColor(Engine::Color color) {
    mColor = color;
    if (titleT)
        titleT->SetColor(color);
    if (valueT)
        valueT->SetColor(color);
}

void DebugPanelField::Build(const std::string& title) {
    gameObject().AddComponent<Engine::RectTransform>();
    auto& layout = gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    layout.SetPadding({5, 5, 0, 0});
    layout.spacing = 3;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    transform().SetLocalScale(Engine::Vector3::One());

    auto text = [this](const char* name, const std::string& shown, bool bold) -> Engine::TextLabel& {
        auto* object = Engine::GameObject::Create(name, &gameObject());
        object->AddComponent<Engine::RectTransform>();
        auto& label = object->AddComponent<Engine::TextLabel>();
        label.SetFont(DebugPanelViewport::arial());
        label.SetFontSize(14);
        label.SetColor(mColor);
        label.SetWrapping(false);
        label.SetRichText(false);
        label.SetRaycastTarget(false);
        label.SetText(bold ? "<b>" + DebugPanel::EscapeRichText(shown) + "</b>" : shown);
        if (bold) {
            label.SetRichText(true);
            object->AddComponent<Engine::LayoutElement>().SetMinWidth(100);
        }
        object->transform().SetLocalScale(Engine::Vector3::One());
        return label;
    };
    titleT = &text("Title", title, true);
    valueT = &text("Value", "", false);
}

void DebugPanelField::Update() {
    if (!valueT)
        return;
    DebugPanel* panel = DebugPanel::Existing();
    const std::string& name = gameObject().name();
    auto field = panel ? panel->parameters.find(name) : decltype(panel->parameters.end()){};
    bool keep = panel && field != panel->parameters.end();
    if (keep) {
        const std::string& category = field->second.category;
        auto shown = panel->categories.find(category);
        keep = !(panel->ignoreDefLog && DebugPanel::IsDeflog(category)) && shown != panel->categories.end() &&
               shown->second;
    }
    if (!keep) {
        DebugPanelViewport::RemoveField(name);
        return;
    }
    if (valueT->text() != field->second.value)
        valueT->SetText(field->second.value);
}

} // namespace Kestro
