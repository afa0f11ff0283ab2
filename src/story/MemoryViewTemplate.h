#pragma once
// Lays out a character's memories screen: the banner header, the gallery's grid and the large
// view of one illustration.

namespace Engine {
class GameObject;
}

namespace Talvorin {

class MemoryView;

class MemoryViewTemplate {
public:
    static MemoryView& Build(Engine::GameObject& characterView);
};

} // namespace Talvorin
