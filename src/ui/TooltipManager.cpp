/*
 * Runs tutorial sequences one at a time over the current screen. CheckTooltip filters a request by
 * its seen mark and the legacy rule, then queues it. StartNext takes the front request and starts
 * the coroutine Run, which shows a step through ShowMessageStep, waits for a tap, clears up with
 * EndStep and, after the last step, calls StartNext again. mRunning keeps two runs apart, and
 * OnDisable undoes what a stopped run left on screen. Seen marks live in PlayerPrefs; the shared
 * instance and the story callbacks live in Statics.
 */
#include "ui/TooltipManager.h"

#include "core/app/ApplicationManager.h"
#include "core/app/UITemplateKit.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Logger.h"
#include "foundation/Utils.h"
#include "ui/UIHelpers.h"
#include "ui/UIHost.h"
#include "ui/UITooltip.h"
#include "ui/WidgetAssetPaths.h"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Talvorin {

namespace {

struct Statics {
    TooltipManager::StoryProgress progress;
    Engine::Ref<TooltipManager> instance;
};

// Built on first use, so kReset and other start-up code can reach it whatever the order of static
// initialisation.
Statics& S() {
    static Statics statics;
    return statics;
}

const Engine::ResetRegistration kReset{"Talvorin.TooltipManager", [] { S() = Statics(); }};

// The unqualified class name of a component's dynamic type, demangled once per type.
const std::string& ShortTypeName(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::string> names;
    auto it = names.find(type);
    if (it == names.end()) {
        int status = 0;
        // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails,
        // the raw type name is stored instead.
        std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         std::free);
        std::string full = status == 0 && demangled ? demangled.get() : type.name();
        // Keeps what follows the last "::": in "Talvorin::NavButton" it is found at 8, so
        // substr(10) gives "NavButton".
        std::size_t colon = full.rfind("::");
        it = names.emplace(type, colon == std::string::npos ? full : full.substr(colon + 2)).first;
    }
    return it->second;
}

// Whether each type seen in one walk has the name; a walk meets few distinct types.
class TypeNameMatch {
public:
    // Keeps a view, not a copy, so the name must outlive the walk.
    explicit TypeNameMatch(std::string_view typeName) : mName(typeName) {}
    bool operator()(const Engine::Component& component) {
        // The dynamic type is compared, so a class derived from the named one does not match.
        const std::type_info& type = typeid(component);
        for (std::size_t i = 0; i < mCount; ++i) {
            if (mSeen[i].first == &type) {
                return mSeen[i].second;
            }
        }
        bool match = ShortTypeName(type) == mName;
        // Once the 24 slots are full, further types are still answered correctly, just looked up
        // by name again each time.
        if (mCount < mSeen.size()) {
            mSeen[mCount++] = {&type, match};
        }
        return match;
    }

private:
    std::string_view mName;
    std::array<std::pair<const std::type_info*, bool>, 24> mSeen{};
    std::size_t mCount = 0;
};

// Adds an object's own matches before going down into its children, which gives the parent-first
// order. The same match object is passed down so its cache serves the whole tree.
void CollectWithName(const Engine::GameObject& object, TypeNameMatch& match, std::vector<Engine::Component*>& out) {
    for (const auto& component : object.components()) {
        if (match(*component)) {
            out.push_back(component.get());
        }
    }
    for (const Engine::GameObject* child : object.children()) {
        CollectWithName(*child, match, out);
    }
}

// The enum's text is the PlayerPrefs key, so renaming an FTUE value loses its stored seen mark.
std::string Key(FTUE id) { return Runtime::EnumToString(id); }

Engine::GameObject* MakeLayer(Engine::GameObject& parent, const std::string& name, int sortingOrder) {
    auto* layer = Engine::GameObject::Create(name, &parent);
    // Under a plain parent each layer is a screen canvas of its own; inside another canvas it
    // covers that canvas and draws in sibling order.
    UITemplateKit::Rect(*layer).Stretch();
    layer->AddComponent<Engine::Canvas>().sortingOrder = sortingOrder;
    // ShowMessageStep and Run switch touches for the whole layer through this group.
    layer->AddComponent<Engine::CanvasGroup>();
    layer->SetActive(false);
    return layer;
}

} // namespace

