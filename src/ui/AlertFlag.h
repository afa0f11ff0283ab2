/*
 * Shows or hides a button's dot by switching the image's whole game object on or off; without an
 * image the call does nothing.
 */
#pragma once
// An attention dot on a button.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Talvorin {

class AlertFlag : public Engine::Cloneable<AlertFlag> {
public:
    Engine::Ref<Engine::Image> alertSprite;

    void ToggleAlertSprite(bool isOn) {
        if (alertSprite)
            alertSprite->gameObject().SetActive(isOn);
    }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Talvorin
