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
    // Runs every reset, most recently registered first (upper layers before lower).
    static void ResetAll();
};

// Registers at static-initialisation time: `static Engine::ResetRegistration r{"Name", [] {...}};`
struct ResetRegistration {
    ResetRegistration(const std::string& name, std::function<void()> reset) {
        ResetRegistry::Register(name, std::move(reset));
    }
};

} // namespace Engine
