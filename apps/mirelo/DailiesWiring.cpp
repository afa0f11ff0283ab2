/*
 * Connects the dailies to the running application: it owns the tarot and wheel managers and their
 * content, and publishes them through the global DailiesServices, DailiesAlert and DailiesConfig.
 * Small adapters here let the dailies read live data, such as the title data's button order and
 * the community entries, without knowing its types. The managers are published when the object is
 * built, but they are initialised in EnsureContent, which has to wait until the tarot asset is
 * loaded. The destructor takes the published pointers back.
 */
#include "DailiesWiring.h"
#include "DailiesCommunityButtons.h"

#include "account/PlayFabManager.h"
#include "account/TitleData.h"
#include "core/app/ApplicationManager.h"
#include "core/bundles/AssetBundleMan.h"
#include "dailies/BoardGamePlays.h"
#include "dailies/DailiesConfig.h"
#include "dailies/DailiesContent.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/DailyFortuneManager.h"
#include "dailies/DailyTarotManager.h"
#include "dailies/DailyTarotTuningChoice.h"
#include "dailies/DefaultDailiesConfig.h"
#include "dailies/TrinketCollection.h"
#include "foundation/Logger.h"
#include "save/AppSaveFileManager.h"
#include "ui/DailiesAlert.h"

namespace Talvorin {

namespace {

// The tab's dot: today's check-in open, the board game's plays untouched and a free spin due.
class LiveDailiesAlert final : public IDailiesAlert {
public:
    // All three conditions must hold, so one used free spin is enough to hide the dot even with
    // today's check-in open. Missing services mean no dot, and so does an unplayed prologue.
    bool ShowDailiesDot() const override {
        const auto& m = DailiesServices::Get();
        if (!m.tarot || !m.fortune || !m.appSave) {
            return false;
        }
        if (m.appSave->PrologueState() == PrologueState::Unplayed) {
            return false;
        }
        return !m.tarot->IsTodayRedeemed() && BoardGamePlays::Untouched(*m.appSave) && m.fortune->IsFreeSpinAvailable();
    }
};

// A live community entry as the hub sees it.
class LiveCommunityEntry final : public ICommunityItem {
public:
    // The item must not be null, since Type dereferences it; CommunityItems filters nulls out
    // before it wraps them.
    explicit LiveCommunityEntry(DailiesCommunityButtons::Item item) : mItem(std::move(item)) {}
    CommunityContentType Type() const override { return DailiesCommunityButtons::TypeOf(*mItem); }
    const DailiesCommunityButtons::Item& Item() const { return mItem; }

private:
    DailiesCommunityButtons::Item mItem;
};

Engine::GameObject* MakeCommunityButton(const ICommunityItem& item, const Engine::GameObject& prefab,
                                        Engine::GameObject& container) {
    // An entry of another class gives a null item, which Make logs and answers with no button.
    const auto* live = dynamic_cast<const LiveCommunityEntry*>(&item);
    return DailiesCommunityButtons::Make(live ? live->Item() : nullptr, prefab, container);
}

// The hub's order as the latest login's title data gives it, and the community data's current
// entries; read at each set-up, so every login's value holds from the next visit on. A value
// that is no order is logged and the default order shows.
class TitleDataDailiesConfig final : public IDailiesMenuConfig {
public:
    std::vector<DailiesButtonTypes> ButtonOrder() const override {
        // Missing text is a normal case and gives the default silently; text that does not parse
        // gives the default too, but is logged.
        const auto text = TitleData::RecordText(TitleData::K_DAILIES_BUTTON_ORDER);
        if (!text) {
            return DefaultDailiesConfig().ButtonOrder();
        }
        if (auto order = DailiesConfig::ParseButtonOrder(*text)) {
            return *order;
        }
        Logger::LogError(std::string("Dailies: \"") + TitleData::K_DAILIES_BUTTON_ORDER +
                         "\" is no list of dailies groups; the default order shows");
        return DefaultDailiesConfig().ButtonOrder();
    }
    std::vector<std::shared_ptr<const ICommunityItem>> CommunityItems() const override {
        std::vector<std::shared_ptr<const ICommunityItem>> items;
        // The list is a fresh one made for this call, so its entries can be moved out.
        for (auto& item : DailiesCommunityButtons::CurrentItems()) {
            if (item) {
                items.push_back(std::make_shared<LiveCommunityEntry>(std::move(item)));
            }
        }
        return items;
    }
};

} // namespace

void DailiesWiring::Install() { DailiesTemplates::RegisterAll(); }

DailiesWiring::DailiesWiring(AppSaveFileManager& appSave, SessionSaveFileManager& sessionSave)
    : mAppSave(appSave), mContent(std::make_unique<DailiesContent>()),
      mFortune(std::make_unique<DailyFortuneManager>(appSave)),
      mTarot(std::make_unique<DailyTarotManager>(appSave, sessionSave)) {
    // Hands out addresses inside mContent before Load has filled it. They stay right because
    // mContent is never replaced, merely filled in place.
    DailiesServices::Install({mTarot.get(), mFortune.get(), &appSave, &mContent->trinkets, &mContent->piles});
    // Captures `this`, so the destructor must clear the loader; the deleted copy operations keep
    // the captured address from belonging to another object.
    DailiesServices::SetContentLoader([this] { EnsureContent(); });
    // Loads right away if the asset is already there; otherwise a later call through the loader
    // does it.
    EnsureContent();
    DailiesAlert::Get().Set(std::make_shared<LiveDailiesAlert>());
    DailiesConfig::SetCurrent(std::make_shared<TitleDataDailiesConfig>());
    DailiesServices::SetCommunityButtonMaker(MakeCommunityButton);
}

DailiesWiring::~DailiesWiring() {
    // Clears the globals just when they still point to this object's manager. If a second wiring
    // was built before this one is destroyed, the services hold the second one's tarot and are
    // left alone.
    if (DailiesServices::Get().tarot == mTarot.get()) {
        DailiesServices::Install({});
        DailiesServices::SetContentLoader({});
        DailiesAlert::Get().Set(nullptr);
        DailiesConfig::SetCurrent(nullptr);
        DailiesServices::SetCommunityButtonMaker({});
    }
}

void DailiesWiring::ScheduleNotifications() const {
    mFortune->ScheduleNextDailyFortune();
    mTarot->ScheduleNextDailyTarot();
}

void DailiesWiring::CheckForNewContent() const {
    const auto* app = ApplicationManager::Instance();
    // Static because `tuning` may refer to it; it stands in when there is no application or no app
    // data yet.
    static const AppTuningData kNoTuning{};
    const AppTuningData& tuning = app && app->AppData() ? *app->AppData() : kNoTuning;
    TrinketCollection(mAppSave, mContent->trinkets, tuning).CheckForNewContent();
}

void DailiesWiring::EnsureContent() {
    // Returning before the flag is set is what lets a later call try again; once loaded, further
    // calls do nothing.
    if (mContentLoaded || !AssetBundleMan::IsAssetLoaded(DailiesContent::kTarotData)) {
        return;
    }
    // Set before the work starts, so a call that comes back here during the load returns at once.
    mContentLoaded = true;
    mContent->Load();
    // Reads the title data and creation date at each call, not at load time, so a later login's
    // values count.
    mContent->tarot.useAlternateTuning = [](bool visualOnly) {
        return DailyTarotTuningChoice::UseAlternateDailyTarotRewardTuning(
            TitleData::RecordText(TitleData::APP_TUNING_KEY), PlayFabManager::CreationDate, visualOnly);
    };
    // Follows Load and the tuning hook, so the manager starts with both in place. mContent is
    // declared before the managers and is therefore destroyed after them.
    mTarot->InitializeManager(&mContent->tarot);
    mFortune->InitializeManager(mContent->wheels.wheels);
}

} // namespace Talvorin
