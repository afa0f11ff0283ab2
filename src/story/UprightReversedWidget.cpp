/*
 * Works out where one ending stands from the saved finale progress, the unlock flags and the
 * current bookmark, then shows the labels, seal, bar and button for it. Setup tests the cases in a
 * fixed order and the first match wins: completed, to be continued, locked, and last the cases
 * where a book can be read or has to wait. It mostly switches parts on and adds click listeners,
 * so a reused widget needs Reset before the next Setup.
 */
#include "story/UprightReversedWidget.h"

#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "runtime/Format.h"
#include "save/SaveFileData.h"
#include "story/BookConsts.h"
#include "story/BookUtils.h"
#include "story/CharacterRouteData.h"
#include "story/RomanNumeral.h"
#include "ui/ModalBuilder.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// Without a localization manager the key itself is shown behind "::", so the label still says
// which text was wanted.
std::string Text(const std::string& key) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key) : "::" + key;
}

void Toggle(Engine::GameObject* object, bool on) {
    if (object)
        object->SetActive(on);
}

// Takes component references and switches the whole game object, not just the component. Like the
// overload above, it ignores an empty reference, so a layout may leave parts out.
template <typename T>
void Toggle(const Engine::Ref<T>& part, bool on) {
    if (part)
        part->gameObject().SetActive(on);
}

// Any type other than Reversed is named as upright, None included.
std::string EndingName(MenuChoiceType type) {
    return Text(type == MenuChoiceType::Reversed ? "app.reverse" : "app.upright");
}

} // namespace

// Also switches the label on, since Reset hides it. A later call on the same label replaces the
// text, which is how "UP NEXT" becomes "READING" in Setup.
void UprightReversedWidget::ShowLabel(Engine::TextLabel* label, const std::string& text) {
    if (!label)
        return;
    label->SetText(text);
    label->gameObject().SetActive(true);
}

// Entries the layout did not fill keep the type None, so a search for the upright or the reversed
// ending passes over them.
std::shared_ptr<Engine::Sprite> UprightReversedWidget::GetSprite(MenuChoiceType type, SealState state) const {
    for (const SealInfo& info : sealInfo) {
        if (info.type == type && info.state == state)
            return info.sprite;
    }
    return nullptr;
}

void UprightReversedWidget::ShowSeal(MenuChoiceType type, SealState state) {
    if (!sealImage)
        return;
    sealImage->SetSprite(GetSprite(type, state));
    sealImage->gameObject().SetActive(true);
}

