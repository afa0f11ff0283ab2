/*
 * Creates the achievement seam with NullAchievementManager on first use, then returns that same
 * seam.
 */
#include "core/seams/Achievements.h"

namespace Talvorin {

Seam<IAchievementManager>& Achievements::Service() {
    static auto& seam = Seam<IAchievementManager>::Create<NullAchievementManager>("Talvorin.Achievements.Service");
    return seam;
}

} // namespace Talvorin
