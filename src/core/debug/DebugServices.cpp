/*
 * Supplies do-nothing implementations of the debug interfaces and the accessors that hand out a
 * seam for each. An accessor creates its seam on the first call, naming the matching null class,
 * and returns the same reference from then on, so callers share one seam per interface. The null
 * classes answer with empty lists, empty optionals, false or -1, and the stage steps that take a
 * callback run it at once.
 */
#include "core/debug/DebugServices.h"

#include "foundation/Logger.h"

namespace Talvorin {

namespace {

class NoDailyFortune final : public IDailyFortuneDebug {
public:
    std::vector<Prize> DrawWheelCopy() override { return {}; }
    // -1 lies outside any list, so a caller has to test the index before using it on the prizes.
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

// No assets and no stage: there is nothing to preview, and every stage step ends at once.
class NoEncounterPreview final : public IEncounterPreview {
public:
    std::optional<Line> DayLine(int, int, bool) override { return std::nullopt; }
    std::optional<Line> NightLine(int, int, bool) override { return std::nullopt; }
    std::optional<Line> FamiliarLine(const std::string&, int, bool) override { return std::nullopt; }
    std::optional<Meeting> MeetingText(int, bool, int, int) override { return std::nullopt; }
    std::string Avatar(int) override { return {}; }
    bool HasBackground(int, bool) override { return false; }
    void SoftClose() override {}
    // The callback runs before this returns, so a sequence chained through `done` moves on instead
    // of waiting for a stage that never answers. `done` must hold a function, because calling an
    // empty std::function throws.
    void FadeView(int, bool, bool, Done done) override { done(); }
    void Show(int, const std::vector<std::string>&, Spot, Spot, bool, Done done) override { done(); }
    void ChangePortrait(int, const std::vector<std::string>&) override {}
    void BringToFront(int) override {}
    void Say(const std::string&, Done done) override { done(); }
    void Hide(int, Spot, Done done) override { done(); }
};

class NoTarotDeck final : public ITarotDeckSource {
public:
    std::vector<Card> Cards() override { return {}; }
};

} // namespace

Seam<IEncounterPreview>& DebugServices::EncounterPreview() {
    // A local static is initialised on the first call only, so Create runs once and does not
    // depend on the initialisation order of other source files.
    static auto& seam = Seam<IEncounterPreview>::Create<NoEncounterPreview>("Talvorin.DebugServices.EncounterPreview");
    return seam;
}

Seam<ITarotDeckSource>& DebugServices::TarotDeck() {
    static auto& seam = Seam<ITarotDeckSource>::Create<NoTarotDeck>("Talvorin.DebugServices.TarotDeck");
    return seam;
}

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
