#pragma once
// The core's built-in templates and scenes: the application manager and loading overlay
// templates, and the "title", "loading" and "mainmenu" scenes.
namespace Talvorin {

class CoreScenes {
public:
    static constexpr const char* kTitle = "title";
    static constexpr const char* kLoading = "loading";
    static constexpr const char* kMainMenu = "mainmenu";

    // "mainmenu" is registered only when no one registered it yet: the screen framework's
    // own main menu replaces the empty one, registered before or after this.
    static void Register();
};

} // namespace Talvorin
