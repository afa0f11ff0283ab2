#pragma once
// The news popups as the story home runs them: one pass per call, with the caller's audience
// test. The live side installs the service; the null form completes at once.

#include <cstdint>
#include <functional>

#include "engine/core/Task.h"
#include "runtime/Enum.h"

namespace Talvorin {

enum class DisplayTitleNewsAudience : std::int32_t {
    None = 0,
    Start = 1,
    ExistingPlayersAfterPrologueRouteSelected = 2,
    OldPrologueBook3Completed = 3
};
RUNTIME_ENUM(DisplayTitleNewsAudience, None, Start, ExistingPlayersAfterPrologueRouteSelected,
             OldPrologueBook3Completed)

class INewsPopupsService {
public:
    // None: every audience shows.
    using AudienceFilter = std::function<bool(DisplayTitleNewsAudience)>;
    virtual ~INewsPopupsService() = default;
    virtual void ResetCooldown() = 0;
    virtual Engine::Task<void> DisplayNewsPopupsToUser(AudienceFilter filter) = 0;
};

class NullNewsService final : public INewsPopupsService {
public:
    void ResetCooldown() override {}
    Engine::Task<void> DisplayNewsPopupsToUser(AudienceFilter) override { co_return; }
};

} // namespace Talvorin
