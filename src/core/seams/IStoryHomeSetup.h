#pragma once
// The live side's part of the story home's set-up (tracking check, news popups, notification
// reminder), one run at a time. The null form does nothing.

#include "engine/core/Task.h"

namespace Talvorin {

class IStoryHomeSetup {
public:
    virtual ~IStoryHomeSetup() = default;
    // A run asked for while one is going is skipped.
    virtual Engine::Task<void> RunHomeSetup() = 0;
    virtual bool IsRunning() const = 0;
};

class NullStoryHomeSetup final : public IStoryHomeSetup {
public:
    Engine::Task<void> RunHomeSetup() override { co_return; }
    bool IsRunning() const override { return false; }
};

} // namespace Talvorin