// Either callback may be left empty; the legacy rule then takes its answer as false.
void TooltipManager::SetStoryProgress(StoryProgress progress) { S().progress = std::move(progress); }

// Copies the references and the sequences but none of the run state: the copy starts idle, with an
// empty queue, no menu subscription and no input block. Sharing those tokens would let one manager
// release what the other holds. A new field must be added here by hand, or copies get its default.
TooltipManager::TooltipManager(const TooltipManager& other)
    : Engine::Cloneable<TooltipManager>(other), tapperButton(other.tapperButton), uiCanvas(other.uiCanvas),
      cloneParent(other.cloneParent), storyCanvas(other.storyCanvas), storyCloneParent(other.storyCloneParent),
      commonCanvas(other.commonCanvas), darkenScrim(other.darkenScrim), ttSequences(other.ttSequences) {}

void TooltipManager::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(tapperButton, uiCanvas, cloneParent, storyCanvas, storyCloneParent, commonCanvas, darkenScrim);
}

// Creates three inactive layers on consecutive sorting orders, with the default base 110 for scrim
// and tapper, 111 for menu copies and 112 for story copies. The element copies therefore draw
// above the darkening.
TooltipManager& TooltipManager::Build(Engine::GameObject& parent, int sortingOrderBase) {
    auto* common = MakeLayer(parent, "TooltipCommon", sortingOrderBase);
    auto* scrim = UITemplateKit::Fill("DarkenScrim", common);
    auto& scrimImage = UITemplateKit::AddImage(*scrim, WidgetAssetPaths::kScrim, {0, 0, 0, 0});
    // The scrim has to cover the whole layer, so its picture may be stretched out of proportion.
    scrimImage.SetPreserveAspect(false);
    scrim->SetActive(false);
    auto* tapper = UITemplateKit::Fill("Tapper", common);
    // A fully transparent image gives the button a full-layer area to tap without showing
    // anything.
    tapper->AddComponent<Engine::Image>().SetColor({0, 0, 0, 0});
    auto& tapperButton = tapper->AddComponent<Engine::Button>();
    tapper->SetActive(false);
    auto* menu = MakeLayer(parent, "TooltipMenuCopies", sortingOrderBase + 1);
    auto* menuClones = UITemplateKit::Fill("CloneParent", menu);
    auto* story = MakeLayer(parent, "TooltipStoryCopies", sortingOrderBase + 2);
    auto* storyClones = UITemplateKit::Fill("StoryCloneParent", story);

    auto& manager = parent.AddComponent<TooltipManager>();
    manager.tapperButton = &tapperButton;
    manager.commonCanvas = common;
    manager.darkenScrim = &scrimImage;
    manager.uiCanvas = menu;
    manager.cloneParent = menuClones;
    manager.storyCanvas = story;
    manager.storyCloneParent = storyClones;
    return manager;
}

TooltipManager& TooltipManager::EnsureCreated() {
    if (TooltipManager* existing = S().instance.Get()) {
        return *existing;
    }
    auto* root = Engine::GameObject::Create(kObjectName);
    Engine::Object::DontDestroyOnLoad(root);
    TooltipManager& manager = Build(*root);
    // Set only for this instance; a manager made by Build alone uses whatever is put into
    // ttSequences.
    manager.mSequencesFromContent = true;
    S().instance = &manager;
    // The lambda reads the instance at each call instead of capturing a pointer, so it does not
    // keep an old manager after Statics is reset.
    ApplicationManager::SetTooltipMan([]() -> ITooltipMan* { return S().instance.Get(); });
    return manager;
}

std::vector<FTUE_Sequeue_Data> TooltipManager::LoadSequences() {
    auto asset = AssetBundleMan::LoadAsset<TextAsset>(WidgetAssetPaths::kTooltipSequences);
    if (!asset) {
        Logger::LogError(std::string("Tooltip sequences not found: ") + WidgetAssetPaths::kTooltipSequences);
        return {};
    }
    // A text that does not parse ends as an empty list, so callers need not tell it from a missing
    // asset.
    return FTUE_Sequeue_Data::ReadAll(asset->text).value_or(std::vector<FTUE_Sequeue_Data>{});
}

