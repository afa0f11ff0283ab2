#pragma once
// One compared row of the link-conflict dialog: the icon, the current and the other side.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

class LoginConflictCell : public Engine::Cloneable<LoginConflictCell, Engine::Component> {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/Dialogs/LoginConflictCell.prefab";

    Engine::Ref<Engine::TextLabel> leftText, rightText;
    Engine::Ref<Engine::Image> cellImage;

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    Engine::TextLabel* LeftText() const { return leftText.Get(); }
    Engine::TextLabel* RightText() const { return rightText.Get(); }
    Engine::Image* Icon() const { return cellImage.Get(); }
};

} // namespace Talvorin