void UprightReversedWidget::Setup(MenuChoiceType endingType, Characters c, const SaveFileData& slot,
                                  RouteProgress current, const CharacterRouteData& route, StoryTime storyTime) {
    const bool reversed = endingType == MenuChoiceType::Reversed;
    const RouteProgress fp = slot.GetHighestFinaleProgress(endingType);
    const RouteProgress end(reversed ? BookConsts::RouteIndexOfBook21Reverse : BookConsts::RouteIndexOfBook21Upright,
                            0);
    if (fp.HasProgress() && fp >= end) {
        ShowLabel(statusLabel.Get(), "COMPLETED");
        ShowSeal(endingType, SealState::Completed);
        Toggle(topSpacer.Get(), true);
        return;
    }
    Toggle(progressBarGroup.Get(), true);
    if (fillProgress)
        fillProgress->SetFillAmount(BookUtils::GetProgressThrough21Books(&slot, c, route, endingType));
    Toggle(bookmark, false);
    // Both fills start hidden because each path below turns on just one: grey for a locked ending,
    // green for the others.
    Toggle(fillGreen.Get(), false);
    Toggle(fillGrey.Get(), false);

    // Reaching the last book the route has for this ending, without reaching the end mark above,
    // means more is to come. This is tested before the unlock flag, so progress this far counts
    // even if the flag is off.
    const std::int32_t lastBook = route.GetLastBookIndexWithUprightReverseType(endingType);
    if (fp.HasProgress() && fp.bookIndex >= lastBook) {
        ShowLabel(notYetUnlockedLabel.Get(), "TO BE CONTINUED");
        ShowSeal(endingType, SealState::Normal);
        Toggle(fillGreen.Get(), true);
        return;
    }
    const bool unlocked = reversed ? slot.mbUnlockedReverseEnding : slot.mbUnlockedUprightEnding;
    if (!unlocked) {
        ShowLabel(notYetUnlockedLabel.Get(), "NOT YET UNLOCKED");
        ShowSeal(endingType, SealState::Locked);
        if (SealButton) {
            SealButton->SetInteractable(true);
            // The listener keeps its own copies of the name and the ending, so it does not depend
            // on Setup's arguments when the tap comes. The texts are looked up at the tap.
            const std::string name(Runtime::EnumToString(c));
            SealButton->onClick.AddListener([name, endingType] {
                UIHost::PlayButtonClick();
                ModalBuilder()
                    .Title("uprev.title")
                    .DescriptionUnlocalized(Runtime::Format(Text("uprev.locked.desc"), name, EndingName(endingType)))
                    .GreenButton0(ButtonType::Default, "app.ok");
            });
        }
        Toggle(fillGrey.Get(), true);
        return;
    }

    ShowLabel(statusLabel.Get(), "UP NEXT");
    ShowSeal(endingType, SealState::Normal);
    // The default is the first book of this ending; the branches below replace it when there is a
    // bookmark in this ending or earlier finale progress.
    RouteProgress target(route.GetFirstBookIndexWithUprightReverseType(endingType), 0);
    Engine::Button* shown = ActionButton.Get();
    // Empty without a bookmark, and also when the route gives no ending for the bookmarked book.
    // An empty value never equals endingType, so such a bookmark falls to the waiting branch.
    const std::optional<MenuChoiceType> currentType =
        current.HasProgress() ? route.GetBookEndingType(current.bookIndex) : std::nullopt;
    if (current.HasProgress() && currentType == endingType) {
        target = current;
        ShowLabel(statusLabel.Get(), "READING");
        Toggle(bookmark, true);
        if (bookmark)
            bookmark->SetFillAmount(BookUtils::GetCurrentProgressThrough21Books(&slot, c, route, endingType));
    } else if (current.HasProgress()) {
        // Another chapter is bookmarked: this ending waits, and says which one.
        Toggle(ActionButton, true);
        if (ActionButton)
            ActionButton->SetInteractable(false);
        // Swapping the shown button keeps the start listener below from being attached, and leaves
        // the action button visible but disabled while the tooltip button takes the taps.
        shown = ToolTipButton.Get();
        // The number picks the message. A display index of 14 gives 20, so the text names XX and
        // the ending; 13 gives 19, so it names XIX and the chapter, with chapterIndex 0 written as
        // chapter 1.
        const std::int32_t number = BookConsts::MapBookIndexForDisplay(current.bookIndex) + 6;
        const std::string roman = RomanNumeral::ToRoman(number);
        std::string body;
        if (number >= 20)
            body = Runtime::Format(Text("app.urprogressbookmarked.desc"), roman,
                                   EndingName(currentType.value_or(MenuChoiceType::Upright)));
        else
            body = Runtime::Format(Text("app.progressbookmarked.desc"), roman, current.chapterIndex + 1);
        if (ToolTipButton)
            ToolTipButton->onClick.AddListener([body] {
                UIHost::PlayButtonClick();
                ModalBuilder()
                    .Title("app.progressbookmarked.title")
                    .DescriptionUnlocalized(body)
                    .GreenButton0(ButtonType::Default, "app.ok");
            });
    } else if (fp.HasProgress()) {
        // Without a bookmark the widget opens the next book of its own ending, never the
        // other's (the book screen's choice leans to whichever ending is further behind).
        const BookData* book = route.GetBookDataSafe(fp.bookIndex);
        // A book the route cannot find counts as done, and testing that first keeps book->chapters
        // from being read through a null pointer.
        const bool bookDone =
            !book || BookUtils::IsBookAllCompleted(fp.bookIndex, std::int32_t(book->chapters.size()), fp);
        // A finished book leads to the next one of the same ending. An unfinished book is opened
        // again at chapter index 0, whatever chapter was reached.
        target = RouteProgress(
            bookDone ? route.GetNextBookWithUprightReverseType(endingType, fp.bookIndex) : fp.bookIndex, 0);
    }
    if (shown == ActionButton.Get() && ActionButton) {
        const RouteProgress at = target;
        ActionButton->onClick.AddListener([storyTime, at] {
            if (storyTime)
                storyTime(at.bookIndex, at.chapterIndex, false);
        });
    }
    // Reset left both of these buttons hidden and disabled, so the chosen one needs both calls.
    if (shown) {
        shown->gameObject().SetActive(true);
        shown->SetInteractable(true);
    }
    Toggle(fillGreen.Get(), true);
    if (progressLabel)
        ShowLabel(progressLabel.Get(),
                  Runtime::Format(Text("story.book"),
                                  RomanNumeral::ToRoman(BookConsts::MapBookIndexForDisplay(target.bookIndex) + 6)) +
                      ", CH 1");
}

// Puts the widget back to the blank state that Setup builds on. Listeners must go first of all
// because AddListener adds to the earlier ones: without this, a widget set up twice would answer
// one tap twice.
void UprightReversedWidget::Reset() {
    for (Engine::Button* button : {ActionButton.Get(), SealButton.Get(), ToolTipButton.Get()}) {
        if (button)
            button->onClick.RemoveAllListeners();
    }
    Toggle(ActionButton, false);
    Toggle(ToolTipButton, false);
    if (ToolTipButton)
        ToolTipButton->SetInteractable(false);
    // The seal button is only disabled, not hidden like the other two; Setup enables it again for
    // a locked ending alone.
    if (SealButton)
        SealButton->SetInteractable(false);
    for (Engine::TextLabel* label : {statusLabel.Get(), progressLabel.Get(), notYetUnlockedLabel.Get()}) {
        if (label) {
            label->SetText("");
            label->gameObject().SetActive(false);
        }
    }
    Toggle(progressBarGroup.Get(), false);
    if (fillProgress)
        fillProgress->SetFillAmount(0);
    if (bookmark) {
        bookmark->SetFillAmount(0);
        bookmark->gameObject().SetActive(false);
    }
    Toggle(sealImage, false);
    Toggle(topSpacer.Get(), false);
}

// Lists each Ref field of the class after the base's own, so a new Ref field belongs here too. The
// sprites in sealInfo are shared pointers and are not visited.
void UprightReversedWidget::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIBase::VisitReferences(visitor);
    visitor.Visit(progressBarGroup, fillProgress, bookmark, fillGreen, fillGrey, statusLabel, progressLabel,
                  notYetUnlockedLabel, sealImage, ActionButton, SealButton, ToolTipButton, topSpacer);
}

} // namespace Talvorin
