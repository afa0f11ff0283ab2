/*
 * Holds the options of a choice menu and carries out a pick or a timeout. AddOption fills
 * mOptions, one entry per button; Pick takes an index into that list, has a priced JuicyMenu
 * option paid for first, then passes a copy to RunOption, which clears the menu and starts the
 * callback or target block. Update advances a running timer and ends the menu when it expires. The
 * registered dialogs, the active one and the outside services share one static record, which
 * dialogs join in Awake and leave in OnDestroy.
 */
#include "narrative/MenuDialog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Ref.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "narrative/Block.h"
#include "narrative/Flowchart.h"
#include "narrative/MenuSignals.h"
#include "narrative/NarrativeLog.h"
#include "narrative/SayDialog.h"
#include "narrative/TextVariationHandler.h"
#include "narrative/commands/JuicyMenu.h"

namespace Tessel {

namespace {

struct Shared {
    std::vector<MenuDialog*> dialogs;
    MenuDialog* active = nullptr;
    MenuDialog::Services services;
};

Shared& Statics() {
    static Shared shared;
    // The reset replaces the whole record, so the services go along with the dialog list and must
    // be set again.
    static const Engine::ResetRegistration reset{"Tessel::MenuDialog", [] { shared = Shared{}; }};
    return shared;
}

void FadeSayDialogWhenDone() {
    if (SayDialog* say = SayDialog::ActiveSayDialog())
        say->SetFadeWhenDone(true);
}

} // namespace

void MenuDialog::SetServices(Services services) { Statics().services = std::move(services); }
MenuDialog::Services& MenuDialog::GetServices() { return Statics().services; }

// Options, timer and button order are not carried over, and the copy joins the shared list only
// through its own Awake.
MenuDialog::MenuDialog(const MenuDialog& other)
    : Cloneable(other), buttonCount(other.buttonCount), hasTimerSlider(other.hasTimerSlider) {}

// Covers a dialog that goes without an earlier OnDestroy; a repeated run finds nothing left to
// remove.
MenuDialog::~MenuDialog() { OnDestroy(); }

// Without an active dialog the first registered one becomes active and stays so for later calls.
// Returns null, with a warning, when none is registered.
MenuDialog* MenuDialog::GetMenuDialog() {
    Shared& s = Statics();
    if (!s.active && !s.dialogs.empty())
        s.active = s.dialogs.front();
    if (!s.active)
        Engine::Debug::LogWarning("No MenuDialog found in scene!");
    return s.active;
}

MenuDialog* MenuDialog::ActiveMenuDialog() { return Statics().active; }
void MenuDialog::SetActiveMenuDialog(MenuDialog* dialog) { Statics().active = dialog; }

void MenuDialog::Awake() {
    auto& dialogs = Statics().dialogs;
    if (std::find(dialogs.begin(), dialogs.end(), this) == dialogs.end())
        dialogs.push_back(this);
}

void MenuDialog::OnDestroy() {
    Shared& s = Statics();
    s.dialogs.erase(std::remove(s.dialogs.begin(), s.dialogs.end(), this), s.dialogs.end());
    if (s.active == this)
        s.active = nullptr;
}

// Returns false once the buttons are used up: with buttonCount 3, a fourth option is refused. An
// option's index in mOptions is also its button number, which DisplayOrder relies on, so hidden
// options keep their slot.
bool MenuDialog::AddOption(const std::string& text, bool interactable, bool hideOption, Block* targetBlock, Menu* menu,
                           const OptionConfiguration* configuration) {
    CheckShouldShowHeader(configuration);
    mMenuList.push_back(menu);
    if (std::int32_t(mOptions.size()) >= buttonCount)
        return false;
    // Sent before the first option is stored, so listeners still find the option list empty.
    if (mOptions.empty())
        MenuSignals::OnMenuStart().Invoke(*this);
    Option option;
    // A hidden option's slot shows nothing, so its variations do not move on.
    option.text = hideOption ? text : TextVariationHandler::SelectVariations(text);
    // A configuration can only take away the right to pick, not grant it.
    option.interactable = interactable && !(configuration && configuration->unpickable);
    option.hidden = hideOption;
    option.targetBlock = targetBlock;
    option.menu = menu;
    if (configuration) {
        option.configuration = *configuration;
        option.hasConfiguration = true;
    }
    mOptions.push_back(std::move(option));
    mShowing = true;
    return true;
}

std::int32_t MenuDialog::DisplayedOptionsCount() const {
    return std::int32_t(std::count_if(mOptions.begin(), mOptions.end(), [](const Option& o) { return !o.hidden; }));
}

// Leaves mShowing alone; callers decide whether the dialog stays up. The end signal goes out after
// the lists are emptied, and a second Clear sends none.
void MenuDialog::Clear() {
    mTimerBlock = nullptr;
    mOnTimeout = nullptr;
    const bool wasShowing = !mOptions.empty();
    mOptions.clear();
    mMenuList.clear();
    // A shuffle lasts one showing: the next menu starts from the buttons' own order.
    mButtonOrder.clear();
    if (wasShowing)
        MenuSignals::OnMenuEnd().Invoke(*this);
}

void MenuDialog::ShowTimer(float duration, Block* targetBlock) {
    if (!hasTimerSlider)
        return; // without a slider the timer does nothing
    gameObject().SetActive(true);
    mShowing = true;
    mTimerBlock = targetBlock;
    mOnTimeout = nullptr;
    mTimerDuration = duration;
    mTimerElapsed = 0;
}

void MenuDialog::ShowTimer(float duration, std::function<void()> onTimeout) {
    // nullptr selects the Block* overload, which drops any callback, so the new one must be stored
    // after this call.
    ShowTimer(duration, nullptr);
    if (hasTimerSlider)
        mOnTimeout = std::move(onTimeout);
}

bool MenuDialog::AddOption(const std::string& text, std::function<void()> onPicked, Menu* menu,
                           const OptionConfiguration* configuration) {
    if (!AddOption(text, true, false, nullptr, menu, configuration))
        return false;
    mOptions.back().onPicked = std::move(onPicked);
    return true;
}

// Runs from 1 down to 0: a duration of 4 with 1 elapsed gives 0.75. A duration of 0 or less reads
// 0.
float MenuDialog::TimerValue() const {
    return mTimerDuration > 0 ? 1.0f - std::min(1.0f, mTimerElapsed / mTimerDuration) : 0.0f;
}

void MenuDialog::Update() {
    if (!TimerRunning())
        return;
    mTimerElapsed += Engine::Time::DeltaTime();
    if (mTimerElapsed < mTimerDuration)
        return;
    // Both are taken out first because Clear nulls them.
    Block* target = mTimerBlock;
    std::function<void()> onTimeout = std::move(mOnTimeout);
    Clear();
    // Turned off before the callback or block runs, so that options added from there can show the
    // dialog again.
    mShowing = false;
    FadeSayDialogWhenDone();
    if (onTimeout)
        onTimeout();
    else if (Flowchart* flowchart = target->GetFlowchart())
        flowchart->ExecuteBlock(target, 0);
}

bool MenuDialog::Pick(std::size_t index) {
    if (index >= mOptions.size())
        return false;
    // A copy, because RunOption clears mOptions while it still reads the option, and the purchase
    // callback may run after this call has returned.
    const Option option = mOptions[index];
    if (option.hidden || !option.interactable)
        return false;
    auto* juicy = dynamic_cast<JuicyMenu*>(option.menu);
    Services& services = Statics().services;
    const std::int32_t cost = option.configuration.cost.value_or(0);
    // Only a JuicyMenu is charged; an option of another menu runs at once, whatever its cost.
    if (juicy && cost != 0) {
        if (!services.purchase) {
            Engine::Debug::LogWarning("No coin spend to pay for " + option.text);
            return false;
        }
        // The spend may finish after another dialog became the active one: the pick belongs to
        // this one. Gone with its scene, it takes its commands with it, but the coins are spent:
        // the choice is owned all the same, so a replay does not charge again.
        const std::optional<std::uint32_t> key =
            services.paidChoiceKey ? std::optional(services.paidChoiceKey(*juicy)) : std::nullopt;
        services.purchase(*option.menu, cost, option.text, [self = Engine::Ref<MenuDialog>(this), option, key] {
            MenuDialog* dialog = self.Get();
            if (dialog) {
                dialog->ShouldHideHeader();
                dialog->RunOption(option);
            } else {
                Engine::Debug::LogWarning("Choice dialog gone before the spend for " + option.text + " finished");
            }
            if (Services& s = Statics().services; key && s.addPaidChoice)
                s.addPaidChoice(*key);
            if (dialog)
                NarrativeLog::Instance().AddOptionText(option.text, false);
        });
        // True here means the spend was requested; the option runs only when the purchase calls
        // back.
        return true;
    }
    ShouldHideHeader();
    RunOption(option);
    NarrativeLog::Instance().AddOptionText(option.text, juicy == nullptr);
    return true;
}

void MenuDialog::CheckShouldShowHeader(const OptionConfiguration* configuration) {
    if (!configuration || configuration->cost.value_or(0) <= 0 || mIsHeaderInitiallyUp)
        return;
    const Services& services = Statics().services;
    const bool stowed = services.isHeaderStowed && services.isHeaderStowed();
    // Holds true when the header was stowed at the first priced option. Having a value at all
    // marks the check as done, so a second priced option does not toggle the header back.
    mIsHeaderInitiallyUp = stowed;
    if (stowed && services.toggleHeader)
        services.toggleHeader(); // the player sees the wallet before paying
}

void MenuDialog::ShouldHideHeader() {
    if (!mIsHeaderInitiallyUp)
        return;
    const Services& services = Statics().services;
    const bool stowedNow = services.isHeaderStowed && services.isHeaderStowed();
    // Toggles only a header that was stowed at first and is out now; if it has been stowed in the
    // meantime, a toggle would bring it out again.
    if (!stowedNow && *mIsHeaderInitiallyUp && services.toggleHeader)
        services.toggleHeader();
    mIsHeaderInitiallyUp.reset();
}

void MenuDialog::RunOption(const Option& option) {
    mTimerBlock = nullptr;
    mOnTimeout = nullptr;
    Clear();
    FadeSayDialogWhenDone();
    // The callback takes precedence over a target block, and on this path no choice type is
    // applied and no choice recorded.
    if (option.onPicked) {
        mShowing = false;
        option.onPicked();
        return;
    }
    if (!option.targetBlock)
        return; // the dialog stays up with no options
    mShowing = false;
    Services& services = Statics().services;
    if (option.menu && services.applyChoiceType)
        services.applyChoiceType(*option.menu);
    // Menus with a negative item id are not recorded.
    if (option.menu && services.recordChoice && option.menu->ItemId() >= 0)
        services.recordChoice(*option.menu, option.text, option.configuration.cost.value_or(0));
    // Waits for the end of the frame, so the rest of Pick, such as the log entry, comes before the
    // block starts; a timeout starts its block directly.
    if (Flowchart* flowchart = option.targetBlock->GetFlowchart())
        flowchart->ExecuteBlockAtEndOfFrame(*option.targetBlock);
}

// Takes each button out in turn and puts it back at a drawn position. From 0, 1, 2, drawing 2 for
// button 0 gives 1, 2, 0. It works on the current order, so a second shuffle before Clear builds
// on the first.
void MenuDialog::Shuffle(std::int32_t seed) {
    Engine::RandomGenerator random(static_cast<std::uint32_t>(seed));
    std::vector<std::int32_t> siblings = ButtonOrder();
    for (std::int32_t button = 0; button < buttonCount; ++button) {
        siblings.erase(std::find(siblings.begin(), siblings.end(), button));
        const std::int32_t to = random.Range(0, buttonCount);
        // The list is one short after the erase, so the position is capped at its end.
        siblings.insert(siblings.begin() + std::min<std::ptrdiff_t>(to, std::ptrdiff_t(siblings.size())), button);
    }
    mButtonOrder = std::move(siblings);
}

std::vector<std::int32_t> MenuDialog::ButtonOrder() const {
    // A stored order counts only while it fits buttonCount; otherwise the buttons come in plain
    // order 0, 1, 2 and so on.
    if (std::int32_t(mButtonOrder.size()) == buttonCount)
        return mButtonOrder;
    std::vector<std::int32_t> order(std::size_t(std::max(0, buttonCount)));
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = std::int32_t(i);
    return order;
}

// Lists indexes for Pick in the order shown, leaving out hidden options and buttons without one.
// Button order 2, 0, 1 with two visible options gives 0, 1.
std::vector<std::size_t> MenuDialog::DisplayOrder() const {
    std::vector<std::size_t> order;
    for (const std::int32_t button : ButtonOrder()) {
        if (std::size_t(button) < mOptions.size() && !mOptions[std::size_t(button)].hidden)
            order.push_back(std::size_t(button));
    }
    return order;
}

} // namespace Tessel
