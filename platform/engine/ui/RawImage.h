#pragma once
// A texture drawn over the rect through a UV rectangle (0..1, origin bottom left).

#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class RawImage : public Cloneable<RawImage, Graphic> {
public:
    const std::shared_ptr<Texture2D>& texture() const { return mTexture; }
    void SetTexture(std::shared_ptr<Texture2D> texture);
    Rect uvRect() const { return mUvRect; }
    void SetUvRect(Rect r) {
        mUvRect = r;
        SetVerticesDirty();
    }
    void SetNativeSize();

    std::shared_ptr<Texture2D> mainTexture() const override;

protected:
    void PopulateMesh(UIMesh& mesh) override;

private:
    std::shared_ptr<Texture2D> mTexture;
    Rect mUvRect{0, 0, 1, 1};
};

} // namespace Engine
