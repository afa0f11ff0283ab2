/*
 * Builds the price button as one object tree, then returns its BuyBookButton with the button,
 * images and price label already wired.
 */
#include "story/BuyBookButtonTemplate.h"

#include <string>

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "story/BuyBookButton.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin {

using namespace UITemplateKit;

namespace {

constexpr float kCoinSize = 60.0f;

} // namespace

BuyBookButton& BuyBookButtonTemplate::Build(Engine::GameObject& parent, int price) {
    auto* object = Node(kName, &parent, {kWidth, kHeight});
    PreferredSize(*object, kWidth, kHeight);
    auto& buy = object->AddComponent<BuyBookButton>();
    auto& button = AddButton(*object, UIAssetPaths::kButtonGreen, std::to_string(price), 30);
    buy.btn = &button;
    buy.BtnImage = object->GetComponent<Engine::Image>();
    // AddButton hands back only the button, so the label is looked up afterwards; a null result
    // leaves the price unwired and skips the inset below.
    buy.priceText = object->GetComponentInChildren<Engine::TextLabel>(true);
    auto* coin = Node("Coin", object, {kCoinSize, kCoinSize}, {-kCoinSize, 0});
    buy.CoinImage = &AddImage(*coin, UIAssetPaths::kIconCoin);
    buy.CoinImage->SetRaycastTarget(false);
    if (buy.priceText) {
        auto& rect = Rect(buy.priceText->gameObject());
        // The left edge moves 60 units in; the bottom offset is written back as read, since
        // SetOffsetMin sets both.
        rect.SetOffsetMin({kCoinSize, rect.offsetMin().y});
    }
    return buy;
}

} // namespace Talvorin
