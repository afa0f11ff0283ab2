/*
 * Fills the popup for one character from the save slot and the route data. SetupDialog first
 * resets the widgets, then writes the shared parts such as name, menu button and published books,
 * and then goes down a chain of cases, each returning early: ending open, all published chapters
 * read, or the normal start and continue section. Because Reset hides the sections, each case
 * switches on just what it needs. The static helpers work out the texts and the next chapter
 * without touching the widgets.
 */
#include "story/CharacterPopup.h"

#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"
#include "runtime/TextInfo.h"
#include "save/SaveFileData.h"
#include "save/SaveFileManager.h"
#include "story/BookConsts.h"
#include "story/BookUtils.h"
#include "story/CharacterRouteData.h"
#include "story/NewPublished.h"
#include "story/RomanNumeral.h"
#include "story/StoryCatalogue.h"
#include "story/StoryManagers.h"
#include "story/UprightReversedWidget.h"

namespace Talvorin {

namespace {

// Without a localization manager the key itself is shown behind "::", so the label is not left
// blank.
std::string Text(const std::string& key, DataBase database = DataBase::Common) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key, database) : "::" + key;
}

void Toggle(Engine::GameObject* object, bool on) {
    if (object)
        object->SetActive(on);
}

// Also activates the label, which undoes the hiding done by Clear.
void Say(Engine::TextLabel* label, const std::string& text) {
    if (!label)
        return;
    label->SetText(text);
    label->gameObject().SetActive(true);
}

// With hide false only the text goes and the active state stays as it was.
void Clear(Engine::TextLabel* label, bool hide) {
    if (!label)
        return;
    label->SetText("");
    if (hide)
        label->gameObject().SetActive(false);
}

std::string RomanOfBook(std::int32_t book) {
    return RomanNumeral::ToRoman(BookConsts::RouteIndexToBookNumber(BookConsts::MapBookIndexForDisplay(book)));
}

} // namespace

// The count covers books after the first five, so 5 is added to reach the last numeral: 16 books
// give 21, "BOOKS VI - XXI". With no such books the text names the first five.
std::string CharacterPopup::GetPublishBookString(const CharacterRouteData& route) {
    const std::int32_t count = route.GetTotalNumberOfBooks();
    if (count <= 0)
        return "BOOKS I - V";
    return "BOOKS VI - " + RomanNumeral::ToRoman(count + 5);
}

// Characters without a route of their own get an empty key.
std::string CharacterPopup::GetRouteDescriptionKey(Characters c) {
    switch (c) {
    case Characters::Kesh:
    case Characters::Vilme:
    case Characters::Corvan:
    case Characters::Tharro:
    case Characters::Sabrel:
    case Characters::Dravo: return Runtime::TextInfo::ToLower(std::string(Runtime::EnumToString(c))) + ".rte.desc";
    default: return "";
    }
}

// Progress is checked first so that an untouched slot does not count as complete, whatever the
// route's last position compares as.
bool CharacterPopup::HasCompletedAllNonFinaleChapters(const CharacterRouteData& route, RouteProgress highest) {
    return highest.HasProgress() && highest >= route.GetHighestBookChapterIndices();
}

RouteProgress CharacterPopup::GetNextBookToOpen(const SaveFileData& record, const CharacterRouteData& route,
                                                RouteProgress highest, RouteProgress current) {
    if (!highest.HasProgress())
        return {};
    const std::int32_t book = BookUtils::GetBookToOpen(record, route, highest, current);
    const BookData* data = route.GetBookDataSafe(book);
    // Starts at the book's last chapter and steps back past locked ones, so the result is the
    // furthest chapter that is open. With three chapters and only the last locked, chapter goes
    // from 2 to 1. If the book has no data or all its chapters are locked, it ends at -1 and
    // chapter 0 is returned.
    std::int32_t chapter = data ? std::int32_t(data->chapters.size()) - 1 : -1;
    while (chapter >= 0 && BookUtils::IsChapterLocked(&record, book, chapter, highest, route))
        --chapter;
    return {book, chapter < 0 ? 0 : chapter};
}

