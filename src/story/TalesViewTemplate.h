#pragma once
// Lays out the tales list: the accordion the tales are built into and the sprite sets of the
// read buttons (free and priced, each with its unread look).

namespace Engine {
class GameObject;
}

namespace Talvorin {

class TalesView;

class TalesViewTemplate {
public:
    static constexpr const char* kReadButtonNew = "Assets/Art/Tales/ReadButtonNew.png";
    static constexpr const char* kReadButtonCoinsNew = "Assets/Art/Tales/ReadButtonCoinsNew.png";

    static TalesView& Build(Engine::GameObject& parent);
};

} // namespace Talvorin
