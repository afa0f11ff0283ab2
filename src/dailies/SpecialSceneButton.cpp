/*
 * Moves a special scene's button between its locked, revealing and unlocked looks, and starts the
 * scene on a tap. The SetLocked and SetUnlocked methods each set visibility, shade and tap
 * listener, so a later state replaces the earlier one. For the unlock animation,
 * PrepareForSequence resets the materials and DoReveal returns the tweens; the tap that launches
 * is wired only by SetUnlockedViewed, which SetUnlockedNew also runs. Launch works on the scene
 * data stored there.
 */
#include "dailies/SpecialSceneButton.h"

#include "core/app/ApplicationManager.h"
#include "dailies/DailiesServices.h"
#include "dailies/NewContent.h"
#include "dailies/RedeemEffects.h"
#include "dailies/WheelView.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "story/SceneWrapper.h"
#include "ui/GameOverlay.h"
#include "ui/ModalBuilder.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

constexpr float kDimmedShade = 0.5f;

template <class T>
void SetShown(const Engine::Ref<T>& part, bool shown) {
    if (part) {
        part->gameObject().SetActive(shown);
    }
}

void SetAlpha(Engine::Graphic& graphic, float alpha) {
    auto color = graphic.color();
    color.a = alpha;
    graphic.SetColor(color);
}

} // namespace

void SpecialSceneButton::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(glowImage, lockImageBG, lockIcon, specialButton, text, lockedText);
    visitor.Visit(mGraphics);
}

void SpecialSceneButton::SetLocked(bool bDimmed) {
    SetShown(lockImageBG, true);
    SetShown(lockIcon, true);
    if (lockImageBG) {
        // Puts the lock back to undissolved, since DoReveal leaves this value at 1.
        lockImageBG->GetMaterialInstance()->SetFloat(RedeemEffects::kSliceAmount, 0);
    }
    SetShown(lockedText, true);
    // Under the lock until the reveal brings it in.
    if (text) {
        SetAlpha(*text, 0);
    }
    SetHighlighted(false);
    // Must precede the next call, which reads the dimmed flag to decide whether a tap shows the
    // locked message.
    SetDimmed(bDimmed);
    DisplayLockedButtonTextMessage();
}

void SpecialSceneButton::SetLockedByCountText(const std::string& caption, bool bDimmed) {
    SetLocked(bDimmed);
    if (lockedText) {
        lockedText->SetText(caption);
    }
}

// The two vectors run in parallel: entry i of mBaseColours belongs to entry i of mGraphics. The
// colours are read a single time, before the first shading. Reading them again while dimmed would
// darken twice, taking 0.8 to 0.4 and then to 0.2.
void SpecialSceneButton::ReadBaseColours() {
    if (mColoursRead) {
        return;
    }
    mColoursRead = true;
    for (auto* graphic : gameObject().GetComponentsInChildren<Engine::Graphic>(true)) {
        mGraphics.emplace_back(graphic);
        mBaseColours.push_back(graphic->color());
    }
}

void SpecialSceneButton::SetDimmed(bool bDimmed) {
    ReadBaseColours();
    const float shade = bDimmed ? kDimmedShade : 1.0f;
    // Shades from the stored base and not from the current colour, so repeated calls do not add
    // up: a base of 0.8 gives 0.4 dimmed and 0.8 again undimmed. A graphic that no longer exists
    // is skipped, which keeps the indices aligned.
    for (std::size_t i = 0; i < mGraphics.size(); ++i) {
        if (auto* graphic = mGraphics[i].Get()) {
            const auto& base = mBaseColours[i];
            // Fades of their own (the title, the glow) keep their alpha.
            graphic->SetColor(Engine::Color(base.r * shade, base.g * shade, base.b * shade, graphic->color().a));
        }
    }
    if (lockedText) {
        const auto& material = bDimmed ? EponymousDefaultMat : EponymousGlowMat;
        lockedText->SetMaterial(material);
        // The gradient runs from white to the glow colour and needs a material that has that
        // property. In every other case an earlier gradient is removed, so dimming takes the glow
        // away.
        if (!bDimmed && material && material->HasProperty(kGlowColor)) {
            lockedText->SetColorGradient(
                Engine::TextGradient::Vertical(Engine::Color::White(), material->GetColor(kGlowColor)));
        } else {
            lockedText->ClearColorGradient();
        }
    }
    dimmed = bDimmed;
}

void SpecialSceneButton::DisplayLockedButtonTextMessage() {
    if (dimmed || !specialButton) {
        return;
    }
    // Drops whatever tap was wired before, so this belongs to the locked state only;
    // SetUnlockedViewed swaps in the launch.
    specialButton->onClick.RemoveAllListeners();
    specialButton->onClick.AddListener([] {
        UIHost::PlayButtonClick();
        ModalBuilder()
            .Title("specialscenelocked.title")
            .Description("specialscenelocked.body")
            .GreenButton0(ButtonType::Default, "app.ok");
    });
}

