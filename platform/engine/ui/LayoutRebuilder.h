#pragma once
// Rebuilds layout: marked roots once per frame in the layout phase (only the dirty
// subtrees), or one subtree at once on request.

namespace Engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Marks the top of the unbroken chain of layout groups above `rect` (or `rect`
    // itself when it controls its own size) for the next layout phase.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // The layout phase: rebuilds what was marked and what changed its children.
    static void RebuildDirty();
    static int PendingCount();
};

} // namespace Engine