bool CharacterPopup::SetupDialog(Characters c, std::function<void()> gotoMenu, GotoStory gotoStory) {
    // Must come before any AddListener below. Otherwise a second call would stack its handlers on
    // those of the first, and one tap would run both.
    Reset();
    const std::string name = Runtime::TextInfo::ToUpper(
        Text("character." + Runtime::TextInfo::ToLower(std::string(Runtime::EnumToString(c))) + ".name"));
    // The slot number is the enum's numeric value, so renumbering Characters would pair routes
    // with other slots.
    const auto slotIndex = static_cast<std::int32_t>(c);
    SaveFileManager* story = StoryManagers::Story();
    SaveFileData* record = story ? story->GetSaveData(slotIndex) : nullptr;
    const CharacterRouteData* route = StoryCatalogue::Routes().Route(c);
    if (!record || !route) {
        Logger::LogError("Can't get save slot data for slot " + std::to_string(slotIndex));
        return false;
    }
    const RouteProgress highest = record->GetHighestProgress();
    const RouteProgress current = record->GetCurrentProgress();
    const bool started = SaveFileManager::HasStartedRoute(*record);

    Toggle(footerButtonGroup.Get(), true);
    if (MenuBtn) {
        MenuBtn->SetInteractable(bool(gotoMenu));
        if (gotoMenu)
            MenuBtn->onClick.AddListener(gotoMenu);
    }
    Say(menuButtonLabel.Get(), name + " MENU");
    std::string published = GetPublishBookString(*route);
    // The sprite tag is appended to the label text as rich text, and only once the route has been
    // started.
    if (NewPublished::ShowNewRouteTag(c) && started)
        published += "<sprite=\"rewards\" index=5>";
    Say(publishedBooksLabel.Get(), published);
    Say(mainNameLabel.Get(), name);
    // Shown up to 15 books, which the label above counts as numeral XX; from 16 on it stays
    // hidden.
    Toggle(tbcGroup.Get(), route->GetTotalNumberOfBooks() <= 15);

    // An unlocked ending is not enough by itself. A player who is rereading a book before the
    // first finale book has current progress below that index and falls through to the normal
    // section, to continue there.
    if (BookUtils::CanUnlockEnding(*route, highest) &&
        (!current.HasProgress() || current.bookIndex >= BookConsts::RouteIndexOfFirstFinaleBook)) {
        // All done needs both endings completed and an unlocked ending on record. If one condition
        // fails, both widgets are set up, including the one for an ending already completed.
        if (BookUtils::CompletedBook21Ending(*record, MenuChoiceType::Reversed) &&
            BookUtils::CompletedBook21Ending(*record, MenuChoiceType::Upright) && record->AnyUnlockedEndings()) {
            Toggle(greyAllDoneGroup.Get(), true);
            if (allDoneLabel)
                allDoneLabel->gameObject().SetActive(true);
        } else {
            Toggle(greyUREndingGroup.Get(), true);
            if (uprightWidget)
                uprightWidget->Setup(MenuChoiceType::Upright, c, *record, current, *route, gotoStory);
            if (reversedWidget)
                reversedWidget->Setup(MenuChoiceType::Reversed, c, *record, current, *route, gotoStory);
        }
        return true;
    }

    if (started) {
        Toggle(mainProgressBarGroup.Get(), true);
        if (mainFillProgress)
            mainFillProgress->SetFillAmount(
                BookUtils::GetProgressThrough21Books(record, c, *route, MenuChoiceType::None));
        // The bookmark marks the chapter being read, so between chapters it stays hidden as Reset
        // left it.
        if (current.HasProgress() && mainBookmark) {
            mainBookmark->gameObject().SetActive(true);
            mainBookmark->SetFillAmount(
                BookUtils::GetCurrentProgressThrough21Books(record, c, *route, MenuChoiceType::None));
        }
    } else {
        // The shipped sheets keep the route descriptions with the common texts.
        bool found = false;
        auto* loc = LocalizationManager::Instance();
        std::string description = loc ? loc->GetTextExt(GetRouteDescriptionKey(c), found, DataBase::Titles) : "";
        Say(mainDescription.Get(), found ? description : Text(GetRouteDescriptionKey(c)));
    }

    // Only applies between chapters: a chapter still in progress goes on to the normal section
    // even when everything published has been read once.
    if (!current.HasProgress() && HasCompletedAllNonFinaleChapters(*route, highest)) {
        Toggle(greyTBCGroup.Get(), true);
        Say(greyTBCLabel.Get(), name + "'S STORY WILL CONTINUE SOON...");
        return true;
    }

    Toggle(greyNormalGroup.Get(), true);
    // Reset clears this label's text but not its active state, so it is hidden here; Say shows it
    // again for a started route.
    if (greyNormalCurrentBookLabel)
        greyNormalCurrentBookLabel->gameObject().SetActive(false);
    Say(normalButtonLabel.Get(), Text(started ? "app.continue" : "app.start"));
    RouteProgress target(0, 0);
    bool startingNewBook = false;
    if (started) {
        Say(greyNormalStatusLabel.Get(), current.HasProgress() ? "READING" : "UP NEXT");
        // A chapter in progress wins; otherwise the next one is searched for. Indices start at 0,
        // so a target chapterIndex of 1 is shown as chapter 2.
        target = current.HasProgress() ? current : GetNextBookToOpen(*record, *route, highest, current);
        Say(greyNormalCurrentBookLabel.Get(), Runtime::Format(Text("story.book"), RomanOfBook(target.bookIndex)) +
                                                  ", " +
                                                  Runtime::Format(Text("story.chapter"), target.chapterIndex + 1));
    } else {
        Say(greyNormalStatusLabel.Get(), "BEGIN " + name + "'S STORY");
        startingNewBook = true;
    }
    if (NormalActionBtn) {
        // Everything is captured by value because the tap comes after this call has returned. An
        // empty gotoStory is tested first, since calling an empty std::function throws.
        NormalActionBtn->onClick.AddListener([gotoStory, target, startingNewBook] {
            if (gotoStory)
                gotoStory(target.bookIndex, target.chapterIndex, startingNewBook);
        });
        // A route without books has nothing to start yet; its menu still leads to the biography.
        NormalActionBtn->SetInteractable(!route->books.empty());
    }
    return true;
}

