/*
 * Creates a modal dialog from its template and fills it part by part. The constructor makes and
 * resets the dialog, so parts start out hidden until a call shows them. Keys are resolved through
 * Lookup, the coloured buttons are set up by ShowButton, whose listeners lead to
 * ModalDialog::OnButton, and the picture calls share one image area. Parts that the template lacks
 * are skipped. The answer reaches the caller through a callback or a task, and both use the
 * dialog's mButtonCallback.
 */
#include "ui/ModalBuilder.h"

#include <algorithm>

#include "core/localization/LocalizationManager.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"
#include "foundation/Logger.h"
#include "ui/UIHost.h"

namespace Talvorin {
namespace {

// Adds the LayoutElement when the object has none, so callers can set preferred sizes without a
// test.
Engine::LayoutElement& LayoutOf(Engine::GameObject& object) {
    auto* element = object.GetComponent<Engine::LayoutElement>();
    return element ? *element : object.AddComponent<Engine::LayoutElement>();
}

Engine::RectTransform* RectOf(Engine::GameObject& object) { return object.GetComponent<Engine::RectTransform>(); }

} // namespace

// With no parent given, a UIHost must already exist. If the template or its ModalDialog component
// is not found, mDialog stays empty and the later calls change nothing.
ModalBuilder::ModalBuilder(Engine::GameObject* alternateDialogParent) {
    locMan = LocalizationManager::Instance();
    Engine::GameObject* parent = alternateDialogParent ? alternateDialogParent : UIHost::Get()->DialogParent();
    auto* object = Engine::Templates::Instantiate(ModalDialog::kTemplatePath, parent);
    if (!object) {
        Logger::LogError("Modal template does not exist");
        return;
    }
    object->SetAsLastSibling();
    mDialog = object->GetComponent<ModalDialog>();
    if (mDialog)
        mDialog->Reset();
}

// Without a localization manager the result is a visible placeholder: "ok" becomes "::ok". Only
// Description and GreenButton0 can ask for the fallback; the other texts take GetText alone.
std::string ModalBuilder::Lookup(const std::string& id, DataBase db, bool withFallback) const {
    if (!locMan)
        return "::" + id;
    return withFallback ? locMan->GetTextOrDefault(id, db) : locMan->GetText(id, db);
}

ModalBuilder& ModalBuilder::Title(const std::string& id, DataBase locDb, bool) {
    if (!id.empty())
        TitleUnlocalized(Lookup(id, locDb, false));
    // Only the dialog is tested here, so the key is kept even when the template has no title
    // label.
    if (mDialog && !id.empty())
        mDialog->titleKey = id;
    return *this;
}

// Shows the panel along with the label, because title and subtitle share it and either one may
// come alone.
ModalBuilder& ModalBuilder::TitleUnlocalized(const std::string& str) {
    if (!mDialog || str.empty())
        return *this;
    ModalDialog::SetShown(mDialog->titlePanel, true);
    ModalDialog::SetShown(mDialog->title, true);
    if (mDialog->title)
        mDialog->title->SetText(str);
    return *this;
}

ModalBuilder& ModalBuilder::Subtitle(const std::string& id, DataBase locDb) {
    if (!id.empty())
        SubtitleUnlocalized(Lookup(id, locDb, false));
    return *this;
}

ModalBuilder& ModalBuilder::SubtitleUnlocalized(const std::string& str) {
    if (!mDialog || str.empty())
        return *this;
    ModalDialog::SetShown(mDialog->titlePanel, true);
    ModalDialog::SetShown(mDialog->subTitle, true);
    if (mDialog->subTitle)
        mDialog->subTitle->SetText(str);
    return *this;
}

// An empty id leaves the description as it is, but an id whose text turns out empty still shows
// the label, as SetDescription does not test for that.
ModalBuilder& ModalBuilder::Description(const std::string& id, DataBase locDb, bool currentLanguageOnly) {
    if (!id.empty())
        SetDescription(Lookup(id, locDb, !currentLanguageOnly));
    if (mDialog && !id.empty())
        mDialog->descriptionKey = id;
    return *this;
}

ModalBuilder& ModalBuilder::DescriptionUnlocalized(const std::string& str) {
    if (!str.empty())
        SetDescription(str);
    return *this;
}

void ModalBuilder::SetDescription(std::string text) {
    if (!mDialog || !mDialog->desc)
        return;
    ModalDialog::SetShown(mDialog->desc, true);
    // Looks for the start of the tag only, so a link tag with an attribute matches too. Both
    // description calls pass through here, so a link gets its style whether the text came from a
    // key or not.
    if (text.find("<link") != std::string::npos)
        text = LocalizationManager::AddLinkStyle(text);
    mDialog->desc->SetText(std::move(text));
}

// Can be called again for the same button: the text, the enabled state and the listener are then
// replaced.
void ModalBuilder::ShowButton(const Engine::Ref<Engine::Button>& button, const Engine::Ref<Engine::TextLabel>& label,
                              const std::string& text, bool bEnabled, ModalButton value) {
    if (!mDialog || !button)
        return;
    // The group starts hidden, so whichever button comes first has to turn it on.
    ModalDialog::SetShown(mDialog->buttonGroup, true);
    ModalDialog::SetShown(button, true);
    button->SetInteractable(bEnabled);
    if (label)
        label->SetText(text);
    // Without this, setting up the same button twice would make one press call OnButton twice.
    button->onClick.RemoveAllListeners();
    // The listener holds a Ref to the dialog and not the builder, which may be gone before the
    // press.
    Engine::Ref<ModalDialog> dialog = mDialog;
    button->onClick.AddListener([dialog, value] {
        if (dialog)
            dialog->OnButton(value);
    });
}

// At most one extra shows: the key for KeyIcon, the price for CoinIcon, neither for another type.
// The price label is blanked unless the type is CoinIcon, so a value from an earlier call does not
// remain.
void ModalBuilder::Decorate(ButtonType type, const std::string& moneyVal,
                            const Engine::Ref<Engine::RectTransform>& moneyGroup,
                            const Engine::Ref<Engine::TextLabel>& moneyLabel,
                            const Engine::Ref<Engine::Image>& keyIcon) {
    ModalDialog::SetShown(keyIcon, type == ButtonType::KeyIcon);
    ModalDialog::SetShown(moneyGroup, type == ButtonType::CoinIcon);
    if (moneyLabel)
        moneyLabel->SetText(type == ButtonType::CoinIcon ? moneyVal : std::string());
}

ModalBuilder& ModalBuilder::PurpleButton0(const std::string& id, DataBase locDb, bool bEnabled) {
    return PurpleButton0Unlocalized(Lookup(id, locDb, false), bEnabled);
}

ModalBuilder& ModalBuilder::PurpleButton0Unlocalized(const std::string& str, bool bEnabled) {
    if (mDialog)
        ShowButton(mDialog->purpleButton0, mDialog->purpleButton0Label, str, bEnabled, ModalButton::PurpleButton0);
    return *this;
}

// By default the label may use the fallback text, unlike those of the other buttons, because
// Lookup's flag is the reverse of `currentLanguageOnly`.
ModalBuilder& ModalBuilder::GreenButton0(ButtonType type, const std::string& id, const std::string& moneyVal,
                                         DataBase locDb, bool bEnabled, bool currentLanguageOnly) {
    if (!mDialog)
        return *this;
    ShowButton(mDialog->greenButton0, mDialog->greenButton0Label, Lookup(id, locDb, !currentLanguageOnly), bEnabled,
               ModalButton::GreenButton0);
    Decorate(type, moneyVal, mDialog->greenButton0moneyGroup, mDialog->greenButton0moneyLabel,
             mDialog->greenButton0keyIcon);
    return *this;
}

// There is no Decorate step, as the red button has no price or key parts.
ModalBuilder& ModalBuilder::RedButton0(const std::string& id, DataBase locDb, bool bEnabled) {
    if (mDialog)
        ShowButton(mDialog->redButton0, mDialog->redButton0Label, Lookup(id, locDb, false), bEnabled,
                   ModalButton::RedButton0);
    return *this;
}

ModalBuilder& ModalBuilder::GreenButton1(ButtonType type, const std::string& id, const std::string& moneyVal,
                                         DataBase locDb, bool bEnabled) {
    if (!mDialog)
        return *this;
    ShowButton(mDialog->greenButton1, mDialog->greenButton1Label, Lookup(id, locDb, false), bEnabled,
               ModalButton::GreenButton1);
    Decorate(type, moneyVal, mDialog->greenButton1moneyGroup, mDialog->greenButton1moneyLabel,
             mDialog->greenButton1keyIcon);
    return *this;
}

// Does not use ShowButton, which would also show buttonGroup and expects a label. A press still
// goes through OnButton, so it reports AltCloseButton0 and closes the dialog.
ModalBuilder& ModalBuilder::AlternateCloseButton(bool bEnabled) {
    if (!mDialog || !mDialog->altCloseButton0)
        return *this;
    auto& button = *mDialog->altCloseButton0;
    ModalDialog::SetShown(mDialog->altCloseButton0, true);
    button.SetInteractable(bEnabled);
    button.onClick.RemoveAllListeners();
    Engine::Ref<ModalDialog> dialog = mDialog;
    button.onClick.AddListener([dialog] {
        if (dialog)
            dialog->OnButton(ModalButton::AltCloseButton0);
    });
    return *this;
}

// A press bypasses OnButton, so a pending ModalTask keeps waiting. An empty callback is allowed
// and makes the press do nothing.
ModalBuilder& ModalBuilder::VideoPlayButton(std::function<void()> callback, bool bEnabled) {
    if (!mDialog || !mDialog->videoPlayButton)
        return *this;
    // The image area starts hidden, and this call may come without a picture.
    if (mDialog->dialogImageContainer)
        mDialog->dialogImageContainer->SetActive(true);
    ModalDialog::SetShown(mDialog->videoPlayButton, true);
    mDialog->videoPlayButton->SetInteractable(bEnabled);
    mDialog->videoPlayButton->onClick.RemoveAllListeners();
    // The dialog stays open and makes no click sound.
    mDialog->videoPlayButton->onClick.AddListener([callback = std::move(callback)] {
        if (callback)
            callback();
    });
    return *this;
}

namespace {
void SetFontSize(const Engine::Ref<Engine::TextLabel>& label, float size) {
    if (label)
        label->SetFontSize(size);
}
} // namespace

// The font size calls may come before or after the call that sets up the button, since ShowButton
// changes the label's text but not its size.
ModalBuilder& ModalBuilder::PurpleButton0FontSize(float size) {
    if (mDialog)
        SetFontSize(mDialog->purpleButton0Label, size);
    return *this;
}

ModalBuilder& ModalBuilder::GreenButton0FontSize(float size) {
    if (mDialog)
        SetFontSize(mDialog->greenButton0Label, size);
    return *this;
}

ModalBuilder& ModalBuilder::GreenButton1FontSize(float size) {
    if (mDialog)
        SetFontSize(mDialog->greenButton1Label, size);
    return *this;
}

ModalBuilder& ModalBuilder::RedButton0FontSize(float size) {
    if (mDialog)
        SetFontSize(mDialog->redButton0Label, size);
    return *this;
}

ModalBuilder& ModalBuilder::ToggleButton(bool isOn, const std::string& btnLabel,
                                         std::function<void(ModalDialog&)> toggleCallback, bool isLocalized,
                                         DataBase locDb, bool bEnabled) {
    if (!mDialog || !mDialog->toggleButton0)
        return *this;
    ModalDialog::SetShown(mDialog->toggleGroup, true);
    ModalDialog::SetShown(mDialog->toggleButton0, true);
    if (mDialog->toggleButton0Label)
        mDialog->toggleButton0Label->SetText(isLocalized ? Lookup(btnLabel, locDb, false) : btnLabel);
    auto& toggle = *mDialog->toggleButton0;
    // Sets the starting state without a notification, so building the dialog does not run a toggle
    // callback.
    toggle.SetIsOnWithoutNotify(isOn);
    toggle.SetInteractable(bEnabled);
    toggle.onValueChanged.RemoveAllListeners();
    // Kept on the dialog and not in the listener, so that Reset can drop it when the dialog
    // closes.
    mDialog->mToggleCallback = std::move(toggleCallback);
    Engine::Ref<ModalDialog> dialog = mDialog;
    toggle.onValueChanged.AddListener([dialog](bool) {
        UIHost::PlayButtonClick();
        if (dialog && dialog->mToggleCallback) {
            // A copy, because the callback may close the dialog, and Reset then clears
            // mToggleCallback during the call.
            auto callback = dialog->mToggleCallback;
            callback(*dialog);
        }
    });
    return *this;
}

// Replaces what an earlier ModalCallback or ModalTask put there, so a dialog uses one or the
// other. OnButton runs it before Shutdown, while the dialog is still filled in.
ModalBuilder& ModalBuilder::ModalCallback(std::function<void(ModalButton)> callback) {
    if (mDialog)
        mDialog->mButtonCallback = std::move(callback);
    return *this;
}

// Runs from Shutdown: after the button callback when a press closes the dialog, on its own when
// code closes it.
ModalBuilder& ModalBuilder::FinishCallback(std::function<void()> callback) {
    if (mDialog)
        mDialog->mFinishCallback = std::move(callback);
    return *this;
}

// The view is shown even when the lookup gives an empty text.
ModalBuilder& ModalBuilder::ScrollViewText(const std::string& id, DataBase locDb) {
    if (!mDialog)
        return *this;
    ModalDialog::SetShown(mDialog->scrollView, true);
    if (mDialog->scrollViewText)
        mDialog->scrollViewText->SetText(Lookup(id, locDb, false));
    return *this;
}

// The tween's target must stay the canvas group, since Shutdown kills the fade by that pointer.
ModalBuilder& ModalBuilder::FadeIn(float time) {
    if (!mDialog || !mDialog->canvasGroup)
        return *this;
    auto group = mDialog->canvasGroup;
    group->alpha = 0.0f;
    // Both functions test the Ref, as the dialog may be gone before `time` is over.
    Engine::Tweens::To([group] { return group ? group->alpha : 0.0f; },
                       [group](float a) {
                           if (group)
                               group->alpha = a;
                       },
                       1.0f, time)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(group.Get());
    return *this;
}

ModalBuilder& ModalBuilder::ProgressBar() {
    if (mDialog)
        ModalDialog::SetShown(mDialog->progressBar, true);
    return *this;
}

ModalBuilder& ModalBuilder::ProgressText(float maxProgress, const std::string& suffix) {
    if (!mDialog)
        return *this;
    mDialog->maxProgress = maxProgress;
    mDialog->progressSuffix = suffix;
    ModalDialog::SetShown(mDialog->progressText, true);
    // SetProgress writes the text only while the label is active, and formats it from the two
    // fields, so those steps come first. Passing the current progress fills the text without
    // moving the bar: at 0, with a maximum of 5 and "MB", it reads "0.0/5.0MB".
    mDialog->SetProgress(mDialog->Progress());
    return *this;
}

ModalBuilder& ModalBuilder::DisplayImage(std::shared_ptr<Engine::Sprite> sprite, bool bShowGlow) {
    if (!mDialog || !sprite || !mDialog->dialogImageContainer)
        return *this;
    ModalDialog::SetShown(mDialog->glowImage, bShowGlow);
    auto& layout = LayoutOf(*mDialog->dialogImageContainer);
    // The smaller height wins, so the area shrinks to a low picture but does not grow: a preferred
    // 300 becomes 200 for a sprite 200 high and stays 300 for one of 500. The height is read here,
    // before the sprite is moved into the image.
    layout.SetPreferredHeight(std::min(layout.preferredHeight(), sprite->rect.height));
    mDialog->dialogImageContainer->SetActive(true);
    if (mDialog->dialogImage) {
        ModalDialog::SetShown(mDialog->dialogImage, true);
        mDialog->dialogImage->SetSprite(std::move(sprite));
    }
    return *this;
}

// The caller must have checked mDialog and its dialogImageContainer.
void ModalBuilder::ShowImageArea(std::optional<float> sizeX, std::optional<float> sizeY,
                                 std::optional<float> preferredWidth, std::optional<float> preferredHeight) {
    auto& area = *mDialog->dialogImageContainer;
    area.SetActive(true);
    if (auto* rect = RectOf(area)) {
        const auto current = rect->rect();
        // A size not given keeps its present value: an area of 300 by 150 with only `sizeX` 200
        // becomes 200 by 150.
        rect->SetSizeDelta({sizeX.value_or(current.width), sizeY.value_or(current.height)});
    }
    // Preferred sizes are set apart from the size above, and one not given is left as it is.
    auto& layout = LayoutOf(area);
    if (preferredWidth)
        layout.SetPreferredWidth(*preferredWidth);
    if (preferredHeight)
        layout.SetPreferredHeight(*preferredHeight);
}

// The caller's rect takes the place of the area's own picture and glow, so both are hidden.
ModalBuilder& ModalBuilder::DisplayImage(Engine::RectTransform* rect, std::optional<float> sizeX,
                                         std::optional<float> sizeY, std::optional<float> preferredWidth,
                                         std::optional<float> preferredHeight) {
    if (!mDialog || !rect || !mDialog->dialogImageContainer)
        return *this;
    ShowImageArea(sizeX, sizeY, preferredWidth, preferredHeight);
    rect->gameObject().SetParent(mDialog->dialogImageContainer.Get(), false);
    ModalDialog::SetShown(mDialog->dialogImage, false);
    ModalDialog::SetShown(mDialog->glowImage, false);
    return *this;
}

// Sizes the area as asked, without the height limit of the `bShowGlow` overload, and hides the
// glow.
ModalBuilder& ModalBuilder::DisplayImage(std::shared_ptr<Engine::Sprite> sprite, std::optional<float> sizeX,
                                         std::optional<float> sizeY, std::optional<float> preferredWidth,
                                         std::optional<float> preferredHeight) {
    if (!mDialog || !sprite || !mDialog->dialogImageContainer)
        return *this;
    ShowImageArea(sizeX, sizeY, preferredWidth, preferredHeight);
    if (mDialog->dialogImage) {
        ModalDialog::SetShown(mDialog->dialogImage, true);
        mDialog->dialogImage->SetSprite(std::move(sprite));
    }
    ModalDialog::SetShown(mDialog->glowImage, false);
    return *this;
}

// Opens the area without touching its picture, glow or size.
ModalBuilder& ModalBuilder::DisplayImagePlaceholder() {
    if (mDialog && mDialog->dialogImageContainer)
        mDialog->dialogImageContainer->SetActive(true);
    return *this;
}

ModalBuilder& ModalBuilder::DisplayRectTransform(Engine::RectTransform* rect) {
    if (!mDialog || !rect || !mDialog->dialogImageContainer)
        return *this;
    auto& area = *mDialog->dialogImageContainer;
    area.SetActive(true);
    float scale = 1.0f;
    if (auto* areaRect = RectOf(area)) {
        const float width = rect->rect().width;
        // Scales down only, and the width test also avoids a division by zero. A rect 400 wide in
        // an area of 200 gets 0.5; one 100 wide keeps the scale it came with.
        if (width > 0 && areaRect->rect().width / width < 1.0f) {
            scale = areaRect->rect().width / width;
            rect->transform().SetLocalScale({scale, scale, 1.0f});
        }
    }
    auto& layout = LayoutOf(area);
    // Counts the height after scaling and takes the larger value, so the area can grow but not
    // shrink: from a preferred 200, a rect 600 high at scale 0.5 raises it to 300.
    layout.SetPreferredHeight(std::max(layout.preferredHeight(), rect->rect().height * scale));
    rect->gameObject().SetParent(&area, false);
    ModalDialog::SetShown(mDialog->dialogImage, false);
    ModalDialog::SetShown(mDialog->glowImage, false);
    return *this;
}

ModalBuilder& ModalBuilder::CustomPanel(Engine::RectTransform* panel, float width) {
    if (!mDialog || !panel || !mDialog->dialogImageContainer)
        return *this;
    // Read before DisplayImage moves the panel under the image area; Stretch follows only once the
    // panel has that parent.
    const float height = panel->rect().height;
    DisplayImage(panel, width, height, width, height);
    panel->Stretch();
    return *this;
}

Engine::Task<ModalButton> ModalBuilder::ModalTask() {
    auto source = std::make_shared<Engine::TaskCompletionSource<ModalButton>>();
    if (!mDialog) {
        // Completed at once, so that a caller who awaits is not left hanging when there is no
        // dialog.
        source->TrySetResult(ModalButton::None);
        return source->GetTask();
    }
    // The callback and the pending task share one source, and its first result stays. A press on
    // the green button sets GreenButton0 here, and the None that Shutdown then tries has no
    // effect; a close without a press leaves None as the result.
    mDialog->mButtonCallback = [source](ModalButton button) { source->TrySetResult(button); };
    mDialog->SetPendingTask(source);
    return source->GetTask();
}

} // namespace Talvorin
