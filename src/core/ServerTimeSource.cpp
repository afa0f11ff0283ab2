/*
 * Holds one replaceable clock function and calls it afresh for each time request, with a fixed
 * minimum value when none is set.
 */
#include "core/ServerTimeSource.h"

#include "engine/core/ResetRegistry.h"

namespace Talvorin {
namespace {

std::function<Runtime::DateTime()>& Source() {
    static std::function<Runtime::DateTime()> source;
    return source;
}

const Engine::ResetRegistration kReset{"Talvorin.ServerTimeSource", [] { Source() = nullptr; }};

} // namespace

Runtime::DateTime ServerTimeSource::GetCurrentServerTime() {
    return Source() ? Source()() : Runtime::DateTime::MinValue;
}

// Passing an empty function uninstalls the clock.
void ServerTimeSource::Set(std::function<Runtime::DateTime()> source) { Source() = std::move(source); }

} // namespace Talvorin
