/*
 * Holds one object's size overrides and its ignore flag for the layout code to read. The setters
 * store the value and then call Changed, which marks the layout for rebuilding instead of running
 * it at once. Enabling and disabling take the same route.
 */
#pragma once
// Overrides the sizes layout groups read from an object; -1 leaves a value to the
// object's other layout inputs (graphics, nested groups).

#include "engine/core/Component.h"

namespace Engine {

class LayoutElement : public Cloneable<LayoutElement> {
public:
    bool ignoreLayout() const { return mIgnoreLayout; }
    // The value is stored before Changed is called; setting an equal value still requests a
    // layout.
    void SetIgnoreLayout(bool on) {
        mIgnoreLayout = on;
        Changed();
    }
    float minWidth() const { return mMin[0]; }
    float minHeight() const { return mMin[1]; }
    float preferredWidth() const { return mPreferred[0]; }
    float preferredHeight() const { return mPreferred[1]; }
    float flexibleWidth() const { return mFlexible[0]; }
    float flexibleHeight() const { return mFlexible[1]; }
    void SetMinWidth(float v) {
        mMin[0] = v;
        Changed();
    }
    void SetMinHeight(float v) {
        mMin[1] = v;
        Changed();
    }
    void SetPreferredWidth(float v) {
        mPreferred[0] = v;
        Changed();
    }
    void SetPreferredHeight(float v) {
        mPreferred[1] = v;
        Changed();
    }
    void SetFlexibleWidth(float v) {
        mFlexible[0] = v;
        Changed();
    }
    void SetFlexibleHeight(float v) {
        mFlexible[1] = v;
        Changed();
    }

    // The axis is 0 for width and 1 for height, and it indexes the array unchecked.
    float Min(int axis) const { return mMin[axis]; }
    float Preferred(int axis) const { return mPreferred[axis]; }
    float Flexible(int axis) const { return mFlexible[axis]; }

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed();
    bool mIgnoreLayout = false;
    // Index 0 is the width and 1 the height, the same numbering as the layout groups' axis
    // argument.
    float mMin[2] = {-1, -1};
    float mPreferred[2] = {-1, -1};
    float mFlexible[2] = {-1, -1};
};

} // namespace Engine
