#pragma once
// Lays out an accordion list (scroll view, viewport mask, content with its layout parts)
// and plain entries of a titled header over a body of a fixed open height.

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <string>

namespace Engine {
class GameObject;
}

namespace Talvorin {

class Accordion;
class AccordionItem;
struct AccordionEntry;

class AccordionBuilder {
public:
    // A scroll view of `size` under `parent` whose content carries the accordion.
    static Accordion& MakeList(Engine::GameObject& parent, Engine::Vector2 size);
    // Header and body objects for an entry, made under the accordion's content; Setup places them.
    static AccordionEntry MakeEntry(Accordion& accordion, const std::string& title, float headerHeight,
                                    float bodyHeight, Engine::Color bodyColor = {0.95f, 0.92f, 0.98f, 1.0f});
    // The body alone, for an entry whose header is built elsewhere.
    static AccordionItem& MakeBody(Accordion& accordion, const std::string& title, float bodyHeight,
                                   Engine::Color bodyColor = {0.95f, 0.92f, 0.98f, 1.0f});
};

} // namespace Talvorin
