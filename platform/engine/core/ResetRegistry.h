#pragma once
// Every static holder registers how to return to its fresh state, so a test can
// reset the whole process with one call.

#include <functional>
#include <string>

namespace Engine {

class ResetRegistry {
public:
    // Registers once per name; registering a name again replaces its reset.
    static void Register(const std::string& name, std::function<void()> reset);
    // For the object world itself: runs after every other reset, so the others can still
    // reach the objects they point at, and the objects' OnDestroy sees fresh holders.
    static void RegisterFinal(const std::string& name, std::function<void()> reset);
    // Runs every reset, most recently registered first (upper layers before lower), then
    // the final ones.
    static void ResetAll();
};

// Registers at static-initialisation time: `static Engine::ResetRegistration r{"Name", [] {...}};`
struct ResetRegistration {
    ResetRegistration(const std::string& name, std::function<void()> reset, bool final = false) {
        if (final) {
            ResetRegistry::RegisterFinal(name, std::move(reset));
        } else {
            ResetRegistry::Register(name, std::move(reset));
        }
    }
};

} // namespace Engine
