/*
 * Builds a list of text rows by cloning a template. AddRow places, fills, colours and parents each
 * clone, then records it in Rows, which drives both the colouring and the clean-up in Shutdown.
 */
#include "ui/AltRowPanelWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Transform.h"
#include "ui/TextRowWidget.h"
#include "ui/UIHelpers.h"

namespace Talvorin {

void AltRowPanelWidget::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(RowTemplate, rowContainer);
    for (auto& row : Rows) {
        visitor.Visit(row);
    }
}

// An empty list also restarts the colouring at the even colour.
void AltRowPanelWidget::Initialize() { Rows.clear(); }

void AltRowPanelWidget::AddRow(const std::string& text) {
    if (!RowTemplate) {
        return;
    }
    Engine::GameObject* object = Engine::Instantiate(RowTemplate->gameObject());
    TextRowWidget* row = object != nullptr ? object->GetComponent<TextRowWidget>() : nullptr;
    if (row == nullptr) {
        return;
    }
    UIHelpers::SetWorldPosition(object->transform(), {0, 0, 0});
    object->transform().SetRotation(Engine::Quaternion::Identity());
    object->SetActive(true);
    // The count is taken before this row joins: the first row sees 0 and is even, the second sees
    // 1 and is odd.
    row->Setup(text, Rows.size() % 2 == 1 ? oddRowColor : evenRowColor);
    if (rowContainer) {
        object->SetParent(rowContainer.Get(), true);
    }
    Rows.emplace_back(row);
}

void AltRowPanelWidget::Shutdown() {
    for (auto& row : Rows) {
        if (row) {
            Engine::Object::Destroy(&row->gameObject());
        }
    }
    UIBase::Shutdown();
}

} // namespace Talvorin
