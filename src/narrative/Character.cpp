/*
 * Finds a character's shown name and its portraits by comparing lowercased copies of the text, and
 * hands its dialog reference to a visitor.
 */
#include "narrative/Character.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceVisitor.h"
#include "narrative/SayDialog.h"
#include "runtime/TextInfo.h"

namespace Tessel {

std::string Character::NameText() const { return nameText.empty() ? gameObject().name() : nameText; }

const Character::Portrait* Character::GetPortrait(std::string_view name) const {
    if (name.empty())
        return nullptr;
    // The wanted name is lowered once, before the loop; among portraits whose names differ only in
    // case, the earliest in the list wins.
    const std::string wanted = Runtime::TextInfo::ToLower(name);
    for (const Portrait& portrait : portraits) {
        if (Runtime::TextInfo::ToLower(portrait.name) == wanted)
            return &portrait;
    }
    return nullptr;
}

std::vector<std::string> Character::GetPortraits(std::string_view name) const {
    if (!name.empty())
        Engine::Debug::LogError("Search for character sprite by name isn't supported");
    return {};
}

bool Character::NameStartsWith(std::string_view text) const {
    // Either name may match: an object "Hero" with the name text "Ann" answers to both "he" and
    // "AN".
    const std::string prefix = Runtime::TextInfo::ToLower(text);
    return Runtime::TextInfo::ToLower(gameObject().name()).starts_with(prefix) ||
           Runtime::TextInfo::ToLower(nameText).starts_with(prefix);
}

void Character::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(setSayDialog); }

} // namespace Tessel
