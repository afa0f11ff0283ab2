/*
 * Holds one shared record that the composition root fills and the dailies' screens read through
 * static accessors. The getters return references into that record, so a caller sees later
 * installs and resets through a reference it already holds.
 */
#include "dailies/DailiesServices.h"

#include "engine/core/ResetRegistry.h"

namespace Talvorin {

namespace {

struct State {
    DailiesServices::Managers managers;
    DailiesServices::AmorvaneEntry amorvane;
    DailiesServices::CommunityButtonMakerFn communityButtons;
    std::function<void()> contentLoader;
};

State& Current() {
    static State state;
    // Assigning a fresh State clears the managers, both callbacks and the loader together, while
    // the object itself stays in place.
    static Engine::ResetRegistration reset{"Talvorin.DailiesServices", [] { state = State{}; }};
    return state;
}

} // namespace

void DailiesServices::Install(const Managers& managers) { Current().managers = managers; }

const DailiesServices::Managers& DailiesServices::Get() { return Current().managers; }

void DailiesServices::SetContentLoader(std::function<void()> loader) { Current().contentLoader = std::move(loader); }

void DailiesServices::EnsureContent() {
    // The loader runs on each call, not just the first; with none installed nothing happens.
    if (const auto& loader = Current().contentLoader) {
        loader();
    }
}

void DailiesServices::SetAmorvaneEntry(AmorvaneEntry entry) { Current().amorvane = std::move(entry); }

const DailiesServices::AmorvaneEntry& DailiesServices::Amorvane() { return Current().amorvane; }

} // namespace Talvorin

namespace Talvorin {

void DailiesServices::SetCommunityButtonMaker(CommunityButtonMakerFn maker) {
    Current().communityButtons = std::move(maker);
}

const DailiesServices::CommunityButtonMakerFn& DailiesServices::CommunityButtonMaker() {
    return Current().communityButtons;
}

} // namespace Talvorin
