/*
 * Fills the debug registry with entries for balances, preferences, tutorials, the wheel, the payer
 * segment, scenes and the play-through bot. An entry is a label with callbacks that run later,
 * when the menu shows, edits or presses it. The callbacks therefore look up their manager at each
 * use instead of keeping a pointer, and cope with a null one: getters fall back to 0 or an empty
 * text, and setters do nothing. RegisterAll first gives the fake segments their source, then
 * registers the groups in order and lets the live stream service add its own entries last.
 */
#include "debug/DebugEntries.h"

#include "account/PlayFabManager.h"
#include "core/app/ApplicationManager.h"
#include "core/app/PlayerPrefConst.h"
#include "core/debug/DebugManager.h"
#include "core/debug/DebugServices.h"
#include "core/seams/FTUE.h"
#include "core/seams/ITooltipMan.h"
#include "debug/DebugScenes.h"
#include "debug/DebugUtils.h"
#include "debug/FakeSegmentData.h"
#include "debug/PlayFabTrashcan.h"
#include "foundation/Logger.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveFileData.h"
#include "save/SaveFileManager.h"
#include "save/SaveServices.h"

#include "engine/core/Tasks.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

#include "runtime/Enum.h"

#include <string>

namespace Talvorin {

namespace {

constexpr const char* kPayerSwitch = "Switch";

// A balance of the app record, set as typed (keys past the cap on purpose: a tester needs
// full and over-full wallets) and uploaded at once.
void RegisterBalance(DebugManager& registry, const char* label, std::int32_t AppSaveFileData::*balance,
                     const std::function<AppSaveFileManager*()>& wallet) {
    // The wallet function is copied into both callbacks and asked again on each use, so an entry
    // registered before the manager exists reads 0 at first and works once there is one. The
    // member pointer picks the balance, which lets coins and keys share this code.
    registry.CreateDebugItem<int>(
        label, std::function<int()>([wallet, balance] { return wallet() ? wallet()->SaveData().*balance : 0; }),
        [wallet, balance](int value) {
            if (auto* w = wallet()) {
                // The value is written first, so that OnChanged and the save request both see the
                // new balance.
                w->SaveData().*balance = value;
                w->OnChanged();
                SaveServices::RequestSaveAppData(true);
            }
        });
}

void RegisterWallet(DebugManager& registry, const DebugEntries::Managers& m) {
    RegisterBalance(registry, "Coins", &AppSaveFileData::mCoins, m.wallet);
    RegisterBalance(registry, "Keys", &AppSaveFileData::mKeys, m.wallet);
    // Copies for the lambdas to hold: m refers to the parameter of RegisterAll, which is gone long
    // before an entry is used.
    auto wallet = m.wallet;
    auto story = m.story;
    // Null both when there is no story manager and when it has no current slot, so one check in
    // the callbacks covers both cases.
    auto slot = [story]() -> SaveFileData* { return story() ? story()->GetCurrSlotSaveData() : nullptr; };
    registry.CreateDebugItem<int>(
        "Upright tally", std::function<int()>([slot] { return slot() ? slot()->GetUprightReverseValue() : 0; }),
        [slot](int value) {
            if (auto* data = slot()) {
                data->Debug_SetUprightReverseValue(value);
                SaveServices::RequestSaveStoryData(false);
            }
        });
    registry.CreateDebugItem<bool>(
        "Purchase confirmation", std::function<bool()>([] {
            // A preference that was never stored reads as 1, so confirmation counts as on until it
            // is switched off.
            return Engine::PlayerPrefs::GetInt(PlayerPrefConst::PREF_PURCHASECONFIRM_TOGGLE, 1) != 0;
        }),
        [](bool on) { Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_PURCHASECONFIRM_TOGGLE, on ? 1 : 0); });
    registry.CreateDebugLabelItem(
        "Key timer",
        [wallet](Engine::TextLabel& text) {
            auto* w = wallet();
            text.SetText(w ? w->KeyTimerText() : std::string());
        },
        1);
}

void RegisterTools(DebugManager& registry) {
    // One button for each value of the enum, so a new tutorial gets its entry without a change
    // here. The id is captured by value, as the loop variable does not last until the press.
    for (FTUE id : Runtime::GetEnumValues<FTUE>()) {
        registry.CreateDebugButtonItem("Force FTUE " + Runtime::EnumToString(id), "Run", [id] {
            if (auto* app = ApplicationManager::Instance())
                app->TooltipMan().ForceTooltip(id);
        });
    }
    registry.CreateDebugButtonItem("Player prefs", "Print", [] {
        std::string listing;
        PlayerPrefConst::DebugPrintPlayerPrefsList(listing);
        Logger::Log(listing);
    });
    registry.CreateDebugButtonItem("Wheel stats", "Run", [] { DebugUtils::SpinStats(); });
    registry.CreateDebugButtonItem("Debug spin", "Spin", [] { DebugUtils::SpinDailyFortune(); });
    // The menu calls this with Init once when it builds the row, with Open when the row is shown
    // again, with Update while it polls, and with Close on shutdown.
    registry.CreateCustomDebugItem(
        "Payer segment",
        [](DebugCustom& entry, DebugItemState state) {
            switch (state) {
            case DebugItemState::Init:
                // DebugMenu hides the button and label of a new row and leaves the input field on,
                // so a custom entry has to arrange the three itself.
                if (auto* input = entry.InputValue())
                    input->gameObject().SetActive(false);
                if (auto* button = entry.ButtonValue()) {
                    button->gameObject().SetActive(true);
                    // Added in Init alone, because adding it in Open would stack another listener
                    // at each opening and one press would switch several times. The current
                    // segment is read at the press, so presses alternate between payer and
                    // non-payer.
                    button->onClick.AddListener([] {
                        if (FakeSegmentData::usingPayerAccount())
                            FakeSegmentData::switchToNonPayerSegment();
                        else
                            FakeSegmentData::switchToPayerSegment();
                    });
                }
                if (auto* text = entry.ButtonTextValue())
                    text->SetText(kPayerSwitch);
                if (auto* label = entry.TextValue())
                    label->gameObject().SetActive(true);
                break;
            // Open shares the work of Update because the polling waits before its first update,
            // and the list would be out of date until then.
            case DebugItemState::Open:
            case DebugItemState::Update:
                if (auto* label = entry.TextValue())
                    label->SetText(FakeSegmentData::printSegments());
                break;
            case DebugItemState::Close: break;
            }
        },
        1);
    registry.CreateDebugButtonItem("Login error popup", "Show", [] {
        PlayFab::PlayFabError error;
        error.Error = PlayFab::PlayFabErrorCode::AccountNotFound;
        error.ErrorMessage = "debug";
        // The popup task is started and not awaited, so the button callback returns at once.
        Engine::Forget(PlayFabTrashcan::DebugPlayFabLoginError("login", error));
    });
}

void RegisterScenes(DebugManager& registry) {
    const std::pair<const char*, const char*> scenes[] = {{"Encounter bench", DebugScenes::kEncounters},
                                                          {"Tarot deck bench", DebugScenes::kTarotDeck},
                                                          {"Widget demo", DebugScenes::kWidgets},
                                                          {"Tooltip demo", DebugScenes::kTooltips}};
    for (const auto& [label, scene] : scenes) {
        // An owned copy of the scene name for the callback, which outlives this table.
        const std::string name = scene;
        registry.CreateDebugButtonItem(label, "Open", [name] {
            if (auto* app = ApplicationManager::Instance())
                app->LoadScene(name);
        });
    }
    registry.CreateDebugButtonItem("Play-through bot", "Start", [] { DebugServices::PlayThroughBot()->Start(); });
}

} // namespace

void DebugEntries::RegisterAll(DebugManager& registry, Managers managers) {
    // The login's own list, so the edits change the segments the game reads.
    FakeSegmentData::Init([]() -> FakeSegmentData::Segments* {
        // Segments are absent until something sets them, so an empty list is made on request. The
        // pointer leads to the shared list itself, which must not be copied here or the edits
        // would stay unseen.
        auto& segments = PlayFabManager::PlayerSegments;
        if (!segments)
            segments.emplace();
        return &*segments;
    });
    RegisterWallet(registry, managers);
    RegisterTools(registry);
    RegisterScenes(registry);
    DebugServices::LiveStream()->RegisterDebugEntries(registry);
}

} // namespace Talvorin