// Exactly 1 counts as seen; a missing key reads as 0, the same as a mark cleared by SetAsSeen(id,
// false).
bool TooltipManager::AlreadySeen(FTUE id) const { return Engine::PlayerPrefs::GetInt(Key(id), 0) == 1; }

void TooltipManager::SetAsSeen(FTUE id, bool seen) { Engine::PlayerPrefs::SetInt(Key(id), seen ? 1 : 0); }

// The seen mark must be cleared first, because CheckTooltip tests it even when forced. The force
// flag gets past the legacy rule and the second seen check in StartNext.
void TooltipManager::ForceTooltip(FTUE id) {
    SetAsSeen(id, false);
    CheckTooltip(
        id, [](bool) {}, true);
}

// Once a story route has been started, a tutorial is marked seen and skipped instead of shown. The
// exception is the two Tales tutorials, which may still run if Keys_And_BuyBook has been seen.
// Asking has a lasting effect: a true result has already written the seen mark.
bool TooltipManager::ShouldSkipThisFtueForBuggyLegacyReasons(FTUE ftue) {
    const StoryProgress& progress = S().progress;
    if (!progress.hasStartedRoute || !progress.hasStartedRoute()) {
        return false;
    }
    if (ftue == FTUE::NavTabs_And_Tales || ftue == FTUE::TalesButton) {
        if (AlreadySeen(FTUE::Keys_And_BuyBook)) {
            return false;
        }
        // With such a book completed, a request for NavTabs_And_Tales also retires TalesButton, so
        // that one is not offered later.
        if (progress.hasCompletedAnyBook6 && progress.hasCompletedAnyBook6()) {
            SetAsSeen(FTUE::TalesButton, true);
        }
    }
    SetAsSeen(ftue, true);
    return true;
}

// Returns true when the request was queued, which is not yet a promise that it is shown: StartNext
// may still drop it. On a false return onDone has already been called with false, before this
// method returns.
bool TooltipManager::CheckTooltip(FTUE ftueToCheck, std::function<void(bool)> onDone, bool force) {
    auto done = [&onDone](bool ran) {
        if (onDone) {
            onDone(ran);
        }
    };
    if (AlreadySeen(ftueToCheck)) {
        done(false);
        return false;
    }
    if (!force && ShouldSkipThisFtueForBuggyLegacyReasons(ftueToCheck)) {
        done(false);
        return false;
    }
    if (mSequencesFromContent) {
        // Cleared before loading, so a missing or malformed asset is tried once and not on every
        // request.
        mSequencesFromContent = false;
        ttSequences = LoadSequences();
    }
    for (const auto& sequence : ttSequences) {
        if (sequence.id == ftueToCheck) {
            // The sequence is copied into the request, so later changes to ttSequences do not
            // touch a waiting or running one. onDone is moved away here, so the done helper must
            // not be used after this line.
            mQueue.push_back({sequence, std::move(onDone), force});
            if (!mRunning) {
                StartNext();
            }
            return true;
        }
    }
    Logger::LogError("Unable to find data for sequence: " + Key(ftueToCheck));
    done(false);
    return false;
}

// Loops because a dropped request starts no run and the next one must get its turn. The mRunning
// test is repeated each round, since an onDone callback may itself call CheckTooltip and start a
// run.
void TooltipManager::StartNext() {
    while (!mQueue.empty() && !mRunning) {
        Request next = std::move(mQueue.front());
        mQueue.pop_front();
        // Asked for twice while another ran: the first run marked it seen.
        if (!next.force && AlreadySeen(next.sequence.id)) {
            if (next.onDone) {
                next.onDone(false);
            }
            continue;
        }
        // Tested before mRunning is set; otherwise a run that cannot proceed would hold up the
        // requests behind it.
        if (!gameObject().activeInHierarchy()) {
            Logger::LogError("TooltipManager is inactive; sequence not shown: " + Key(next.sequence.id));
            if (next.onDone) {
                next.onDone(false);
            }
            continue;
        }
        // Set before the routine starts, so a CheckTooltip arriving from then on just joins the
        // queue.
        mRunning = true;
        StartRoutine(Run(std::move(next)));
    }
}

