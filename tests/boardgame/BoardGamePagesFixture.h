#pragma once
// A headless app with a wallet, a price table and a dialog layer, for the board game's pages
// and dialogs.

#include <gtest/gtest.h>

#include <optional>

#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "tests/boardgame/BoardGameScreenFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/CoinPurchaseData.h"
#include "ui/ModalDialog.h"
#include "ui/UIHost.h"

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

// A price table the test fills entry by entry.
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

class Fixture : public BoardGameTesting::ScreenFixture<PricedHost> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        auto* locObject = Engine::GameObject::Create("@Localization");
        auto& loc = locObject->AddComponent<Talvorin::LocalizationManager>();
        loc.localizationSettings.sheets.push_back({"Common", kCommonSheet, Talvorin::DataBase::Common});
        loc.localizationSettings.sheets.push_back({"BoardGame", kBoardGameSheet, Talvorin::DataBase::BoardGame});
        loc.Setup();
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
};

} // namespace BoardGamePagesTest
