/*
 * Gives access to the story, app and session save managers through three replaceable functions.
 * Each request calls its function anew, so no manager is cached here; Set swaps all three
 * together, and a reset empties them.
 */
#include "story/StoryManagers.h"

#include "engine/core/ResetRegistry.h"

namespace Talvorin {

namespace {

struct Providers {
    std::function<SaveFileManager*()> story;
    std::function<AppSaveFileManager*()> app;
    std::function<SessionSaveFileManager*()> session;
};

Providers& P() {
    static Providers providers;
    return providers;
}

const Engine::ResetRegistration kReset{"Talvorin.StoryManagers", [] { P() = Providers(); }};

} // namespace

// Without a provider the answer is null, which is also the state after a reset.
SaveFileManager* StoryManagers::Story() { return P().story ? P().story() : nullptr; }
AppSaveFileManager* StoryManagers::App() { return P().app ? P().app() : nullptr; }
SessionSaveFileManager* StoryManagers::Session() { return P().session ? P().session() : nullptr; }

void StoryManagers::Set(std::function<SaveFileManager*()> story, std::function<AppSaveFileManager*()> app,
                        std::function<SessionSaveFileManager*()> session) {
    P() = Providers{std::move(story), std::move(app), std::move(session)};
}

} // namespace Talvorin
