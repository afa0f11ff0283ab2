/*
 * Keeps a single builder in a function-local static; the reset registration clears it, after which
 * Build returns null until SetBuilder is called again.
 */
#include "ui/StoryTabPage.h"

#include "engine/core/ResetRegistry.h"

namespace Talvorin {

namespace {

StoryTabPage::Builder& Current() {
    static StoryTabPage::Builder builder;
    return builder;
}

const Engine::ResetRegistration kReset{"Talvorin.StoryTabPage", [] { Current() = nullptr; }};

} // namespace

void StoryTabPage::SetBuilder(Builder builder) { Current() = std::move(builder); }

UIMenuGroup* StoryTabPage::Build(Engine::GameObject& area) { return Current() ? Current()(area) : nullptr; }

} // namespace Talvorin
