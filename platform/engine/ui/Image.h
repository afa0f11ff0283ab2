/*
 * Holds the state of a sprite graphic: two sprites, of which the override wins, and one settings
 * struct that the mesh builder reads. The setters written inline store and mark the vertices dirty
 * without comparing, so repeating a value still costs a rebuild. Drawing, raycasts and the dirty
 * flags come from Graphic.
 */
#pragma once
// A sprite drawn over the rect: simple, 9-sliced or filled (see ImageMesh).

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageMesh.h"

namespace Engine {

class Sprite;

class Image : public Cloneable<Image, Graphic> {
public:
    const std::shared_ptr<Sprite>& sprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Shown instead of `sprite` while set (button sprite states use it).
    const std::shared_ptr<Sprite>& overrideSprite() const { return mOverrideSprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    // Both branches are members, so this returns a reference to one of them and not to a
    // temporary. It holds an empty pointer when neither sprite is set.
    const std::shared_ptr<Sprite>& activeSprite() const { return mOverrideSprite ? mOverrideSprite : mSprite; }

    ImageType type() const { return mSettings.type; }
    void SetType(ImageType t) {
        mSettings.type = t;
        SetVerticesDirty();
    }
    float fillAmount() const { return mSettings.fillAmount; }
    void SetFillAmount(float amount);
    FillMethod fillMethod() const { return mSettings.fillMethod; }
    void SetFillMethod(FillMethod m) {
        mSettings.fillMethod = m;
        SetVerticesDirty();
    }
    int fillOrigin() const { return mSettings.fillOrigin; }
    // Stored as given. The straight fills treat 1 as right or top and any other value as left or
    // bottom; the radial ones clamp to 0..3.
    void SetFillOrigin(int origin) {
        mSettings.fillOrigin = origin;
        SetVerticesDirty();
    }
    bool fillClockwise() const { return mSettings.fillClockwise; }
    void SetFillClockwise(bool on) {
        mSettings.fillClockwise = on;
        SetVerticesDirty();
    }
    bool fillCenter() const { return mSettings.fillCenter; }
    void SetFillCenter(bool on) {
        mSettings.fillCenter = on;
        SetVerticesDirty();
    }
    bool preserveAspect() const { return mSettings.preserveAspect; }
    // Has no effect on sliced images.
    void SetPreserveAspect(bool on) {
        mSettings.preserveAspect = on;
        SetVerticesDirty();
    }
    float pixelsPerUnitMultiplier() const { return mSettings.pixelsPerUnitMultiplier; }
    // Divides the border thickness: 2 draws sliced borders half as thick.
    void SetPixelsPerUnitMultiplier(float m) {
        mSettings.pixelsPerUnitMultiplier = m;
        SetVerticesDirty();
    }

    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();

    std::shared_ptr<Texture2D> mainTexture() const override;
    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void PopulateMesh(UIMesh& mesh) override;

private:
    std::shared_ptr<Sprite> mSprite;
    std::shared_ptr<Sprite> mOverrideSprite;
    // The pivot in here is not kept current; PopulateMesh fills it in on a copy.
    ImageMeshSettings mSettings;
};

} // namespace Engine
