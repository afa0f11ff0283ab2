/*
 * Keeps the shared variables in one map, built on first use and emptied by Clear, which the
 * registered reset also calls.
 */
#include "narrative/GlobalVariables.h"

#include <map>

#include "engine/core/ResetRegistry.h"

namespace Tessel {

namespace {

std::map<std::string, std::unique_ptr<Variable>, std::less<>>& Shared() {
    static std::map<std::string, std::unique_ptr<Variable>, std::less<>> variables;
    static const Engine::ResetRegistration reset{"Tessel::GlobalVariables", [] { GlobalVariables::Clear(); }};
    return variables;
}

} // namespace

Variable* GlobalVariables::GetVariable(std::string_view key) {
    auto& variables = Shared();
    const auto it = variables.find(key);
    return it == variables.end() ? nullptr : it->second.get();
}

// A key already present keeps its value and `initial` is ignored. The pointer stays valid while
// other keys are added, but Clear destroys the variable behind it.
Variable* GlobalVariables::GetOrAddVariable(const std::string& key, const VariableValue& initial) {
    auto& variables = Shared();
    auto& slot = variables[key];
    if (!slot)
        slot = std::make_unique<Variable>(key, VariableScope::Private, initial);
    return slot.get();
}

void GlobalVariables::Clear() { Shared().clear(); }

} // namespace Tessel
