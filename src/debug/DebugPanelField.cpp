/*
 * Shows one field of the panel by polling: each frame the row looks up its object's name in the
 * panel's parameters and copies the value over when it differs. When the field may no longer be
 * shown, the row asks the viewport to hide it. Build creates the labels in the colour held so far,
 * so SetColor works both before and after it.
 */
#include "debug/DebugPanelField.h"

#include "debug/DebugPanel.h"
#include "debug/DebugPanelViewport.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>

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
    // Laid out once by hand (padding 5, 5, spacing 3, the title at least 100 wide): a value that
    // changes every frame then costs no layout pass, for the row or the list.
    auto& rowRect = gameObject().AddComponent<Engine::RectTransform>();
    transform().SetLocalScale(Engine::Vector3::One());
    auto text = [this](const char* name, const std::string& shown, bool bold) -> Engine::TextLabel& {
        auto* object = Engine::GameObject::Create(name, &gameObject());
        object->AddComponent<Engine::RectTransform>();
        auto& label = object->AddComponent<Engine::TextLabel>();
        label.SetFont(DebugPanelViewport::arial());
        label.SetFontSize(kFontSize);
        label.SetColor(mColor);
        label.SetWrapping(false);
        // The flag decides markup as well as weight: the title needs its bold tag read, so its own
        // text is escaped, while the value is plain and shows any tags as typed.
        label.SetRichText(bold);
        label.SetRaycastTarget(false);
        label.SetText(bold ? "<b>" + DebugPanel::EscapeRichText(shown) + "</b>" : shown);
        object->transform().SetLocalScale(Engine::Vector3::One());
        return label;
    };
    titleT = &text("Title", title, true);
    valueT = &text("Value", "", false);
    const float titleWidth = std::max(kTitleMinWidth, titleT->preferredWidth());
    // The title alone sets the row's height; a value with more lines does not make it grow.
    const float height = titleT->preferredHeight();
    auto& titleRect = *titleT->gameObject().GetComponent<Engine::RectTransform>();
    titleRect.SetAnchors({0, 0}, {0, 1});
    titleRect.SetPivot({0, 0.5f});
    titleRect.SetSizeDelta({titleWidth, 0});
    titleRect.SetAnchoredPosition({kPadding, 0});
    auto& valueRect = *valueT->gameObject().GetComponent<Engine::RectTransform>();
    valueRect.SetAnchors({0, 0}, {1, 1});
    valueRect.SetPivot({0, 0.5f});
    // With a short title the value starts at 5 + 100 + 3 = 108 and ends 5 before the right edge,
    // which leaves it 207 of a row 320 wide.
    valueRect.SetOffsetMin({kPadding + titleWidth + kSpacing, 0});
    valueRect.SetOffsetMax({-kPadding, 0});
    auto& element = gameObject().AddComponent<Engine::LayoutElement>();
    element.SetPreferredHeight(height);
    element.SetMinHeight(height);
    element.SetPreferredWidth(kRowWidth);
    (void)rowRect;
}

void DebugPanelField::Update() {
    if (!valueT)
        return;
    DebugPanel* panel = DebugPanel::Existing();
    const std::string& name = gameObject().name();
    // Without a panel the iterator is a mere placeholder; the tests below short-circuit before it
    // is compared or read.
    auto field = panel ? panel->parameters.find(name) : decltype(panel->parameters.end()){};
    bool keep = panel && field != panel->parameters.end();
    if (keep) {
        const std::string& category = field->second.category;
        auto shown = panel->categories.find(category);
        keep = !(panel->ignoreDefLog && DebugPanel::IsDeflog(category)) && shown != panel->categories.end() &&
               shown->second;
    }
    if (!keep) {
        // The row is only deactivated, so its name stays valid during the call. The return is
        // needed because the iterator may point at no field.
        DebugPanelViewport::RemoveField(name);
        return;
    }
    if (valueT->text() != field->second.value)
        valueT->SetText(field->second.value);
}

} // namespace Kestro
