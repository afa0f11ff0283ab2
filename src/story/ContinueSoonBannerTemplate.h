#pragma once
// Lays out the book screen's closing banner: its text, the "play another story" line and the
// two route buttons, all under one content child.

namespace Engine {
class GameObject;
}

namespace Talvorin {

class ContinueSoonBanner;

class ContinueSoonBannerTemplate {
public:
    static constexpr float kWidth = 900.0f;
    static constexpr float kHeight = 360.0f;

    static ContinueSoonBanner& Build(Engine::GameObject& parent);
};

} // namespace Talvorin
