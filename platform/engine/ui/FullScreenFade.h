#pragma once
// A picture over the whole screen, above every other canvas, for fades through a colour or a
// texture. It draws nothing while its alpha is 0 and never takes a touch.

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <memory>

namespace Engine {

class RawImage;
class Texture2D;

class FullScreenFade : public Cloneable<FullScreenFade> {
public:
    static constexpr int kSortingOrder = 32000;

    // The fade of the running scene; made on first use.
    static FullScreenFade& Instance();
    // A texture of one colour, `width` x `height` pixels (what a fade without a texture shows).
    static std::shared_ptr<Texture2D> CreateColorTexture(Color color, int width = 32, int height = 32);

    void Awake() override;

    void SetColor(Color color);
    Color color() const { return mColor; }
    // None: plain colour.
    void SetTexture(std::shared_ptr<Texture2D> texture);
    void SetAlpha(float alpha);
    float alpha() const { return mAlpha; }

private:
    void Apply();

    RawImage* mImage = nullptr;
    Color mColor{0, 0, 0, 1};
    float mAlpha = 0;
};

} // namespace Engine
