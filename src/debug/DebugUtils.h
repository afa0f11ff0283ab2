#pragma once
// Developer diagnostics: the wheel-of-fortune statistics and a debug spin, reward dumps as
// comma-separated text, object-tree search and printing.

#include "core/debug/IDailyFortuneDebug.h"
#include "save/RewardItem.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class RectTransform;
} // namespace Engine

namespace Talvorin {

class DebugUtils {
public:
    static constexpr int kIterations = 100;
    static constexpr int kCopiesForComplete = 3;
    static constexpr int kTrinketsForDone = 12;
    static constexpr int kMaxSpinsPerIteration = 10000;

    // The Monte-Carlo run over wheels drawn as copies; the report is logged and answered.
    static std::string SpinStats(IDailyFortuneDebug& wheel);
    static std::string SpinStats();
    // One free-weighted spin of a random wheel, granted, then an app upload.
    static void SpinDailyFortune(IDailyFortuneDebug& wheel);
    static void SpinDailyFortune();

    static std::string PrintRewardsCSVRow(const std::vector<RewardItem>& rewards);
    static std::string PrintRewardsCSVCol(const std::vector<std::string>& headerColOrder,
                                          const std::vector<RewardItem>& rewards);

    static Engine::GameObject* Search(Engine::GameObject* t, const std::string& name);
    static std::string PrintAll(const Engine::GameObject& t);
    static std::string PrintParent(const Engine::GameObject* t, int depth);
    static std::string PrintAll(const Engine::RectTransform& t, bool includeName);
};

} // namespace Talvorin
