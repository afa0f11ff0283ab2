#pragma once
// The Story tab's page: the story layer lays it out; until it does, the tab shows an empty page.

#include <functional>

namespace Engine {
class GameObject;
}

namespace Talvorin {

class UIMenuGroup;

class StoryTabPage {
public:
    using Builder = std::function<UIMenuGroup*(Engine::GameObject& area)>;
    static void SetBuilder(Builder builder);
    // None without a builder.
    static UIMenuGroup* Build(Engine::GameObject& area);
};

} // namespace Talvorin
