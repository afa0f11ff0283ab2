/*
 * Moves a clip's frame number one step and applies the wrap rule at whichever end was passed; the
 * caller holds all the state.
 */
#include "boardgame/QVAnimationClipData.h"

#include <algorithm>

namespace Talvorin {

int QVAnimationClipData::UpdateFrame(int& frame, WrapType wrap, bool& incrementing, int frameCount, bool& playing) {
    const int last = frameCount - 1;
    if (incrementing) {
        ++frame;
        if (frame >= frameCount) {
            switch (wrap) {
            case WrapType::Once:
                frame = last;
                playing = false;
                break;
            case WrapType::Loop: frame = 0; break;
            // Turns around without repeating the end frame: four frames run 0, 1, 2, 3, 2, 1, 0,
            // 1.
            case WrapType::PingPong:
                incrementing = false;
                frame = frameCount - 2;
                break;
            case WrapType::ClampForever: frame = last; break;
            default: break;
            }
        }
    } else {
        --frame;
        if (frame < 0) {
            switch (wrap) {
            case WrapType::Once:
                frame = 0;
                playing = false;
                break;
            case WrapType::Loop: frame = last; break;
            case WrapType::PingPong:
                incrementing = true;
                frame = 1;
                break;
            case WrapType::ClampForever: frame = 0; break;
            default: break;
            }
        }
    }
    // Covers short clips and wrap values without a rule: a one-frame PingPong turns to -1 and
    // comes back to 0.
    frame = ClampFrameNumber(frame, frameCount);
    return frame;
}

int QVAnimationClipData::ClampFrameNumber(int frame, int frameCount) {
    return std::clamp(frame, 0, std::max(0, frameCount - 1));
}

} // namespace Talvorin
