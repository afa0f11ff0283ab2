#pragma once
// A story character of the scene: name text and colour, portraits by name (each a list of
// layers drawn in order), the side its pictures face, its own say dialog, if any, and where
// it stands on its stage.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "narrative/FacingDirection.h"
#include "narrative/PortraitState.h"

namespace Tessel {

class SayDialog;

class Character : public Engine::Cloneable<Character> {
public:
    using FacingDirection = Tessel::FacingDirection;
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
    PortraitState portaitState;

    PortraitState& State() { return portaitState; }
    const PortraitState& State() const { return portaitState; }

    // The name the dialogs show: the name text, else the object's name.
    std::string NameText() const;
    // The first portrait of that name, ignoring case; none for an empty name or no match.
    const Portrait* GetPortrait(std::string_view name) const;
    // Portraits are not searched by name in sprite lists: none for an empty name, else an error
    // and an empty list.
    std::vector<std::string> GetPortraits(std::string_view name) const;
    // The object's name or the name text starts with `text`, ignoring case.
    bool NameStartsWith(std::string_view text) const;
    // The key of the name in the localization tables: "CHARACTER." + the name text.
    std::string GetStringId() const { return "CHARACTER." + NameText(); }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Tessel
