#pragma once
// Lays out a book's price button: the green button, the coin icon and the price.

namespace Engine {
class GameObject;
}

namespace Talvorin {

class BuyBookButton;

class BuyBookButtonTemplate {
public:
    static constexpr float kWidth = 420.0f;
    static constexpr float kHeight = 100.0f;
    // The tutorial points at the first of these by this name.
    static constexpr const char* kName = "BuyBookButton";

    static BuyBookButton& Build(Engine::GameObject& parent, int price);
};

} // namespace Talvorin
