#pragma once
// The easing equations: progress 0..1 in, eased progress out (0 at 0 and 1 at 1 for all
// but Flash; Back and Elastic overshoot in between).

#include "engine/tween/Ease.h"

namespace Engine {

class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;
    // `overshoot`: Back's overshoot, Elastic's amplitude, Flash's count. `period`: Elastic's
    // period (0 picks the usual 0.3).
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);
};

} // namespace Engine