void TooltipManager::SwitchTapper(bool on) {
    if (!tapperButton) {
        return;
    }
    // Listeners are dropped in both directions, so a tap handler left from an earlier step or an
    // interrupted run cannot fire later.
    tapperButton->onClick.RemoveAllListeners();
    tapperButton->SetInteractable(on);
    tapperButton->gameObject().SetActive(on);
}

// The flag makes repeated calls harmless: one request is held at a time, and Unblock releases it
// once with its own token. That lets OnDisable call Unblock without knowing where the run stopped.
void TooltipManager::Block() {
    if (!mBlocking) {
        mBlocking = true;
        mBlockToken = UIHost::Get()->RequestBlockInput();
    }
}

void TooltipManager::Unblock() {
    if (mBlocking) {
        mBlocking = false;
        UIHost::Get()->RequestUnblockInput(mBlockToken);
    }
}

// Takes the request by value so that it lives in the coroutine's frame; the loop's step references
// and onDone stay valid across the awaits.
Engine::Routine TooltipManager::Run(Request request) {
    SwitchTapper(true);
    if (commonCanvas) {
        commonCanvas->SetActive(true);
    }
    if (darkenScrim) {
        darkenScrim->gameObject().SetActive(true);
        // Starts from clear on each run, then fades to 0.78 over half a second with input blocked,
        // so early taps do not reach the screen below.
        Utils::TL_SetImageAlpha(*darkenScrim, 0.0f);
        Block();
        co_await Engine::DOFade(*darkenScrim, kScrimAlpha, 0.5f).AwaitCompletion();
        Unblock();
    }
    for (const FTUE_Tooltip_Data& step : request.sequence.tooltips) {
        co_await Engine::NextFrame{};
        UITooltip* tooltip = nullptr;
        if (step.action == TooltipAction::ShowTooltip) {
            tooltip = ShowMessageStep(step);
        } else if (Engine::GameObject* layer = step.useStoryCanvas ? storyCanvas.Get() : uiCanvas.Get()) {
            layer->SetActive(true);
            if (auto* group = layer->GetComponent<Engine::CanvasGroup>()) {
                group->blocksRaycasts = true;
            }
        }
        if (tooltip != nullptr) {
            Engine::Transform& t = tooltip->transform();
            auto* group = tooltip->GetComponent<Engine::CanvasGroup>();
            // Input is blocked while the bubble appears, and the tap handler is attached only
            // afterwards, so a tap during the animation cannot skip the message.
            Block();
            Engine::Sequence in = Engine::Tweens::Sequence();
            if (group != nullptr) {
                group->alpha = 0.0f;
                in.Join(Engine::DOFade(*group, 1.0f, 0.3f));
            }
            in.Join(Engine::DOPunchScale(t, {0.1f, 0.1f, 0.0f}, 0.3f, 0, 0.2f));
            co_await in.AwaitCompletion();
            Unblock();
            // Must be reset before a handler is attached, or the previous step's tap would end
            // this wait at once.
            buttonTapped = false;
            Engine::Button* button = tooltip->GetComponent<Engine::Button>();
            if (button == nullptr) {
                button = tooltip->gameObject().GetComponentInChildren<Engine::Button>(false);
            }
            // A button on or inside the bubble takes precedence: then that button alone gets the
            // handler, and tapping elsewhere does not advance. Without one, the full-screen tapper
            // does.
            if (button != nullptr) {
                button->onClick.AddListener([this, button] {
                    // The flag is set first, because the next call removes this very handler.
                    buttonTapped = true;
                    button->onClick.RemoveAllListeners();
                });
            } else if (tapperButton) {
                Engine::Button* tapper = tapperButton.Get();
                tapper->onClick.RemoveAllListeners();
                tapper->onClick.AddListener([this, tapper] {
                    buttonTapped = true;
                    tapper->onClick.RemoveAllListeners();
                });
            }
            co_await Engine::WaitUntil{[this] { return buttonTapped; }};
            // The copy may be destroyed during the wait; group and t belong to it, so they are
            // used again only if it is still alive.
            if (Engine::Object::IsAlive(tooltip)) {
                Block();
                Engine::Sequence out = Engine::Tweens::Sequence();
                if (group != nullptr) {
                    out.Join(Engine::DOFade(*group, 0.0f, 0.2f));
                }
                out.Join(Engine::DOPunchScale(t, {0.1f, 0.1f, 0.0f}, 0.2f, 0, 0.2f));
                co_await out.AwaitCompletion();
                Unblock();
            }
        }
        // Runs even when ShowMessageStep returned null, since it may already have switched on a
        // layer or made a copy.
        EndStep();
    }
    // Written after the last step: a run stopped midway is offered again, while one stopped during
    // the closing fade counts as seen.
    SetAsSeen(request.sequence.id, true);
    if (darkenScrim) {
        Block();
        co_await Engine::DOFade(*darkenScrim, 0.0f, 0.2f).AwaitCompletion();
        Unblock();
        darkenScrim->gameObject().SetActive(false);
    }
    if (commonCanvas) {
        commonCanvas->SetActive(false);
    }
    SwitchTapper(false);
    // Cleared before the callback so that onDone can ask for another tutorial and have a run start
    // right away. In that case the StartNext below finds mRunning set and does nothing.
    mRunning = false;
    if (request.onDone) {
        request.onDone(true);
    }
    StartNext();
}

