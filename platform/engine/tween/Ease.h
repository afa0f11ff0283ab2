#pragma once
// Easing curves, loop kinds and the option enums of the tweens.

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Goes to the end and back `overshoot` times (rounded, at least 1): an odd count ends
    // at the end value, an even one back at the start.
    Flash,
};

// Restart: each loop from the start. Yoyo: forwards, then backwards (the ease mirrored).
// Incremental: each loop continues from where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

// Fast: the shortest way to the end angles. FastBeyond360: the angles as given, so 720
// turns twice. LocalAxisAdd: the angles are added about the object's own axes.
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd };

enum class PathType { Linear, CatmullRom };

} // namespace Engine
