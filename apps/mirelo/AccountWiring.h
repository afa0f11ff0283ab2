#pragma once
// The account layer's wiring: the login sequence, the cloud save sync, the server clock, and
// what the command line chose for sign-ins, the shared-id store and dialog answers.

#include <memory>

namespace Talvorin {

struct LaunchOptions;
class SaveLayerManagers;

class AccountWiring {
public:
    static void Configure(const LaunchOptions& options);
    static void Install(const std::shared_ptr<SaveLayerManagers>& managers);
    // What follows a successful cloud load, on these managers.
    static void PostLoad(const std::shared_ptr<SaveLayerManagers>& managers);
};

} // namespace Talvorin
