#pragma once
// The writer of a scene's text object (not a say dialog): types into the object's label under
// the same tags, without the narrative log.

#include <string>

#include "engine/core/Component.h"
#include "narrative/Writer.h"

namespace Engine {
class TextLabel;
} // namespace Engine

namespace Tessel {

class TextObjectWriter : public Engine::Cloneable<TextObjectWriter> {
public:
    Writer writer;

    TextObjectWriter() = default;
    TextObjectWriter(const TextObjectWriter& other);

    // The object's writer, made on first use.
    static TextObjectWriter& Of(Engine::GameObject& object);
    // A text object's label: its own, else the first under it (a button's, a toggle's).
    static Engine::TextLabel* Label(const Engine::GameObject& object);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    std::string mShown; // the writer's text last put on the label; other texts set there stay
};

} // namespace Tessel
