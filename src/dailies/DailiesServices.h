#pragma once
// The daily managers and content of the run as the dailies' screens reach them (the
// application's mDailyTarotManager and mDailyFortuneManager). The composition root installs
// them; before that, and after a reset, there are none.

#include <functional>

namespace Engine {
class GameObject;
}

namespace Talvorin {

class AppSaveFileManager;
class ICommunityItem;
class DailyFortuneManager;
class DailyTarotManager;
struct TarotPileLayout;
struct TrinketListData;

class DailiesServices {
public:
    struct Managers {
        DailyTarotManager* tarot = nullptr;
        DailyFortuneManager* fortune = nullptr;
        AppSaveFileManager* appSave = nullptr;
        const TrinketListData* specialSceneData = nullptr;
        const TarotPileLayout* piles = nullptr; // the card stage's
    };
    static void Install(const Managers& managers);
    static const Managers& Get();
    // Reads the shipped content into the managers once the bundles are loaded; the hub asks
    // for it before its set-up.
    static void SetContentLoader(std::function<void()> loader);
    static void EnsureContent();

    // The board game's screen behind the hub's Amorvane button; none: the button does nothing.
    // The board game's wiring installs its entry here.
    using AmorvaneEntry = std::function<void()>;
    static void SetAmorvaneEntry(AmorvaneEntry entry);
    static const AmorvaneEntry& Amorvane();

    // Makes a community entry's button from the template (the hub's, for the entry's kind) as
    // the last child of the hub's container and loads the entry into it; a load that fails
    // destroys the button and answers none. None installed: no community buttons.
    using CommunityButtonMakerFn = std::function<Engine::GameObject*(
        const ICommunityItem& item, const Engine::GameObject& prefab, Engine::GameObject& container)>;
    static void SetCommunityButtonMaker(CommunityButtonMakerFn maker);
    static const CommunityButtonMakerFn& CommunityButtonMaker();
};

} // namespace Talvorin
