#pragma once
// A story character of the scene: name text and colour, portraits by name (each a list of
// layers drawn in order), the side its pictures face and its own say dialog, if any.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "runtime/Enum.h"

namespace Tessel {

class SayDialog;

class Character : public Engine::Cloneable<Character> {
public:
    enum class FacingDirection { None, Left, Right, Front };
    RUNTIME_NESTED_ENUM(FacingDirection, None, Left, Right, Front)
    struct Portrait {
        std::string name;
        std::vector<std::string> layers;
    };

    std::string nameText;
    std::string nameColor = "#ffffff";
    FacingDirection portraitsFace = FacingDirection::Front;
    std::vector<Portrait> portraits;
    std::string soundEffect;
    Engine::Ref<SayDialog> setSayDialog;

    // The name the dialogs show: the name text, else the object's name.
    std::string NameText() const;
    const Portrait* GetPortrait(std::string_view name) const;

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Tessel
