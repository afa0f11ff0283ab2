/*
 * Turns a route's catalogue and save data into the look of its ring button. Setup is the entry
 * point: it stores the character and sprites, sets the tag, lock and grey, then works out the
 * progress and passes it to EnableBanner, which picks the name label through SetNameLabel. Grey is
 * a value in the portrait's material, written by SetEffect and read back by EffectAmount, so the
 * colour animation starts from what is drawn at that moment. Unwired parts are skipped.
 */
#include "story/CharacterRouteButton.h"

#include <algorithm>

#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "runtime/TextInfo.h"
#include "save/SaveFileManager.h"
#include "story/BookUtils.h"
#include "story/NewPublished.h"
#include "story/StoryCatalogue.h"
#include "story/StoryManagers.h"
#include "story/UICharacterPopupSetup.h"
#include "ui/ImageRespondsToButton.h"

namespace Talvorin {

namespace {

// Accepts null, so callers can pass the Get() of an unwired reference.
void Show(Engine::GameObject* object, bool on) {
    if (object)
        object->SetActive(on);
}

} // namespace

// Gets the portrait its own material early. Grey is a material value, so on a shared material it
// would show on every portrait using it.
void CharacterRouteButton::Awake() {
    if (Engine::Image* image = mainImage ? mainImage->TargetImage() : nullptr)
        image->GetMaterialInstance();
}

Engine::RectTransform* CharacterRouteButton::RT() const { return gameObject().GetComponent<Engine::RectTransform>(); }

void CharacterRouteButton::Setup(Characters c, const ButtonHighlight& sprites, bool locked) {
    mCharacter = c;
    // Stored before EnableHighlight, which draws from spriteStates.
    spriteStates = sprites;
    EnableHighlight(false);
    const MasterRouteData& routes = StoryCatalogue::Routes();
    SaveFileManager* story = StoryManagers::Story();
    // The tag needs a route that has books, is flagged as new and has already been started;
    // without a story manager it stays off.
    EnableNewTag(routes.HasRouteBooks(c) && NewPublished::ShowNewRouteTag(c) && story && story->HasStartedRoute(c));
    if (Engine::Image* image = mainImage ? mainImage->TargetImage() : nullptr)
        image->SetPreserveAspect(true);
    SetEffect(locked ? 1.0f : 0.0f);
    if (lockedImage) {
        lockedImage->SetPreserveAspect(true);
        lockedImage->gameObject().SetActive(locked);
    }
    if (mainButton)
        mainButton->SetInteractable(!locked);
    const CharacterRouteData* route = routes.Route(c);
    // The character's enum value doubles as the number of its save slot.
    const SaveFileData* slot = story ? story->GetSaveData(static_cast<std::int32_t>(c)) : nullptr;
    // -1 stands for no route data or no save slot. EnableBanner then hides the bar, while a
    // progress of 0 still shows it.
    const float progress =
        route && slot ? BookUtils::GetProgressThrough21Books(slot, c, *route, MenuChoiceType::None) : -1.0f;
    EnableBanner(!locked, c, progress);
}

void CharacterRouteButton::EnableBanner(bool enable, Characters c, float progress) {
    Show(infoBannerGroup.Get(), enable);
    if (!enable)
        return;
    // Switched off first, so a button set up again does not keep the bar of its previous
    // character.
    Show(progressGroup.Get(), false);
    const CharacterRouteData* route = StoryCatalogue::Routes().Route(c);
    // "Completed" here means that the catalogue holds the route's full set of ending books, not
    // that the player has finished it.
    SetNameLabel(route && route->HasCompleteRouteContent(), c);
    if (progress >= 0) {
        Show(progressGroup.Get(), true);
        // Small values are raised to the minimum: 0.02 is drawn as 0.078, while 0.5 stays 0.5.
        if (progressFill)
            progressFill->SetFillAmount(std::max(progress, kMinProgressFill));
    }
}

// Both groups go off before the right one goes on, so the two overlapping names never stay visible
// together.
void CharacterRouteButton::SetNameLabel(bool completed, Characters c) {
    Show(completedLabelGroup.Get(), false);
    Show(ongoingLabelGroup.Get(), false);
    Show(completed ? completedLabelGroup.Get() : ongoingLabelGroup.Get(), true);
    Engine::TextLabel* label = completed ? completedLabelText.Get() : ongoingLabelText.Get();
    if (!label)
        return;
    // A character whose enum name is Kesh gives "character.kesh.name". Without a localization
    // manager the key itself is shown, in capitals.
    const std::string key = "character." + Runtime::TextInfo::ToLower(std::string(Runtime::EnumToString(c))) + ".name";
    auto* loc = LocalizationManager::Instance();
    label->SetText(Runtime::TextInfo::ToUpper(loc ? loc->GetText(key) : key));
}

void CharacterRouteButton::EnableNewTag(bool on) { Show(newTag.Get(), on); }

void CharacterRouteButton::EnableHighlight(bool highlighted) {
    if (mainImage)
        spriteStates.SetHighlighted(*mainImage, highlighted);
}

// Changes only the portrait; the lock and the button's interactable state stay as Setup left them.
void CharacterRouteButton::ResetImageToGrey() { SetEffect(1.0f); }

void CharacterRouteButton::SetEffect(float amount) {
    Engine::Image* image = mainImage ? mainImage->TargetImage() : nullptr;
    if (!image)
        return;
    const auto material = image->GetMaterialInstance();
    material->SetFloat(kEffect, amount);
    // The renderer desaturates by its own greyscale parameter.
    material->SetFloat("_Greyscale", amount);
    // The values changed inside the material, so the image has to be told to draw again.
    image->SetMaterialDirty();
}

// Reads the material the image has now and does not ask for an instance, so a query changes
// nothing. Without an image or material the portrait counts as coloured.
float CharacterRouteButton::EffectAmount() const {
    Engine::Image* image = mainImage ? mainImage->TargetImage() : nullptr;
    return image && image->material() ? image->material()->GetFloat(kEffect) : 0.0f;
}

Engine::Tween CharacterRouteButton::AnimationImageToColor(float duration) {
    Engine::Image* image = mainImage ? mainImage->TargetImage() : nullptr;
    // An empty tween of the same duration keeps the timing of a caller that chains or waits on it.
    if (!image)
        return Engine::Tweens::Virtual(0, 0, duration, [](float) {});
    const auto material = image->GetMaterialInstance();
    // Ends an earlier fade of this portrait, since two would write the same value in turn. It is
    // found by the material's address, so SetTarget below must use the same pointer.
    Engine::Tweens::Kill(static_cast<const void*>(material.get()));
    // The tween can outlive the button, so the lambdas hold a reference they can test instead of a
    // bare `this`.
    Engine::Ref<CharacterRouteButton> self = this;
    Engine::Tween tween = Engine::Tweens::To([self] { return self ? self->EffectAmount() : 0.0f; },
                                             [self](float value) {
                                                 if (self)
                                                     self->SetEffect(value);
                                             },
                                             0.0f, duration);
    tween.SetTarget(static_cast<const void*>(material.get()));
    return tween;
}

// Lists each Ref field the class declares; a newly added one belongs here too.
void CharacterRouteButton::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(mainImage, mainButton, canvasGroup, newTag, lockedImage, infoBannerGroup, progressGroup, progressFill,
                  completedLabelGroup, ongoingLabelGroup, completedLabelText, ongoingLabelText,
                  characterPopupPositionInfo);
}

} // namespace Talvorin
