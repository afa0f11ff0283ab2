#include "narrative/Character.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "narrative/SayDialog.h"

namespace Tessel {

std::string Character::NameText() const { return nameText.empty() ? gameObject().name() : nameText; }

const Character::Portrait* Character::GetPortrait(std::string_view name) const {
    for (const Portrait& portrait : portraits) {
        if (portrait.name == name)
            return &portrait;
    }
    return nullptr;
}

void Character::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(setSayDialog); }

} // namespace Tessel
