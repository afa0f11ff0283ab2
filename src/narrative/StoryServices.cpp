/*
 * Holds the single set of services, made on first use and replaced whole by Set; a reset puts back
 * a set of empty functions.
 */
#include "narrative/StoryServices.h"

#include "engine/core/ResetRegistry.h"

namespace Tessel {

namespace {

StoryServices& Current() {
    static StoryServices services;
    static const Engine::ResetRegistration reset{"Tessel::StoryServices", [] { services = StoryServices{}; }};
    return services;
}

} // namespace

StoryServices& StoryServices::Get() { return Current(); }
void StoryServices::Set(StoryServices services) { Current() = std::move(services); }

} // namespace Tessel