// Brings the popup back to an empty state with its sections hidden and its action handlers
// removed. closeButton is left alone, so its listeners survive a reset.
void CharacterPopup::Reset() {
    Toggle(footerButtonGroup.Get(), false);
    if (MenuBtn) {
        MenuBtn->onClick.RemoveAllListeners();
        MenuBtn->SetInteractable(false);
    }
    Clear(menuButtonLabel.Get(), false);
    Clear(allDoneLabel.Get(), true);
    Clear(mainNameLabel.Get(), true);
    Clear(publishedBooksLabel.Get(), true);
    Toggle(tbcGroup.Get(), false);
    Toggle(mainProgressBarGroup.Get(), false);
    if (mainFillProgress)
        mainFillProgress->SetFillAmount(0);
    if (mainBookmark) {
        mainBookmark->SetFillAmount(0);
        mainBookmark->gameObject().SetActive(false);
    }
    Clear(mainDescription.Get(), true);
    Toggle(greyNormalGroup.Get(), false);
    Clear(greyNormalStatusLabel.Get(), false);
    Clear(greyNormalCurrentBookLabel.Get(), false);
    if (NormalActionBtn)
        NormalActionBtn->onClick.RemoveAllListeners();
    Clear(normalButtonLabel.Get(), false);
    Toggle(greyTBCGroup.Get(), false);
    Clear(greyTBCLabel.Get(), false);
    Toggle(greyUREndingGroup.Get(), false);
    if (uprightWidget)
        uprightWidget->Reset();
    if (reversedWidget)
        reversedWidget->Reset();
    Toggle(greyAllDoneGroup.Get(), false);
}

void CharacterPopup::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIBase::VisitReferences(visitor);
    visitor.Visit(mainNameLabel, publishedBooksLabel, tbcGroup, mainProgressBarGroup, mainFillProgress, mainBookmark,
                  mainDescription, greyNormalGroup, greyNormalStatusLabel, greyNormalCurrentBookLabel, NormalActionBtn,
                  normalButtonLabel, greyTBCGroup, greyTBCLabel, greyUREndingGroup, uprightWidget, reversedWidget,
                  greyAllDoneGroup, allDoneLabel, footerButtonGroup, MenuBtn, menuButtonLabel, closeButton);
}

} // namespace Talvorin
