/*
 * Declares a builder whose constructor already creates the dialog, so there is no final build
 * step: each chained call acts on the live dialog at once and returns the builder for the next.
 * The builder holds only a Ref, and callbacks are stored on the dialog, so a builder may be a
 * local that ends with the chain. Where no dialog could be made, the chained calls change nothing
 * and ModalTask completes with None.
 */
#pragma once
// The chained builder of a modal dialog: each call shows and fills one part, and the chain
// ends in ModalCallback or an awaited ModalTask.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/localization/DataBase.h"
#include "engine/core/Ref.h"
#include "ui/ButtonType.h"
#include "ui/IRunnableModal.h"
#include "ui/ModalDialog.h"

namespace Engine {
class GameObject;
class RectTransform;
class Sprite;
} // namespace Engine

namespace Talvorin {

class LocalizationManager;

class ModalBuilder : public IRunnableModal {
public:
    // The dialog goes under `alternateDialogParent`, or the application's dialog layer.
    explicit ModalBuilder(Engine::GameObject* alternateDialogParent = nullptr);

    // The dialog being built; none once it has closed.
    ModalDialog* Dialog() const { return mDialog.Get(); }

    // `currentLanguageOnly` of Title has no effect; of Description and GreenButton0 it turns
    // the "en-us" fallback off.
    ModalBuilder& Title(const std::string& id, DataBase locDb = DataBase::Common, bool currentLanguageOnly = false);
    // The title, subtitle and description calls ignore an empty id or text, so an optional one can
    // be passed on without a test.
    ModalBuilder& TitleUnlocalized(const std::string& str);
    ModalBuilder& Subtitle(const std::string& id, DataBase locDb = DataBase::Common);
    ModalBuilder& SubtitleUnlocalized(const std::string& str);
    ModalBuilder& Description(const std::string& id, DataBase locDb = DataBase::Common,
                              bool currentLanguageOnly = false);
    ModalBuilder& DescriptionUnlocalized(const std::string& str);
    ModalBuilder& PurpleButton0(const std::string& id, DataBase locDb = DataBase::Common, bool bEnabled = true);
    ModalBuilder& PurpleButton0Unlocalized(const std::string& str, bool bEnabled = true);
    // `moneyVal` is shown only with ButtonType::CoinIcon.
    ModalBuilder& GreenButton0(ButtonType type, const std::string& id, const std::string& moneyVal = "",
                               DataBase locDb = DataBase::Common, bool bEnabled = true,
                               bool currentLanguageOnly = false);
    ModalBuilder& RedButton0(const std::string& id, DataBase locDb = DataBase::Common, bool bEnabled = true);
    ModalBuilder& GreenButton1(ButtonType type, const std::string& id, const std::string& moneyVal = "",
                               DataBase locDb = DataBase::Common, bool bEnabled = true);
    ModalBuilder& AlternateCloseButton(bool bEnabled = true);
    ModalBuilder& VideoPlayButton(std::function<void()> callback, bool bEnabled = true);
    ModalBuilder& PurpleButton0FontSize(float size);
    ModalBuilder& GreenButton0FontSize(float size);
    ModalBuilder& GreenButton1FontSize(float size);
    ModalBuilder& RedButton0FontSize(float size);
    // With `isLocalized` false, `btnLabel` is the text itself and `locDb` is unused. The callback
    // gets the dialog, whose Toggle0Value gives the state.
    ModalBuilder& ToggleButton(bool isOn, const std::string& btnLabel, std::function<void(ModalDialog&)> toggleCallback,
                               bool isLocalized = true, DataBase locDb = DataBase::Common, bool bEnabled = true);
    // Shares one slot with ModalTask: the later call wins, and a task that lost the slot ends with
    // None even on a press.
    ModalBuilder& ModalCallback(std::function<void(ModalButton)> callback);
    // Called once when the dialog shuts down, with or without a press, before its parts are
    // cleared.
    ModalBuilder& FinishCallback(std::function<void()> callback);
    ModalBuilder& ScrollViewText(const std::string& id, DataBase locDb = DataBase::Common);
    ModalBuilder& FadeIn(float time);
    ModalBuilder& ProgressBar();
    // `maxProgress` is the number the text shows for a progress of 1.
    ModalBuilder& ProgressText(float maxProgress, const std::string& suffix);
    // Can lower the area's preferred height to that of the sprite, but does not raise it.
    ModalBuilder& DisplayImage(std::shared_ptr<Engine::Sprite> sprite, bool bShowGlow);
    // `rect` becomes a child of the image area. A size left out keeps the area's current value.
    ModalBuilder& DisplayImage(Engine::RectTransform* rect, std::optional<float> sizeX = std::nullopt,
                               std::optional<float> sizeY = std::nullopt,
                               std::optional<float> preferredWidth = std::nullopt,
                               std::optional<float> preferredHeight = std::nullopt);
    ModalBuilder& DisplayImage(std::shared_ptr<Engine::Sprite> sprite, std::optional<float> sizeX,
                               std::optional<float> sizeY = std::nullopt,
                               std::optional<float> preferredWidth = std::nullopt,
                               std::optional<float> preferredHeight = std::nullopt);
    ModalBuilder& DisplayImagePlaceholder();
    // Shrinks a `rect` that is wider than the area, but never enlarges a narrower one.
    ModalBuilder& DisplayRectTransform(Engine::RectTransform* rect);
    // A panel of the caller's (a table, a list) in the picture's place, laid out at `width`
    // and its own height; the caller shuts it down when the dialog closes.
    ModalBuilder& CustomPanel(Engine::RectTransform* panel, float width);

    Engine::Task<ModalButton> ModalTask() override;

private:
    // `withFallback` is the reverse of the public `currentLanguageOnly`.
    std::string Lookup(const std::string& id, DataBase db, bool withFallback) const;
    void ShowButton(const Engine::Ref<Engine::Button>& button, const Engine::Ref<Engine::TextLabel>& label,
                    const std::string& text, bool bEnabled, ModalButton value);
    void Decorate(ButtonType type, const std::string& moneyVal, const Engine::Ref<Engine::RectTransform>& moneyGroup,
                  const Engine::Ref<Engine::TextLabel>& moneyLabel, const Engine::Ref<Engine::Image>& keyIcon);
    void SetDescription(std::string text);
    // Dereferences the dialog and its image container, so callers check both first.
    void ShowImageArea(std::optional<float> sizeX, std::optional<float> sizeY, std::optional<float> preferredWidth,
                       std::optional<float> preferredHeight);

    LocalizationManager* locMan = nullptr;
    // Empty when the template or its ModalDialog component was not found, so each use tests it
    // first.
    Engine::Ref<ModalDialog> mDialog;
};

} // namespace Talvorin
