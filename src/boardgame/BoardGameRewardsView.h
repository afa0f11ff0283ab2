#pragma once
// The rewards page and the gallery (one class, two pages of the shell, told apart by
// `GalleryMode`): one row per postcard set. Postcards won since the last visit are revealed;
// a full, revealed set lights its loot box, and claiming it uses up one copy of each of the
// set's postcards, then grants the rolled rewards. The gallery shows every postcard ever won and
// no loot boxes.

#include <functional>
#include <optional>
#include <vector>

#include "boardgame/BoardGameLootBoxRow.h"
#include "boardgame/PostcardSetList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/TextLabel.h"
#include "save/RewardItem.h"
#include "ui/UIMenuViewWithBack.h"

namespace Talvorin {

class AppSaveFileManager;
class BoardGameRandom;
class BoardGameView;
class LootBoxTuning;

class BoardGameRewardsView : public Engine::Cloneable<BoardGameRewardsView, UIMenuViewWithBack> {
public:
    static constexpr float kRevealSeconds = 0.5f;

    bool GalleryMode = false;
    Engine::Ref<Engine::GameObject> LootBoxContent;
    Engine::Ref<Engine::TextLabel> TitleLabel;
    std::vector<Engine::Ref<BoardGameLootBoxRow>> LootBoxRows;
    // Stand-ins for tests; by default the shipped sets, the title data's tuning, the shipped
    // trinkets and a stream seeded from the engine's generator.
    std::optional<PostcardSetList> postcardSetList;
    std::function<const LootBoxTuning*()> tuning;
    std::optional<std::vector<RewardItem>> trinkets;
    BoardGameRandom* lootRandom = nullptr;

    void Initialize() override;
    void Shutdown() override;
    bool OnGoBack() override;
    void Update() override;

    void SetupUI();
    void RefreshUI();
    void AnimateNewPostcards();
    bool Revealing() const { return mRevealLeft > 0.0f; }
    BoardGameLootBoxRow* GetLootBoxRow(BoardGameCharacter character, BoardGameNodePlace place) const;
    void TapLootBox(BoardGameLootBoxRow& row);
    void TapPostcard(BoardGameLootBoxRow& row, int index);
    // Grants rolled rewards of a row's set; `refresh` redraws the page afterwards.
    bool ClaimLootbox(BoardGameLootBoxRow& row, const std::vector<RewardItem>& rewards, bool refresh);

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    BoardGameView* Container() const;
    const PostcardSetList& Sets();
    const LootBoxTuning* CurrentTuning() const;
    void OnClaimPressed(Engine::Ref<BoardGameLootBoxRow> row, std::vector<RewardItem> rewards);
    void ReleaseBlock();

    bool mStarted = false;
    int mFramesToReveal = -1;
    float mRevealLeft = 0.0f;
    int mBlockToken = 0;
    bool mBlocked = false;
    std::optional<PostcardSetList> mLoadedSets;
};

} // namespace Talvorin
