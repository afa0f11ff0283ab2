/*
 * Gives screen tests an application without a window and records what the screens do to it. The
 * fixture's constructor wires the shared services to objects it owns: localization, wallet,
 * uploads, analytics and the host. A screen then calls the host or sends analytics as usual, and
 * the calls end up in lists that the test reads back. Dialogs are created under one parent object
 * that outlives scene loads, which is where Dialogs() looks for them. Test fixtures derive from
 * UiFixture and add their own doubles on top.
 */
#pragma once
// A headless app with the screen framework's templates, a common localization table, the
// wallet and a host double that records what the screens asked of the application.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/IAnalyticsService.h"
#include "core/app/AppTuningData.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "tests/harness/AllOnToggles.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/RecordingAnalytics.h"
#include "tests/harness/RecordingUploads.h"
#include "ui/CoinPurchaseData.h"
#include "ui/IUIHost.h"
#include "ui/LiveGameOverlayWallet.h"
#include "ui/ModalDialog.h"
#include "ui/UIHost.h"
#include "ui/UITemplates.h"

#include <gtest/gtest.h>

namespace UiTest {

class TestHost : public Talvorin::IUIHost {
public:
    // Plain pointers that the host does not own; the fixture fills in both before it registers the
    // host.
    Talvorin::AppSaveFileManager* wallet = nullptr;
    Engine::GameObject* dialogs = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::string> calls; // "pause", "quit", "mainmenu"
    int blocks = 0;
    bool payConfirm = true;

    Talvorin::AppSaveFileManager* AppSaveFileMan() override { return wallet; }
    const Talvorin::CoinPurchaseData* CoinData() override { return nullptr; }
    Engine::GameObject* DialogParent() override { return dialogs; }
    void PlaySFX(const std::string& name) override { sounds.push_back(name); }
    std::vector<std::string> music;
    void PlayMusic(const std::string& clipPath) override { music.push_back(clipPath); }
    void GotoMainMenu() override { calls.push_back("mainmenu"); }
    bool nonStoryScene = true;
    bool IsNonStoryScene() override { return nonStoryScene; }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void Quit() override { calls.push_back("quit"); }
    // Requests are counted, and the count after this one is returned as the id. The current event
    // system may be missing, in which case the request is still counted.
    int RequestBlockInput() override {
        ++blocks;
        if (auto* events = Engine::EventSystem::current())
            events->SetEnabled(false);
        return blocks;
    }
    void RequestUnblockInput(int) override {
        // The id is ignored and the count decides: after two requests the first release leaves
        // input blocked and the second brings it back. The search passes true to reach event
        // systems that are switched off, since those are the ones to turn on again.
        if (--blocks == 0) {
            for (auto* events : Engine::GameObject::FindObjectsOfType<Engine::EventSystem>(true))
                events->SetEnabled(true);
        }
    }
    std::vector<std::string> storyTab; // "clear", "save", "reset"
    void ClearStoryTabMemory() override { storyTab.push_back("clear"); }
    void SaveStoryTabView() override { storyTab.push_back("save"); }
    void ResetStoryTab() override { storyTab.push_back("reset"); }
    // A setting that was never stored reads as 1, so the confirmation is on by default.
    bool GetPayConfirmToggle() override { return Engine::PlayerPrefs::GetInt("PurchaseConfirmToggle", 1) == 1; }
    void SetPayConfirmToggle(bool on) override { Engine::PlayerPrefs::SetInt("PurchaseConfirmToggle", on ? 1 : 0); }
};

// Holds copies of the texts, so a test can read an event after the analytic object itself is gone.
struct RecordedEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::pair<std::string, std::string>> metrics;
};

// Every event with its attributes and its metrics as texts.
inline std::optional<RecordedEvent> AsTexts(Talvorin::IAnalytic& analytic) {
    RecordedEvent event{analytic.EventName(), {}, {}};
    for (const auto& [key, value] : analytic.Attributes())
        event.attributes.emplace_back(key, value);
    for (const auto& [key, value] : analytic.Metrics())
        event.metrics.emplace_back(key, Talvorin::AnalyticsValueText(value));
    // An event is returned for each analytic, never an empty optional, so nothing is filtered out
    // on the way to the list.
    return event;
}

