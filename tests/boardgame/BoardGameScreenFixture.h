#pragma once
// What a board-game screen test stands on: a headless app, a named player's record with its
// upload requests recorded, a UI host with a dialog layer, and the templates.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "boardgame/BoardGameTemplates.h"
#include "core/app/AppTuningData.h"
#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/RecordingUploads.h"
#include "tests/save/SaveTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/CoinPurchaseData.h"
#include "ui/UIHost.h"
#include "ui/UITemplates.h"

namespace BoardGameTesting {

// A host with a price table the test sets.
class PricedHost final : public UiTest::TestHost {
public:
    std::optional<Talvorin::CoinPurchaseData> prices;
    const Talvorin::CoinPurchaseData* CoinData() override { return prices ? &*prices : nullptr; }
};

template <class Host = PricedHost>
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<Testing::HeadlessApp>(Testing::HeadlessApp::Options{});
        Talvorin::SaveServices::SaveData().SetBorrowed(uploads);
        Talvorin::SaveServices::Overlay().SetBorrowed(overlay);
        appSave = std::make_unique<Talvorin::AppSaveFileManager>(tuning);
        appSave->SetPlayerName("Ren");
        appSave->SetPronounSet(Talvorin::PronounSet::TheyThem);
        host.wallet = appSave.get();
        host.dialogs = Engine::GameObject::Create("Dialogs");
        Talvorin::UIHost::Get().SetBorrowed(host);
        Engine::PlayerPrefs::SetInt("PurchaseConfirmToggle", 0);
        Talvorin::UITemplates::RegisterAll();
        Talvorin::BoardGameTemplates::RegisterAll();
    }
    void TearDown() override {
        appSave.reset();
        app.reset();
    }

    std::unique_ptr<Testing::HeadlessApp> app;
    Testing::RecordingUploads uploads;
    SaveTesting::RecordingOverlay overlay;
    Talvorin::AppTuningData tuning;
    std::unique_ptr<Talvorin::AppSaveFileManager> appSave;
    Host host;
};

} // namespace BoardGameTesting
