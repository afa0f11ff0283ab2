#include "core/debug/DebugServices.h"

#include "foundation/Logger.h"

namespace Talvorin {

namespace {

class NoDailyFortune final : public IDailyFortuneDebug {
public:
    std::vector<Prize> DrawWheelCopy() override { return {}; }
    int GetRewardIndex(bool, const std::vector<Prize>&) override { return -1; }
    std::vector<Prize> RandomWheelPrizes(int) override { return {}; }
    void GiveReward(const Prize&) override {}
};

class NoPlayThroughBot final : public IPlayThroughBot {
public:
    bool Start() override {
        Logger::LogWarning("The play-through bot is not part of this build");
        return false;
    }
};

class NoRegistrar final : public IDebugRegistrar {
public:
    void RegisterDebugEntries(DebugManager&) override {}
};

} // namespace

Seam<IDailyFortuneDebug>& DebugServices::DailyFortune() {
    static auto& seam = Seam<IDailyFortuneDebug>::Create<NoDailyFortune>("Talvorin.DebugServices.DailyFortune");
    return seam;
}

Seam<IPlayThroughBot>& DebugServices::PlayThroughBot() {
    static auto& seam = Seam<IPlayThroughBot>::Create<NoPlayThroughBot>("Talvorin.DebugServices.PlayThroughBot");
    return seam;
}

Seam<IDebugRegistrar>& DebugServices::LiveStream() {
    static auto& seam = Seam<IDebugRegistrar>::Create<NoRegistrar>("Talvorin.DebugServices.LiveStream");
    return seam;
}

} // namespace Talvorin
