#pragma once
// Lays out a character's book screen: the banner header over the books' accordion.

namespace Engine {
class GameObject;
}

namespace Talvorin {

class BookView;

class BookViewTemplate {
public:
    static BookView& Build(Engine::GameObject& characterView);
};

} // namespace Talvorin
