#pragma once
// The built-in developer scenes: "debug_widgets" (the shared widgets and effects playing a short
// showcase) and "debug_tooltips" (a forced tutorial over its own elements).

namespace Talvorin {

class DebugScenes {
public:
    static constexpr const char* kWidgets = "debug_widgets";
    static constexpr const char* kTooltips = "debug_tooltips";
    static constexpr const char* kEncounters = "debug_encounters";
    static constexpr const char* kTarotDeck = "debug_tarotdeck";
    static void RegisterAll();
};

} // namespace Talvorin
