#pragma once
// The board game's plugs into the layers below it.

#include <memory>

namespace Talvorin {

class AppSaveFileManager;
class SaveLayerManagers;
struct LaunchOptions;

class BoardGameWiring {
public:
    static void Install(const std::shared_ptr<SaveLayerManagers>& managers);
    // The command line's seed and autoplay.
    static void Launch(const LaunchOptions& options);
    // After the login has loaded the records: the day's refill of plays, with its upload
    // request (the next refill's notification goes with the background schedulers). The
    // account side calls it.
    static void AfterLoginLoad(AppSaveFileManager& app);
};

} // namespace Talvorin
