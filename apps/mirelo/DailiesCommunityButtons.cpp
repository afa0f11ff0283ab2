/*
 * Builds the dailies hub's buttons from the live community entries. Make copies a prefab, puts the
 * copy into a waiting look, checks the entry, and then fills in text, reward badge and click
 * handler. The picture is fetched by a coroutine that may finish long after Make has returned, so
 * it holds the button by a Ref and the entry by shared ownership. The prefab's children are found
 * by name, and those names are the contract between this code and the prefab.
 */
#include "DailiesCommunityButtons.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Tasks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/Logger.h"
#include "liveops/community/CommunityButton.h"
#include "liveops/community/CommunityData.h"

namespace Talvorin {

namespace {

// Gives the name of the child under "rewardsBadge" that pictures the reward, or null for no badge.
// A new reward kind needs a case here, or its buttons show no badge.
const char* BadgeChild(RewardType reward) {
    switch (reward) {
    case RewardType::Coin: return "coin";
    case RewardType::Key: return "key";
    case RewardType::Trinket: return "trinket";
    case RewardType::Reading: return "reading";
    case RewardType::BoardGamePowerUp: return "boardGamePowerUp";
    case RewardType::None:
    case RewardType::Unknown: return nullptr;
    }
    return nullptr;
}

// A prefab without the named child is accepted and simply shows nothing for it.
void SetShown(Engine::GameObject& button, const char* child, bool shown) {
    if (auto* object = button.FindChild(child)) {
        object->SetActive(shown);
    }
}

// No reward badge, no text, no picture, the loading marker shown.
void ShowWaiting(Engine::GameObject& button, Engine::TextLabel& label) {
    label.SetText("");
    SetShown(button, "image", false);
    SetShown(button, "rewardsBadge", false);
    SetShown(button, "loadingView", true);
}

// With no badge to show it returns early and relies on ShowWaiting having hidden the badge before.
void ShowReward(Engine::GameObject& button, RewardType reward) {
    auto* badge = button.FindChild("rewardsBadge");
    const char* shown = BadgeChild(reward);
    if (!badge || !shown) {
        return;
    }
    // The badge holds one child for each kind, so the others have to be switched off as well as
    // the right one on.
    for (auto* kind : badge->children()) {
        kind->SetActive(kind->name() == shown);
    }
    badge->SetActive(true);
}

// The picture comes after the button stands; a button destroyed meanwhile (the hub shut down)
// takes nothing.
Engine::Task<void> ShowImage(Engine::Ref<Engine::GameObject> button, DailiesCommunityButtons::Item item) {
    auto fetch = item->GetImage();
    auto sprite = co_await fetch;
    // Must follow the await: the button can be destroyed while the fetch runs, and the Ref then
    // tests false.
    if (!button) {
        co_return;
    }
    // Done before the sprite is looked at, so a failed fetch also ends the loading look and leaves
    // the button with its text alone.
    SetShown(*button, "loadingView", false);
    auto* image = button->FindChild("image");
    auto* graphic = image ? image->GetComponent<Engine::Image>() : nullptr;
    if (!sprite || !graphic) {
        co_return;
    }
    graphic->SetSprite(std::move(sprite));
    image->SetActive(true);
}

} // namespace

std::vector<DailiesCommunityButtons::Item> DailiesCommunityButtons::CurrentItems() {
    // Without community data the list is empty, so the hub gets no such buttons.
    const auto data = CommunityInfo::Current();
    if (!data) {
        return {};
    }
    return data->GetItems({CommunityContentType::Stream, CommunityContentType::Games});
}

// Lets code that has just the forward declaration of the entry read its kind.
CommunityContentType DailiesCommunityButtons::TypeOf(const MutableCommunityItem& item) { return item.Type; }

Engine::GameObject* DailiesCommunityButtons::Make(const Item& item, const Engine::GameObject& prefab,
                                                  Engine::GameObject& container) {
    auto* object = Engine::Instantiate(prefab, &container);
    if (!object) {
        Logger::LogError("Dailies: the community button template \"" + prefab.name() + "\" could not be copied");
        return nullptr;
    }
    object->SetActive(true);
    auto* button = object->GetComponent<Engine::Button>();
    auto* label = object->GetComponentInChildren<Engine::TextLabel>(true);
    if (button && label) {
        ShowWaiting(*object, *label);
    }
    const bool kindKnown =
        item && (item->Type == CommunityContentType::Games || item->Type == CommunityContentType::Stream);
    // The message wins over the title: an empty message with the title "Play" shows "Play". A
    // message of blanks still counts as the message, and the check below then rejects the entry.
    const std::string text = item ? (item->Message.empty() ? item->Title : item->Message) : std::string();
    if (!button || !label || !kindKnown || text.find_first_not_of(" \t\r\n") == std::string::npos) {
        Logger::LogError("Dailies: a community item could not be loaded into \"" + prefab.name() +
                         "\"; its button goes");
        // Removes the half-made copy at once, so the container is not left with a blank button.
        Engine::Object::DestroyImmediate(object);
        return nullptr;
    }
    label->SetText(text);
    ShowReward(*object, item->Reward);
    const auto kind =
        item->Type == CommunityContentType::Games ? CommunityButton::Kind::Games : CommunityButton::Kind::Stream;
    // The captured shared pointer keeps the entry alive for as long as the button can be clicked.
    button->onClick.AddListener([item, kind] { Engine::Forget(CommunityButton::OnClicked(item, kind)); });
    Engine::Forget(ShowImage(Engine::Ref<Engine::GameObject>(object), item));
    return object;
}

} // namespace Talvorin
