#pragma once
// Lays out the Story tab: the view group with the story home.

namespace Engine {
class GameObject;
}

namespace Talvorin {

class UIMenuGroup;

class StoryHomeTemplate {
public:
    static UIMenuGroup* Build(Engine::GameObject& area);
};

} // namespace Talvorin
