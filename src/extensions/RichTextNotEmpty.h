#pragma once

#include "engine/core/Component.h"
#include "extensions/SerializableEvents.h"

namespace Jyr::Plugins {

// Tells whether the ReactiveRichText on its object holds glyphs, at every change of its text
// (the text present when it wires up is not announced).
class RichTextNotEmpty : public Engine::Cloneable<RichTextNotEmpty> {
public:
    RichTextNotEmpty() = default;
    RichTextNotEmpty(const RichTextNotEmpty& other) : Cloneable(other) {}
    RichTextNotEmpty& operator=(const RichTextNotEmpty&) = delete;

    void Awake() override { Wire(); }
    void OnEnable() override { Wire(); }
    void OnDestroy() override;

    BoolEvent onTextNotEmptyOrWhitespace;

private:
    void Wire();
    Engine::Delegate<void(const std::string&)>::Token mToken = 0;
    class ReactiveRichText* mSource = nullptr;
};

} // namespace Jyr::Plugins
