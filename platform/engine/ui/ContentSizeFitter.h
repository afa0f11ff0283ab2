#pragma once
// Sizes its own rect to its min or preferred size along each axis.

#include "engine/core/Component.h"

namespace Engine {

class ContentSizeFitter : public Cloneable<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit() const { return mFit[0]; }
    FitMode verticalFit() const { return mFit[1]; }
    void SetHorizontalFit(FitMode m) {
        mFit[0] = m;
        SetDirty();
    }
    void SetVerticalFit(FitMode m) {
        mFit[1] = m;
        SetDirty();
    }

    void SetLayout(int axis);
    void OnEnable() override { SetDirty(); }
    void SetDirty();

private:
    FitMode mFit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace Engine
