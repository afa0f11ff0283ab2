#pragma once
// The choice dialog: options added by consecutive choice commands show together; picking one
// starts its target block at the end of the frame. Priced options go through the coin spend
// first; typed options move the chapter's upright/reversed tally.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Tessel {

class Block;
class Menu;

class MenuDialog : public Engine::Cloneable<MenuDialog> {
public:
    // What an option's button shows beyond its text.
    struct OptionConfiguration {
        std::optional<std::int32_t> cost; // none: no price shown
        bool bSkinnedButton = false;
        std::string textColor;  // a skinned option's "#rrggbb[aa]"; empty: the dialog's own
        std::string background; // a skinned option's picture (content path); empty: the dialog's
        // A skinned option's button pictures per state (content paths); empty: the button's own.
        std::string highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
        bool unpickable = false; // a price that could not be read: greyed, unpriced
    };
    struct Option {
        std::string text;
        bool interactable = true;
        bool hidden = false;
        Block* targetBlock = nullptr;
        Menu* menu = nullptr;
        OptionConfiguration configuration;
        bool hasConfiguration = false;
        std::function<void()> onPicked; // an option of code that talks without a flowchart
    };
    // What picks reach beyond the story engine (the save, wallet and analytics layers).
    struct Services {
        std::function<void(Menu&)> applyChoiceType;
        // Pays `cost` coins for the choice, then runs onPaid; nothing happens when it cannot.
        std::function<void(Menu&, std::int32_t cost, const std::string& text, std::function<void()> onPaid)> purchase;
        // The key a paid choice is owned by, taken at the pick: the spend may finish after the
        // scene, and the menu with it, is gone.
        std::function<std::uint32_t(Menu&)> paidChoiceKey;
        std::function<void(std::uint32_t key)> addPaidChoice;
        std::function<void(Menu&, const std::string& text, std::int32_t cost)> recordChoice;
        // A pricing tier's coins; -1 for a tier outside the table.
        std::function<std::int32_t(std::int32_t tier)> costOfTier;
        // Paid before, or included with an owned book.
        std::function<bool(Menu&)> isChoiceFree;
        // The header holding the wallet: slid in while priced options are up.
        std::function<bool()> isHeaderStowed;
        std::function<void()> toggleHeader;
    };
    static void SetServices(Services services);
    static Services& GetServices();

    std::int32_t buttonCount = 6;
    bool hasTimerSlider = true;

    MenuDialog() = default;
    MenuDialog(const MenuDialog& other);
    ~MenuDialog() override;

    // The active dialog, else the first in the scene (which becomes active); none warns
    // "No MenuDialog found in scene!".
    static MenuDialog* GetMenuDialog();
    static MenuDialog* ActiveMenuDialog();
    static void SetActiveMenuDialog(MenuDialog* dialog);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // False when every button is taken (the option is dropped).
    bool AddOption(const std::string& text, bool interactable, bool hideOption, Block* targetBlock, Menu* menu,
                   const OptionConfiguration* configuration = nullptr);
    // An option whose pick runs `onPicked` instead of a block (code-driven conversations);
    // `menu` is the code's stand-in command, through which a priced option is paid.
    bool AddOption(const std::string& text, std::function<void()> onPicked, Menu* menu = nullptr,
                   const OptionConfiguration* configuration = nullptr);
    void Clear();
    void ShowTimer(float duration, Block* targetBlock);
    // A time-out that runs `onTimeout` instead of a block.
    void ShowTimer(float duration, std::function<void()> onTimeout);
    bool TimerRunning() const { return mTimerBlock != nullptr || mOnTimeout != nullptr; }
    float TimerValue() const;
    // The player's press of option `index` (slot order); false when it is not pickable now.
    bool Pick(std::size_t index);

    const std::vector<Option>& Options() const { return mOptions; }
    std::int32_t DisplayedOptionsCount() const;
    bool IsShowing() const { return mShowing; }
    // The choice commands added since the last clear, in order, dropped options included.
    std::size_t MenuCount() const { return mMenuList.size(); }
    Menu* GetMenu(std::size_t n) const { return n < mMenuList.size() ? mMenuList[n] : nullptr; }
    // Whether the header was stowed when the first priced option appeared; none while no
    // priced option is up.
    const std::optional<bool>& IsHeaderInitiallyUp() const { return mIsHeaderInitiallyUp; }

    // Moves each button in turn to a random position drawn from a generator with that seed.
    void Shuffle(std::int32_t seed);
    // Button index at each position, top first; option i uses button i.
    std::vector<std::int32_t> ButtonOrder() const;
    // Indices of the visible options in the order the player sees them.
    std::vector<std::size_t> DisplayOrder() const;

private:
    void RunOption(const Option& option);
    void CheckShouldShowHeader(const OptionConfiguration* configuration);
    void ShouldHideHeader();

    std::vector<Option> mOptions;
    std::vector<Menu*> mMenuList;
    std::vector<std::int32_t> mButtonOrder;
    bool mShowing = false;
    std::optional<bool> mIsHeaderInitiallyUp;
    Block* mTimerBlock = nullptr;
    std::function<void()> mOnTimeout;
    float mTimerDuration = 0;
    float mTimerElapsed = 0;
};

} // namespace Tessel
