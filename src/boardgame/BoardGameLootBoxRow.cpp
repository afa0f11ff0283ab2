/*
 * Turns save data into what one row shows: which cards carry art, which carry a badge and whether
 * the box looks locked or claimable. A caller sets the mode first and then adds cards in the order
 * of lootBoxInfo.postcards, because later lookups pair a card with its postcard by index alone.
 * Refresh reads the save again for the cards and then for the box. The box's look is kept in
 * mState, which Update reads to decide whether the glow turns.
 */
#include "boardgame/BoardGameLootBoxRow.h"

#include <cmath>

#include "boardgame/BoardGamePostcardArt.h"
#include "boardgame/BoardGameTemplates.h"
#include "core/app/UITemplateKit.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/Logger.h"
#include "runtime/Enum.h"
#include "save/AppSaveFileManager.h"

namespace Talvorin {

namespace {

bool ShowsBadge(const PostcardData* saved) {
    // New and Unviewed both raise the badge; a postcard with no save record gets none.
    return saved &&
           (saved->mbNew == PostcardData::PostCardState::New || saved->mbNew == PostcardData::PostCardState::Unviewed);
}

} // namespace

// A reference left out here is unknown to the visitor, so a new Ref member has to be added as
// well.
void BoardGameLootBoxRow::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(cardContainer, lootBoxContainer, bgNormal, bgHighlight, lootBoxBtn, iapGlow, CollectionTitle);
    for (auto& button : cardBtnList) {
        visitor.Visit(button);
    }
    for (auto& card : cards) {
        visitor.Visit(card);
    }
}

// Run this before AddButton, which reads mGallery through ShouldCompositePostcard. Cards already
// built keep their look until the next Refresh.
void BoardGameLootBoxRow::ModeSetup(bool gallery) {
    mGallery = gallery;
    if (lootBoxContainer) {
        lootBoxContainer->SetActive(!gallery);
    }
    if (cardContainer) {
        if (auto* grid = cardContainer->GetComponent<Engine::GridLayoutGroup>()) {
            grid->constraintCount = gallery ? 4 : 3;
        }
    }
}

bool BoardGameLootBoxRow::ShouldCompositePostcard(const AppSaveFileManager& manager, const Postcard& postcard) const {
    // The mode picks the test, so the same save can draw a card in the gallery and leave it blank
    // elsewhere.
    return mGallery ? manager.HasSeenPostcard(postcard.character, postcard.place) : manager.HasPostcard(postcard);
}

void BoardGameLootBoxRow::AddButton(const Postcard& postcard, const AppSaveFileManager& manager,
                                    std::function<void()> onTap) {
    if (!cardContainer) {
        return;
    }
    auto card = BoardGameTemplates::AddPostcardCard(*cardContainer, "card" + std::to_string(cards.size()));
    card.button->onClick.AddListener(std::move(onTap));
    const PostcardData* saved = manager.GetPostcard(postcard.character, postcard.place);
    // Without a save record the day background is used; RefreshButton makes the same choice.
    const bool isDay = saved ? saved->mbIsDay : true;
    if (ShouldCompositePostcard(manager, postcard)) {
        card.composite->Composite(&postcard, BoardGamePostcardArt::Background(postcard.place, isDay),
                                  ShowsBadge(saved));
    } else {
        card.composite->Composite(nullptr, {}, false);
    }
    // Both lists grow by one together, so a button and its card share an index. The early return
    // above adds to neither.
    cardBtnList.push_back(card.button);
    cards.push_back(card.composite);
}

