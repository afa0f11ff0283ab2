/*
 * Renders a set of portrait options as labelled text, with one item to a line and nothing in the
 * options changed.
 */
#include "narrative/PortraitOptions.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "narrative/Character.h"

namespace Tessel {

std::string PortraitOptions::ToString() const {
    // Null pointers are printed as "none", so partly filled options can be logged.
    const auto name = [](const Character* c) { return c ? c->gameObject().name() : std::string("none"); };
    const auto position = [](const Engine::RectTransform* p) {
        return p ? p->gameObject().name() : std::string("none");
    };
    std::string out = "character: " + name(character) + "\nreplacedCharacter: " + name(replacedCharacter) + "\n";
    // An empty list adds no portrait lines at all.
    for (std::size_t i = 0; i < portraits.size(); ++i)
        out += "portrait " + std::to_string(i) + ": " + portraits[i] + "\n";
    // A set callback is shown only as "set". std::to_string prints six decimals, so a fade of 0.5
    // reads 0.500000.
    out += "display: " + std::string(Runtime::EnumToString(display)) + "\nfromPosition: " + position(fromPosition) +
           "\ntoPosition: " + position(toPosition) + "\nmove: " + (move ? "true" : "false") +
           "\nwaitUntilFinished: " + (waitUntilFinished ? "true" : "false") +
           "\nonComplete: " + (onComplete ? "set" : "none") + "\nfadeDuration: " + std::to_string(fadeDuration) +
           "\nmoveDuration: " + std::to_string(moveDuration);
    return out;
}

} // namespace Tessel
