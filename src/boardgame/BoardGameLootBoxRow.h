#pragma once
// One postcard set on the rewards and gallery pages: its title, its postcards (drawn when the
// player has them; in the gallery, once ever won) and, outside the gallery, its loot box,
// locked until every postcard of the set is held and revealed.

#include <functional>
#include <vector>

#include "boardgame/BoardGamePostcardComposite.h"
#include "boardgame/PostcardSet.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

class AppSaveFileManager;

class BoardGameLootBoxRow : public Engine::Cloneable<BoardGameLootBoxRow> {
public:
    enum class LockBoxState { Locked = 0, Highlighted = 1, Unlocked = 2 };

    Engine::Ref<Engine::GameObject> cardContainer;
    Engine::Ref<Engine::GameObject> lootBoxContainer;
    Engine::Ref<Engine::Image> bgNormal;
    Engine::Ref<Engine::Image> bgHighlight;
    Engine::Ref<Engine::Button> lootBoxBtn;
    Engine::Ref<Engine::Image> iapGlow;
    Engine::Ref<Engine::TextLabel> CollectionTitle;
    std::vector<Engine::Ref<Engine::Button>> cardBtnList;
    std::vector<Engine::Ref<BoardGamePostcardComposite>> cards;
    PostcardSet lootBoxInfo;

    void ModeSetup(bool gallery);
    bool GalleryMode() const { return mGallery; }
    void AddButton(const Postcard& postcard, const AppSaveFileManager& manager, std::function<void()> onTap);
    bool ShouldCompositePostcard(const AppSaveFileManager& manager, const Postcard& postcard) const;
    void RefreshButton(int index, const AppSaveFileManager& manager);
    void Refresh(const AppSaveFileManager& manager);
    bool HasPostcard(BoardGameCharacter character, BoardGameNodePlace place) const;
    BoardGamePostcardComposite* GetCard(BoardGameCharacter character, BoardGameNodePlace place) const;
    void UpdateLootBoxBtnState(const AppSaveFileManager& manager);
    void ShowLocked();
    void ShowClaimPrizeState();
    LockBoxState State() const { return mState; }

    void Update() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void ShowLockBoxState(LockBoxState state);

    bool mGallery = false;
    float mGlowAngle = 0.0f;
    LockBoxState mState = LockBoxState::Locked;
};

} // namespace Talvorin
