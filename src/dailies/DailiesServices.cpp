#include "dailies/DailiesServices.h"

#include "engine/core/ResetRegistry.h"

namespace Talvorin {

namespace {

struct State {
    DailiesServices::Managers managers;
    DailiesServices::AmorvaneEntry amorvane;
    DailiesServices::CommunityButtonMakerFn communityButtons;
};

State& Current() {
    static State state;
    static Engine::ResetRegistration reset{"Talvorin.DailiesServices", [] { state = State{}; }};
    return state;
}

} // namespace

void DailiesServices::Install(const Managers& managers) { Current().managers = managers; }

const DailiesServices::Managers& DailiesServices::Get() { return Current().managers; }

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
