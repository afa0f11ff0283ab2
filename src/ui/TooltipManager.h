#pragma once
// First-run tutorials: darkens the screen, lifts a copy of one element of the current screen
// above the darkening with its speech bubble, waits for a tap, step by step. Each sequence runs
// once per device. A sequence asked for while another runs waits for it; two runs never share
// the scrim and the copies.

#include "core/seams/ITooltipMan.h"
#include "core/seams/MenuStartSignal.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIEvent.h"
#include "ui/FTUE_Sequeue_Data.h"

#include <deque>
#include <functional>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class Component;
class GameObject;
class Image;
class Transform;
} // namespace Engine

namespace Talvorin {

class UITooltip;

class TooltipManager : public Engine::Cloneable<TooltipManager>, public ITooltipMan {
public:
    static constexpr const char* kObjectName = "@TooltipManager";
    static constexpr const char* kJuicyMenuStringId = "JUICYMENU.Prologue 3.475";
    // Above the dialog layer (100): the scrim and tapper, then the menu and story copies.
    static constexpr int kCommonSortingOrder = 110;
    static constexpr int kMenuCopySortingOrder = 111;
    static constexpr int kStoryCopySortingOrder = 112;
    static constexpr float kScrimAlpha = 0.78f;

    // What the legacy rule asks of the story save.
    struct StoryProgress {
        std::function<bool()> hasStartedRoute;
        std::function<bool()> hasCompletedAnyBook6;
    };
    static void SetStoryProgress(StoryProgress progress);

    Engine::Ref<Engine::Button> tapperButton;
    Engine::Ref<Engine::GameObject> uiCanvas;
    Engine::Ref<Engine::GameObject> cloneParent;
    Engine::Ref<Engine::GameObject> storyCanvas;
    Engine::Ref<Engine::GameObject> storyCloneParent;
    Engine::Ref<Engine::GameObject> commonCanvas;
    Engine::Ref<Engine::Image> darkenScrim;
    std::vector<FTUE_Sequeue_Data> ttSequences;
    bool buttonTapped = false;
    bool _debuggerSetup = false;

    TooltipManager() = default;
    TooltipManager(const TooltipManager& other);

    // The application's manager: built once on a persistent object and installed as the
    // application manager's TooltipMan; its sequences are read from the content when first asked
    // for (the bundles open after the wiring).
    static TooltipManager& EnsureCreated();
    // A manager with its own layers under `parent` (kept with it) and no sequences. A parent
    // without a rect makes the layers screen canvases in their sorting order.
    static TooltipManager& Build(Engine::GameObject& parent, int sortingOrderBase = kCommonSortingOrder);
    // The sequences of the content asset; none (logged) when it is missing or malformed.
    static std::vector<FTUE_Sequeue_Data> LoadSequences();

    using ITooltipMan::CheckTooltip;
    bool CheckTooltip(FTUE ftueToCheck, std::function<void(bool)> onDone, bool force) override;
    bool AlreadySeen(FTUE id) const override;
    void SetAsSeen(FTUE id, bool seen) override;
    void ForceTooltip(FTUE id) override;
    bool ShouldSkipThisFtueForBuggyLegacyReasons(FTUE ftue);
    bool IsRunning() const { return mRunning; }

    // Depth first, parent before children, inactive ones included.
    static std::vector<Engine::Component*> GetComponentsWithName(const Engine::Transform& transform,
                                                                 std::string_view typeName);
    static void Resolve(const Engine::Component& element, Engine::Component& copy);

    // One ShowTooltip step: the element at the path copied onto its layer without its
    // behaviour, placed over the original, its bubble chosen and shown; none when there is
    // nothing to show (logged).
    UITooltip* ShowMessageStep(const FTUE_Tooltip_Data& data);

    // The menu-start handler: the coins tutorial for the one priced menu of the prologue.
    void Tkl(const MenuStartInfo& dialog);

    void OnEnable() override;
    void OnDisable() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    struct Request {
        FTUE_Sequeue_Data sequence;
        std::function<void(bool)> onDone;
        bool force;
    };
    Engine::Routine Run(Request request);
    void StartNext();
    void EndStep();
    void SwitchTapper(bool on);
    void Block();
    void Unblock();

    bool mSequencesFromContent = false;
    std::deque<Request> mQueue;
    bool mRunning = false;
    Engine::UIEvent<>::Token mTapperListener = 0;
    std::uint64_t mMenuStartToken = 0;
    int mBlockToken = 0;
    bool mBlocking = false;
};

} // namespace Talvorin