inline const char* kCommonSheet = R"({
  "app.ok": {"en-us": "OK"}, "app.cancel": {"en-us": "Cancel"}, "app.confirm": {"en-us": "Confirm"},
  "app.leave": {"en-us": "Leave the game?"}, "app.connecting": {"en-us": "Connecting..."}
})";

class UiFixture : public ::testing::Test {
protected:
    // The members are built before this body runs, so the headless app already exists when the
    // first game object is created.
    UiFixture() {
        auto* locObject = Engine::GameObject::Create("@Localization");
        Engine::Object::DontDestroyOnLoad(locObject);
        auto& loc = locObject->AddComponent<Talvorin::LocalizationManager>();
        // The sheet has to be in the settings before Setup is called, and localization is ready
        // before the screens' templates are registered at the end.
        loc.localizationSettings.sheets.push_back({"Common", kCommonSheet, Talvorin::DataBase::Common});
        loc.Setup();

        // Set before the wallet is built from this tuning.
        tuning.keysMax = 5;
        wallet = std::make_unique<Talvorin::AppSaveFileManager>(tuning);
        Talvorin::AnalyticsSystem::CoinDelta().SetBorrowed(*wallet);
        Talvorin::SaveServices::SaveData().SetBorrowed(uploads);
        Talvorin::SaveServices::Overlay().Set(std::make_shared<Talvorin::LiveGameOverlayWallet>());
        // Has to stay above the local variable that is also called events: from there on, that
        // name hides the member list in which the analytics are recorded.
        Talvorin::AnalyticsSystem::Configure(
            toggles, std::make_unique<Testing::RecordingAnalytics<RecordedEvent>>(events, AsTexts));

        // Both live with the application, across scene loads.
        auto* events = Engine::GameObject::Create("EventSystem");
        events->AddComponent<Engine::EventSystem>();
        Engine::Object::DontDestroyOnLoad(events);
        auto* canvas = Engine::GameObject::Create("Dialogs");
        Engine::Object::DontDestroyOnLoad(canvas);
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>().sortingOrder = 100;
        canvas->AddComponent<Engine::CanvasScaler>();
        host = std::make_shared<TestHost>();
        host->wallet = wallet.get();
        host->dialogs = Engine::GameObject::Create("DialogParent", canvas);
        host->dialogs->AddComponent<Engine::RectTransform>().Stretch();
        // Registered once its wallet and dialog parent are set, so a screen that asks the host
        // does not meet the null defaults.
        Talvorin::UIHost::Get().Set(host);
        Talvorin::UITemplates::RegisterAll();
    }

    // The dialogs open now, oldest first.
    std::vector<Talvorin::ModalDialog*> Dialogs() const {
        std::vector<Talvorin::ModalDialog*> out;
        for (auto* child : host->dialogs->children()) {
            auto* dialog = child->GetComponent<Talvorin::ModalDialog>();
            // A closed dialog can remain among the children while its destruction is pending.
            // Leaving it out keeps the count right in the same frame as the close. Children
            // without a ModalDialog are passed over too.
            if (dialog && !dialog->gameObject().IsDestroyPending())
                out.push_back(dialog);
        }
        return out;
    }

    // Needs a set reference, an existing object and the object's own active flag. activeSelf does
    // not look at the parents, so a part under an inactive parent still counts as shown.
    static bool Shown(const Engine::RefBase& part, Engine::GameObject* object) {
        return part && object && object->activeSelf();
    }

    // Declared before the app: the app's reset destroys the screens that still hold them.
    Talvorin::AppTuningData tuning;
    std::unique_ptr<Talvorin::AppSaveFileManager> wallet;
    Testing::RecordingUploads uploads;
    Testing::AllOnToggles toggles;
    std::vector<RecordedEvent> events;
    Testing::HeadlessApp app;
    std::shared_ptr<TestHost> host;
};

} // namespace UiTest