UITooltip* TooltipManager::ShowMessageStep(const FTUE_Tooltip_Data& data) {
    Engine::GameObject* layer = data.useStoryCanvas ? storyCanvas.Get() : uiCanvas.Get();
    Engine::GameObject* parent = data.useStoryCanvas ? storyCloneParent.Get() : cloneParent.Get();
    if (layer == nullptr || parent == nullptr) {
        return nullptr;
    }
    layer->SetActive(true);
    if (auto* group = layer->GetComponent<Engine::CanvasGroup>()) {
        // Touches pass through the copied element, so taps reach the tapper in the layer below;
        // the bubble ignores this group and still takes them.
        group->blocksRaycasts = false;
    }
    // A layer just switched on is sized in the next layout phase; the copy is placed now.
    if (auto* canvas = layer->GetComponent<Engine::Canvas>()) {
        canvas->UpdateRoot();
    }
    Engine::GameObject* found = Engine::GameObject::Find(data.targetPath);
    if (found == nullptr) {
        Logger::LogError("Unabled to Find object " + data.targetPath);
        return nullptr;
    }
    Engine::GameObject* copy = Engine::Instantiate(*found);
    copy->SetParent(parent, false);
    auto* source = found->GetComponent<Engine::RectTransform>();
    auto* target = copy->GetComponent<Engine::RectTransform>();
    if (source != nullptr && target != nullptr) {
        // The layout values are copied again after reparenting, so the copy has its proper size
        // before Resolve measures it.
        target->SetAnchors(source->anchorMin(), source->anchorMax());
        target->SetAnchoredPosition(source->anchoredPosition());
        target->SetSizeDelta(source->sizeDelta());
    }
    if (target == nullptr) {
        copy->transform().SetLocalPosition(found->transform().localPosition());
    }
    // The copy shows the element without its behaviour.
    for (const char* typeName : {"PrologueButton", "BuyBookButton", "NavButton"}) {
        // The matches are gathered into a vector first, so nothing is destroyed while the tree is
        // being walked.
        for (Engine::Component* component : GetComponentsWithName(copy->transform(), typeName)) {
            Engine::Object::Destroy(component);
        }
    }
    // Equal anchors under a different parent can still land elsewhere on screen; this moves the
    // copy over the original.
    if (source != nullptr && target != nullptr) {
        Resolve(*source, *target);
    }
    // Inactive objects are included because AddTooltipBubble leaves its bubbles switched off.
    std::vector<UITooltip*> tooltips = copy->GetComponentsInChildren<UITooltip>(true);
    UITooltip* chosen = nullptr;
    // A single bubble is taken whatever the hint says. With several, the first whose object name
    // contains the hint wins: "TipB" picks the second of "TipA" and "TipB".
    if (tooltips.size() == 1) {
        chosen = tooltips.front();
    } else if (tooltips.size() >= 2 && !data.tooltipFindHint.empty()) {
        for (UITooltip* tooltip : tooltips) {
            if (tooltip->gameObject().name().find(data.tooltipFindHint) != std::string::npos) {
                chosen = tooltip;
                break;
            }
        }
        if (chosen == nullptr) {
            return nullptr;
        }
    } else {
        Logger::LogError("No tooltip found for " + data.targetPath);
        return nullptr;
    }
    chosen->gameObject().SetActive(true);
    return chosen;
}

