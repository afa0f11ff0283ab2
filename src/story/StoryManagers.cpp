#include "story/StoryManagers.h"

#include "engine/core/ResetRegistry.h"

namespace Talvorin {

namespace {

struct Providers {
    std::function<SaveFileManager*()> story;
    std::function<AppSaveFileManager*()> app;
};

Providers& P() {
    static Providers providers;
    return providers;
}

const Engine::ResetRegistration kReset{"Talvorin.StoryManagers", [] { P() = Providers(); }};

} // namespace

SaveFileManager* StoryManagers::Story() { return P().story ? P().story() : nullptr; }
AppSaveFileManager* StoryManagers::App() { return P().app ? P().app() : nullptr; }

void StoryManagers::Set(std::function<SaveFileManager*()> story, std::function<AppSaveFileManager*()> app) {
    P() = Providers{std::move(story), std::move(app)};
}

} // namespace Talvorin
