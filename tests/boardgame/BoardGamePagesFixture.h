#pragma once
// A headless app with a wallet, a price table and a dialog layer, for the board game's pages
// and dialogs.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "boardgame/BoardGameTemplates.h"
#include "core/app/AppTuningData.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/RecordingUploads.h"
#include "tests/save/SaveTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/CoinPurchaseData.h"
#include "ui/ModalDialog.h"
#include "ui/UIHost.h"
#include "ui/UITemplates.h"

namespace BoardGamePagesTest {

// The few texts whose placeholders the tests look at.
inline const char* kCommonSheet = R"({
  "app.ok": {"en-us": "OK"}, "app.cancel": {"en-us": "Cancel"},
  "amorvane.postcardwinmsg": {"en-us": "{0}, {1} sent you a postcard from {2}!"},
  "amorvane.coinwinmsg": {"en-us": "Take {0} coins!"}
})";
inline const char* kBoardGameSheet = R"({
  "qv.postcard.kesh.townsquare": {"en-us": "{0}, meet me by the fountain. {1}"},
  "qv.place.TownSquare": {"en-us": "Town <b>Square</b>"},
  "qv.place.TheForest": {"en-us": "The Forest"}
})";

class PricedHost final : public UiTest::TestHost {
public:
    std::optional<Talvorin::CoinPurchaseData> prices;
    const Talvorin::CoinPurchaseData* CoinData() override { return prices ? &*prices : nullptr; }
    // One price entry; each (quantity, price) pair a bundle.
    void Price(const char* productId, std::vector<Talvorin::CoinPurchaseItem::Bundle> bundles) {
        Talvorin::CoinPurchaseItem item;
        item.productId = productId;
        item.bundles = std::move(bundles);
        if (!prices) {
            prices = Talvorin::CoinPurchaseData{};
        }
        prices->CoinPurchaseItems.push_back(item);
    }
};

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<Testing::HeadlessApp>(Testing::HeadlessApp::Options{});
        auto* locObject = Engine::GameObject::Create("@Localization");
        auto& loc = locObject->AddComponent<Talvorin::LocalizationManager>();
        loc.localizationSettings.sheets.push_back({"Common", kCommonSheet, Talvorin::DataBase::Common});
        loc.localizationSettings.sheets.push_back({"BoardGame", kBoardGameSheet, Talvorin::DataBase::BoardGame});
        loc.Setup();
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
    // The topmost component of that kind under the dialog layer.
    template <class T>
    T* Top() const {
        T* found = nullptr;
        for (auto* child : host.dialogs->children()) {
            if (auto* c = child->GetComponent<T>(); c && child->activeSelf()) {
                found = c;
            }
        }
        return found;
    }

    std::unique_ptr<Testing::HeadlessApp> app;
    Testing::RecordingUploads uploads;
    SaveTesting::RecordingOverlay overlay;
    Talvorin::AppTuningData tuning;
    std::unique_ptr<Talvorin::AppSaveFileManager> appSave;
    PricedHost host;
};

} // namespace BoardGamePagesTest