// Clears both layers whichever one the step used, so OnDisable can call it without knowing the
// step. ShowMessageStep switches the needed layer on again.
void TooltipManager::EndStep() {
    for (Engine::GameObject* parent : {cloneParent.Get(), storyCloneParent.Get()}) {
        if (parent == nullptr) {
            continue;
        }
        for (Engine::GameObject* child : parent->children()) {
            Engine::Object::Destroy(child);
        }
    }
    if (storyCanvas) {
        storyCanvas->SetActive(false);
    }
    if (uiCanvas) {
        uiCanvas->SetActive(false);
    }
}

std::vector<Engine::Component*> TooltipManager::GetComponentsWithName(const Engine::Transform& transform,
                                                                      std::string_view typeName) {
    std::vector<Engine::Component*> out;
    TypeNameMatch match(typeName);
    CollectWithName(transform.gameObject(), match, out);
    return out;
}

// Measures both rectangles with the element's camera and shifts the copy by their difference,
// keeping its depth. If the element's rectangle is at x 300, the copy's at 250 and the copy's
// position is 40, it moves to 90.
void TooltipManager::Resolve(const Engine::Component& element, Engine::Component& copy) {
    auto* from = element.gameObject().GetComponent<Engine::RectTransform>();
    auto* to = copy.gameObject().GetComponent<Engine::RectTransform>();
    if (from == nullptr || to == nullptr) {
        return;
    }
    const Engine::Camera* camera = Utils::GetRectTransformCamera(element);
    Engine::Rect a = UIHelpers::GetPanelRect(*from, camera);
    Engine::Rect b = UIHelpers::GetPanelRect(*to, camera);
    Engine::Vector3 p = UIHelpers::GetWorldPosition(*to);
    UIHelpers::SetWorldPosition(*to, {p.x + (a.x - b.x), p.y + (a.y - b.y), p.z});
}

// Only the first string id is compared, so the menu is recognised by its leading entry. Later
// menus need no guard here, because CheckTooltip refuses a tutorial already seen.
void TooltipManager::Tkl(const MenuStartInfo& dialog) {
    if (dialog.advanced && !dialog.menuStringIds.empty() && dialog.menuStringIds.front() == kJuicyMenuStringId) {
        CheckTooltip(FTUE::Coins_And_Juicy_Choices, nullptr, false);
    }
}

void TooltipManager::OnEnable() {
    _debuggerSetup = true;
    // Token 0 means not subscribed, which prevents a second subscription. Once the coins tutorial
    // has been seen, enabling again no longer listens for menus.
    if (mMenuStartToken == 0 && !AlreadySeen(FTUE::Coins_And_Juicy_Choices)) {
        mMenuStartToken = MenuStartSignal::OnMenuStart().Subscribe([this](const MenuStartInfo& info) { Tkl(info); });
    }
}

void TooltipManager::OnDisable() {
    if (mMenuStartToken != 0) {
        MenuStartSignal::OnMenuStart().Unsubscribe(mMenuStartToken);
        mMenuStartToken = 0;
    }
    // Deactivating stops the run's routine: leave nothing dark, blocked or half shown.
    if (mRunning) {
        EndStep();
        if (darkenScrim) {
            darkenScrim->gameObject().SetActive(false);
        }
        if (commonCanvas) {
            commonCanvas->SetActive(false);
        }
        SwitchTapper(false);
        mRunning = false;
    }
    mQueue.clear();
    // Outside the mRunning branch because it does nothing when no block is held; the stopped
    // routine can no longer reach its own Unblock.
    Unblock();
}

} // namespace Talvorin