// Undoes what SetLocked did: shade, lock parts and the title's zero alpha. The data is kept
// because Launch reads it at tap time. The highlight is left alone, so a highlighted button stays
// so.
void SpecialSceneButton::SetUnlockedViewed(const SpecialSceneUnlockData& data) {
    mData = data;
    SetDimmed(false);
    SetShown(lockedText, false);
    SetShown(lockImageBG, false);
    SetShown(lockIcon, false);
    if (text) {
        SetAlpha(*text, 1);
    }
    if (specialButton) {
        specialButton->SetInteractable(true);
        specialButton->onClick.RemoveAllListeners();
        specialButton->onClick.AddListener([this] { Launch(); });
    }
}

void SpecialSceneButton::SetUnlockedNew(const SpecialSceneUnlockData& data) {
    SetDimmed(false);
    SetUnlockedViewed(data);
    SetHighlighted(true);
    SetShown(glowImage, false);
}

// Passes on real changes only, so repeating a state does not reach the highlight helper. The flag
// is recorded even when there is no button.
void SpecialSceneButton::SetHighlighted(bool on) {
    if (specialButton && on != mHighlighted) {
        highlight.SetHighlighted(*specialButton, on, false);
    }
    mHighlighted = on;
}

void SpecialSceneButton::PrepareForSequence() {
    if (glowImage) {
        // Made transparent before it is activated, so the glow does not flash up at full strength
        // before the sequence starts.
        glowImage->SetColor(Engine::Color(1, 1, 1, 0));
        glowImage->gameObject().SetActive(true);
    }
    std::shared_ptr<Engine::Material> lock = lockImageBG ? lockImageBG->GetMaterialInstance() : nullptr;
    std::shared_ptr<Engine::Material> icon = lockIcon ? lockIcon->GetMaterialInstance() : nullptr;
    std::shared_ptr<Engine::Material> caption = lockedText ? lockedText->GetMaterialInstance() : nullptr;
    if (lock) {
        lock->SetFloat(RedeemEffects::kSliceAmount, 0);
        lock->SetInt("_Stencil", 1);
    }
    for (const auto& masked : {icon, caption}) {
        if (masked) {
            masked->SetInt("_Stencil", 1);
            masked->SetInt("_StencilComp", 3);
        }
    }
}

// Everything inserted at 0 runs side by side for the whole duration, and the appended callback
// follows at the end. The lock images end fully dissolved but still active; SetUnlockedViewed is
// what hides them.
Engine::Sequence SpecialSceneButton::DoReveal(float duration, float shakeStrength) {
    auto sequence = Engine::Tweens::Sequence();
    sequence.SetEase(Engine::Ease::Linear);
    sequence.Insert(0, Engine::DOShakePosition(transform(), duration, {shakeStrength, shakeStrength, 0}, 10, 90, true));
    if (text) {
        sequence.Insert(0, Engine::DOFade(*text, 1, duration));
    }
    // No stencil in the renderer: the icon dissolves with the background and the caption
    // fades, where the background's mask would cut them.
    for (auto* image : {lockImageBG.Get(), lockIcon.Get()}) {
        if (image) {
            sequence.Insert(0, Engine::DOFloat(image->GetMaterialInstance(), RedeemEffects::kSliceAmount, 1, duration));
        }
    }
    if (lockedText) {
        sequence.Insert(0, Engine::DOFade(*lockedText, 0, duration));
    }
    // The callback holds its own Ref to the caption instead of this, so it does not depend on the
    // button still existing when the sequence ends.
    Engine::Ref<Engine::TextLabel> caption = lockedText;
    sequence.AppendCallback([caption] { SetShown(caption, false); });
    return sequence;
}

void SpecialSceneButton::Launch() {
    UIHost::PlayButtonClick();
    const auto& daily = DailiesServices::Get();
    // Also protects the back() call below, which needs a list with at least one entry.
    if (!daily.specialSceneData || daily.specialSceneData->unlockData.empty()) {
        return;
    }
    const auto& unlockData = daily.specialSceneData->unlockData;
    const bool isLast = unlockData.back().id == mData.id;
    const std::int32_t next = daily.specialSceneData->GetNextSpecialSceneIndex(mData.id);
    auto* appSave = daily.appSave;
    // Read before the scene is marked as viewed, since the branches below depend on the earlier
    // state. A missing save counts as viewed, which keeps the later appSave calls away from a null
    // pointer.
    const bool viewed = !appSave || appSave->IsSpecialSceneViewed(mData.id);
    // With scenes A, B and C, the first launch of A announces the next scene through the popup
    // flag and a repeat of A changes nothing. C, the last, only stores the scene index, on each
    // launch.
    if (!viewed && !isLast) {
        NewContent::SetAvailable(NewContent::kSpecialScenePopup, next);
    } else if (isLast) {
        NewContent::SetSceneIndex(next);
    }
    if (!viewed) {
        appSave->SetSpecialSceneViewed(mData.id);
        SaveServices::RequestSaveAppData(false);
    }
    if (auto* overlay = UIHost::GameOverlayUI()) {
        overlay->ToggleHeader(true, true);
    }
    UIHost::SetBackButtonInteractable(true, nullptr);
    // Back from the scene, the wheel's group opens on the grid again.
    WheelView::gotoTrinkets = true;
    SceneWrapper wrapper;
    wrapper.mName = mData.scene;
    if (auto* app = ApplicationManager::Instance()) {
        app->LoadScene(wrapper.NameWithPath());
    }
}

} // namespace Talvorin