void BoardGameLootBoxRow::RefreshButton(int index, const AppSaveFileManager& manager) {
    // The index has to fit both lists: with four postcards in the set but three cards built, index
    // 3 stops here.
    if (index < 0 || index >= static_cast<int>(cards.size()) || index >= lootBoxInfo.GetPostcardCount()) {
        Logger::LogWarning("RefreshButton: Out of bounds for postcard(" + std::to_string(index) + ")");
        return;
    }
    const Postcard& postcard = lootBoxInfo.postcards[static_cast<std::size_t>(index)];
    auto& card = cards[static_cast<std::size_t>(index)];
    if (!card) {
        return;
    }
    const PostcardData* saved = manager.GetPostcard(postcard.character, postcard.place);
    // There are three outcomes: a card that may not show is blanked, a blank card gets its full
    // art, and a card that already has art keeps it and only updates its badge.
    if (!ShouldCompositePostcard(manager, postcard)) {
        card->Composite(nullptr, {}, false);
    } else if (!card->GetPostcard()) {
        card->Composite(&postcard, BoardGamePostcardArt::Background(postcard.place, saved ? saved->mbIsDay : true),
                        ShowsBadge(saved));
    } else {
        card->ShowNewBadge(ShowsBadge(saved));
    }
}

void BoardGameLootBoxRow::Refresh(const AppSaveFileManager& manager) {
    for (int i = 0; i < lootBoxInfo.GetPostcardCount(); ++i) {
        RefreshButton(i, manager);
    }
    UpdateLootBoxBtnState(manager);
}

bool BoardGameLootBoxRow::HasPostcard(BoardGameCharacter character, BoardGameNodePlace place) const {
    return GetCard(character, place) != nullptr;
}

BoardGamePostcardComposite* BoardGameLootBoxRow::GetCard(BoardGameCharacter character, BoardGameNodePlace place) const {
    // The shorter list sets the limit, so postcards whose cards are not built yet are not found.
    for (std::size_t i = 0; i < lootBoxInfo.postcards.size() && i < cards.size(); ++i) {
        const Postcard& p = lootBoxInfo.postcards[i];
        if (p.character == character && p.place == place) {
            return cards[i].Get();
        }
    }
    return nullptr;
}

void BoardGameLootBoxRow::UpdateLootBoxBtnState(const AppSaveFileManager& manager) {
    if (lootBoxBtn) {
        // The button takes taps in both states; being locked changes only its look and mState.
        lootBoxBtn->SetInteractable(true);
    }
    if (lootBoxInfo.IsLootBoxUnlocked(manager)) {
        ShowClaimPrizeState();
    } else {
        ShowLocked();
    }
}

void BoardGameLootBoxRow::ShowLockBoxState(LockBoxState state) {
    // The state is stored before the button check, so the glow in Update follows it even in a row
    // without a button.
    mState = state;
    if (!lootBoxBtn) {
        return;
    }
    if (auto* image = lootBoxBtn->gameObject().GetComponent<Engine::Image>()) {
        const char* path = state == LockBoxState::Locked ? BoardGamePostcardArt::kLootBoxLocked
                                                         : BoardGamePostcardArt::kLootBoxHighlighted;
        // If the sprite does not load, the image keeps the one it had.
        if (auto sprite = UITemplateKit::LoadSprite(path)) {
            image->SetSprite(std::move(sprite));
        }
    }
}

void BoardGameLootBoxRow::ShowLocked() {
    ShowLockBoxState(LockBoxState::Locked);
    if (bgNormal) {
        bgNormal->gameObject().SetActive(true);
    }
    for (auto* image : {bgHighlight.Get(), iapGlow.Get()}) {
        if (image) {
            image->gameObject().SetActive(false);
        }
    }
}

void BoardGameLootBoxRow::ShowClaimPrizeState() {
    ShowLockBoxState(LockBoxState::Highlighted);
    if (bgNormal) {
        bgNormal->gameObject().SetActive(false);
    }
    for (auto* image : {bgHighlight.Get(), iapGlow.Get()}) {
        if (image) {
            image->gameObject().SetActive(true);
        }
    }
}

void BoardGameLootBoxRow::Update() {
    // The glow behind a claimable box turns once every ten seconds.
    if (mState == LockBoxState::Highlighted && iapGlow && iapGlow->gameObject().activeInHierarchy()) {
        // 36 degrees a second makes 360 in ten seconds. The remainder keeps the angle below a full
        // turn: 350 plus half a second's 18 is 368, which becomes 8.
        mGlowAngle = std::fmod(mGlowAngle + 36.0f * Engine::Time::DeltaTime(), 360.0f);
        iapGlow->transform().SetLocalEulerAngles({0, 0, mGlowAngle});
    }
}

} // namespace Talvorin
