/*
 * Builds and runs the screen that lists a route's books with their banners, chapter rows and buy
 * buttons. Initialize takes the current save slot, works out from its record and route which books
 * to list and which to open, and creates the widgets; Reset destroys them and empties the lists
 * that track them. The questions of what is open are left to BookUtils, and the results go into
 * the rows as locked, highlighted and mode. A chapter tap goes to StoryFlow, and a completed
 * purchase marks the book owned and then runs Shutdown and Initialize to show the change.
 */
#include "story/BookView.h"

#include <algorithm>

#include "core/analytics/AnalyticsSystem.h"
#include "core/app/ApplicationManager.h"
#include "core/app/PlayerPrefConst.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizationManager.h"
#include "core/seams/ITooltipMan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"
#include "runtime/TextInfo.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveFileData.h"
#include "save/SaveFileManager.h"
#include "story/BookBanner.h"
#include "story/BookBannerTemplate.h"
#include "story/BookConsts.h"
#include "story/BookDataExtensions.h"
#include "story/BookUtils.h"
#include "story/BuyBookButton.h"
#include "story/BuyBookButtonTemplate.h"
#include "story/ChapterButton.h"
#include "story/ChapterButtonTemplate.h"
#include "story/CharacterHeader.h"
#include "story/CharacterRouteData.h"
#include "story/ContinueSoonBanner.h"
#include "story/ContinueSoonBannerTemplate.h"
#include "story/GrimoireCharacterData.h"
#include "story/OtherPlayableRoutes.h"
#include "story/RomanNumeral.h"
#include "story/StoryCatalogue.h"
#include "story/StoryFlow.h"
#include "story/StoryMainView.h"
#include "story/StoryManagers.h"
#include "story/StorySelectView.h"
#include "story/StoryView.h"
#include "story/UprightReverseBtnsTemplate.h"
#include "ui/Accordion.h"
#include "ui/AccordionBuilder.h"
#include "ui/AccordionEntry.h"
#include "ui/AccordionItem.h"
#include "ui/AccordionItemHeader.h"
#include "ui/CoinPurchaseData.h"
#include "ui/HeaderWrap.h"
#include "ui/ModalBuilder.h"
#include "ui/PurchaseFlow.h"
#include "ui/TooltipBubble.h"
#include "ui/UIAssetPaths.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

constexpr Engine::Color kBodyColor{0.95f, 0.92f, 0.98f, 1.0f};
constexpr Engine::Color kFinaleBodyColor{0.95f, 0.92f, 0.98f, 0.6f};

// Without a localization manager the key itself is shown behind "::", so the text is marked but
// not empty.
std::string Text(const std::string& key, DataBase database = DataBase::Common) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key, database) : "::" + key;
}

// An ending other than Reversed is named as upright.
std::string EndingName(const CharacterRouteData& route, std::int32_t book) {
    return Text(route.GetBookEndingTypeChecked(book) == MenuChoiceType::Reversed ? "app.reverse" : "app.upright");
}

// The character page's name; the localized display name when the page data lacks the character.
std::string PageName(Characters character) {
    if (const auto* info = GrimoireCharacterData::Shipped().GetInfo(character))
        return info->characterName;
    // The enum name in lower case is part of the key, as in character.kesh.name, so renaming an
    // entry changes the key that is looked up.
    return Text("character." + Runtime::TextInfo::ToLower(std::string(Runtime::EnumToString(character))) + ".name");
}

// Prefers the application's own character data and falls back to the page name while that is not
// there.
std::string DisplayName(Characters character) {
    const auto* app = ApplicationManager::Instance();
    return app && app->AppData() ? app->AppData()->GetCharacterName(character) : PageName(character);
}

} // namespace

// Cuts the title at its last dash. "XX - THE END" with KESH gives a line break and "Kesh's Book XX
// - The End": the part ahead of the dash is kept as it is, so a roman numeral keeps its capitals.
// A title without a dash comes back unchanged, without the character's name.
std::string BookView::PurchaseName(const std::string& title, const std::string& characterName) {
    const auto dash = title.rfind('-');
    if (dash == std::string::npos)
        return title;
    using Runtime::TextInfo;
    return "\n" + TextInfo::ToTitleCase(TextInfo::ToLower(characterName)) + "'s Book " + title.substr(0, dash) +
           TextInfo::ToTitleCase(TextInfo::ToLower(title.substr(dash)));
}

// The order is what the screen shows: regular books, then the upright ones, then the reverse ones.
// With both endings open in the full layout, 14 and 16 come before 15 and 17, so each ending's
// books stand together and can share one section.
std::vector<std::int32_t> BookView::ListedBooks(const SaveFileData& record, const CharacterRouteData& route) {
    std::vector<std::int32_t> books;
    for (std::int32_t b = 0; b < std::int32_t(route.books.size()) && b < BookConsts::RouteIndexOfFirstFinaleBook; ++b)
        books.push_back(b);
    if (!record.AnyUnlockedEndings())
        return books;
    if (record.mbUnlockedUprightEnding)
        for (std::int32_t b : route.GetBooksWithUprightReverseType(MenuChoiceType::Upright))
            books.push_back(b);
    if (record.mbUnlockedReverseEnding)
        for (std::int32_t b : route.GetBooksWithUprightReverseType(MenuChoiceType::Reversed))
            books.push_back(b);
    return books;
}

// Finds the chapter to highlight: the one right after the furthest finished. When that was the
// last of its book, the mark moves to chapter 0 of the next book.
bool BookView::IsNextUnreadChapter(const SaveFileData& record, std::int32_t book, std::int32_t chapter,
                                   RouteProgress highest, const CharacterRouteData& route) {
    const BookData* data = route.GetBookDataSafe(book);
    if (!data)
        return false;
    if (book >= BookConsts::RouteIndexOfFirstFinaleBook) {
        const MenuChoiceType type = route.GetBookEndingTypeChecked(book);
        // Each ending is followed by its own position, so with both unlocked the two sections can
        // each have a highlighted chapter.
        const RouteProgress fp = record.GetHighestFinaleProgress(type);
        if (fp.HasProgress() && book < fp.bookIndex)
            return false;
        // A finished finale book marks nothing in itself; the next book of the same ending gets
        // the mark through the last test of this branch.
        if (fp.HasProgress() && book == fp.bookIndex)
            return fp.chapterIndex < data->LastChapterIndex() && chapter == fp.chapterIndex + 1;
        if (chapter != 0)
            return false;
        // The first book of an ending has no earlier one to look at, so its chapter 0 is next as
        // long as the ending is not begun.
        if (book == route.GetFirstBookIndexWithUprightReverseType(type))
            return !fp.HasProgress();
        return BookUtils::IsPreviousFinaleBookAllCompleted(book, type, fp, route);
    }
    if (!highest.HasProgress())
        return book == 0 && chapter == 0;
    if (book < highest.bookIndex)
        return false;
    const BookData* reached = route.GetBookDataSafe(highest.bookIndex);
    // With highest at (4, 6), a seven-chapter book 4 is at its end and chapter 0 of book 5 is
    // next; if book 4 has eight chapters, its chapter 7 is.
    const bool endOfBook = reached && highest.chapterIndex >= reached->LastChapterIndex();
    if (book == highest.bookIndex)
        return !endOfBook && chapter == highest.chapterIndex + 1;
    return chapter == 0 && book == highest.bookIndex + 1 && endOfBook;
}

// A regular book can be bought up to the one the reader has to read next. With book 3 finished,
// book 4 is for sale and book 5 is not; with book 3 partly read, the limit is book 3.
bool BookView::CanBuyBook(const SaveFileData& record, std::int32_t book, RouteProgress highest,
                          const CharacterRouteData& route) {
    // For a finale book, being able to open its chapter 0 decides for the whole book.
    if (book >= BookConsts::RouteIndexOfFirstFinaleBook)
        return BookUtils::IsFinaleChapterUnlocked(&record, book, 0, route);
    std::int32_t next = 0;
    if (highest.HasProgress()) {
        const BookData* reached = route.GetBookDataSafe(highest.bookIndex);
        next =
            reached && highest.chapterIndex >= reached->LastChapterIndex() ? highest.bookIndex + 1 : highest.bookIndex;
    }
    return next >= book;
}

// Shows at most one notice per call, with upright ahead of reverse. The stored value is the slot
// the notice belongs to.
void BookView::ShowEndingNotice(std::int32_t slot) {
    std::string_view pref;
    std::string key;
    if (Engine::PlayerPrefs::HasKey(PlayerPrefConst::PREF_JUST_UNLOCKED_UPRIGHT)) {
        pref = PlayerPrefConst::PREF_JUST_UNLOCKED_UPRIGHT;
        key = "app.endingunlocked.upright";
    } else if (Engine::PlayerPrefs::HasKey(PlayerPrefConst::PREF_JUST_UNLOCKED_REVERSE)) {
        pref = PlayerPrefConst::PREF_JUST_UNLOCKED_REVERSE;
        key = "app.endingunlocked.reverse";
    } else {
        return;
    }
    // Another slot's notice waits for that slot's book screen.
    if (Engine::PlayerPrefs::GetInt(pref, -1) != slot)
        return;
    // Removing the key here is what keeps the notice from coming back the next time the screen is
    // set up.
    Engine::PlayerPrefs::DeleteKey(pref);
    ModalBuilder().Title("app.endingunlocked.title").Description(key).GreenButton0(ButtonType::Default, "app.ok");
}

// A book whose chapter was just finished takes priority over the progress rules, so the reader
// returns to it even when the next book would be due.
std::int32_t BookView::BookToOpen(std::int32_t slot, const SaveFileData& record, const CharacterRouteData& route) {
    const std::string_view key = PlayerPrefConst::PREF_JUST_COMPLETED_CHAPTER;
    if (Engine::PlayerPrefs::HasKey(key)) {
        // Only the slot whose chapter end set it reads it.
        if (Engine::PlayerPrefs::GetInt(StoryFlow::kJustCompletedChapterSlot, -1) == slot) {
            // Reading uses up the mark: the value is fetched, then both keys are dropped, and a
            // later call goes by progress. A negative book falls through to the same rules.
            const int book = Engine::PlayerPrefs::GetInt(key, -1);
            Engine::PlayerPrefs::DeleteKey(key);
            Engine::PlayerPrefs::DeleteKey(StoryFlow::kJustCompletedChapterSlot);
            if (book >= 0)
                return book;
        }
    }
    return BookUtils::GetBookToOpen(record, route, record.GetHighestProgress(), record.GetCurrentProgress());
}

// Sets the screen up once; further calls do nothing until Shutdown. The steps depend on each
// other: unlocks first, then the list, then the widgets, then the accordion that needs its
// entries.
void BookView::Initialize() {
    if (mbInit)
        return;
    UIMenuViewWithBack::Initialize();
    // Set ahead of the checks below, so a set-up that stops for lack of data is not tried again
    // before Shutdown.
    mbInit = true;
    SaveFileManager* story = StoryManagers::Story();
    const std::int32_t slot = story ? story->CurrSaveSlot() : -1;
    SaveFileData* record = story ? story->GetSaveData(slot) : nullptr;
    // Save slots are numbered by character, so the slot number is also the Characters value.
    const auto character = static_cast<Characters>(slot);
    const CharacterRouteData* route = StoryCatalogue::Routes().Route(character);
    if (!record || !route) {
        Logger::LogError("Can't get save slot data for slot " + std::to_string(slot));
        return;
    }
    // Has to run before ListedBooks and the section headers read the ending flags, or an ending
    // unlocked now would be missing from this set-up.
    StoryFlow::Get().CheckUprightReverseEndingUnlocks(*record);
    if (header)
        CharacterHeader::Apply(*header, character, GrimoireCharacterData::Shipped().GetInfo(character), "topnav.route");
    if (auto* select = dynamic_cast<StorySelectView*>(Parent()))
        select->UpdateStoryNavButtons();
    // Clears what an earlier set-up left, so that the lists below start empty.
    Reset();
    ShowEndingNotice(slot);
    const RouteProgress highest = record->GetHighestProgress();
    const RouteProgress current = record->GetCurrentProgress();
    // Called once and kept, because the call uses up the just-completed mark and a second one
    // could answer differently.
    const std::int32_t toOpen = BookToOpen(slot, *record, *route);
    AppSaveFileManager* app = StoryManagers::App();
    const CoinPurchaseData* prices = UIHost::Get()->CoinData();

    const std::vector<std::int32_t> listed = ListedBooks(*record, *route);
    Accordion* accordion = mainAccordion.Get();
    // Without an accordion the widgets go straight into listContent, and nothing folds.
    Engine::GameObject* content = accordion ? &accordion->gameObject() : listContent.Get();
    const bool toOpenListed = std::find(listed.begin(), listed.end(), toOpen) != listed.end();
    const bool anyEnding = record->AnyUnlockedEndings();
    for (std::int32_t b : listed) {
        if (!content)
            break;
        // Indexed directly, which holds because ListedBooks draws its indices from this same
        // route.
        const BookData& book = route->books[std::size_t(b)];
        const bool finale = b >= BookConsts::RouteIndexOfFirstFinaleBook;
        const MenuChoiceType ending = finale ? route->GetBookEndingTypeChecked(b) : MenuChoiceType::None;
        const bool reverse = ending == MenuChoiceType::Reversed;
        // The header is put in just ahead of its ending's first book, so this relies on the
        // listing order keeping that book in front.
        if (finale && b == route->GetFirstBookIndexWithUprightReverseType(ending)) {
            // Only an unlocked ending's books are listed, so its header here is never locked.
            (reverse ? reverseSectionHeader : uprightSectionHeader) =
                AddSectionHeader(content, ending, GetURState(record, reverse), anyEnding, kSectionHeaderHeight);
        }
        // Without the app save no book counts as owned, and the buy buttons stay in view.
        const bool owned = app && app->IsBookOwned(character, b);
        // Finale pairs share a number: index 16 maps to 15, and 15 + 6 gives XXI, the same as for
        // index 17.
        const std::int32_t number = BookConsts::MapBookIndexForDisplay(b) + 6;
        const std::string title = Runtime::Format(Text("story.book"), RomanNumeral::ToRoman(number)) + "  " +
                                  Text(BookConsts::GetBookTitleKey(book), DataBase::Titles);

        AccordionItemHeader& bannerHeader = BookBannerTemplate::Build(*content, "Book" + std::to_string(b) + "Header");
        BookBanners.emplace_back(&bannerHeader.gameObject());
        BookBanner* banner = bannerHeader.gameObject().GetComponent<BookBanner>();
        banner->Setup(BookBanner::AlignmentFor(number));
        banner->ShowBoughtBanner(character, b);
        banner->SetText(title);
        banner->SetBookmark(false);
        // The section's background shows down a finale banner's sides.
        if (finale)
            banner->SetShrinkH(kFinaleBannerShrink);

        AccordionEntry entry;
        Engine::GameObject* body = content;
        if (accordion) {
            // A finale body lets its section's background show through.
            AccordionItem& item = AccordionBuilder::MakeBody(*accordion, "Book" + std::to_string(b), 0,
                                                             finale ? kFinaleBodyColor : kBodyColor);
            entry.header = &bannerHeader;
            entry.item = &item;
            entry.defaultHeaderHeight = BookBannerTemplate::kHeight;
            ChapterContainers.emplace_back(&item.gameObject());
            // Rows and the buy button go into the folding item when it has a content transform,
            // otherwise into the list itself.
            body = item.contentTransform ? &item.contentTransform->gameObject() : content;
            auto& column = body->AddComponent<Engine::VerticalLayoutGroup>();
            column.spacing = kSpacing;
            column.childAlignment = Engine::TextAnchor::UpperCenter;
        }
        float bodyHeight = 0;
        for (std::int32_t h = 0; h < std::int32_t(book.chapters.size()); ++h) {
            ChapterRow row;
            row.book = b;
            row.chapter = h;
            // In the book being read, the chapter in progress is the one left open; the bookmark
            // mode goes to the book's other rows as well.
            if (current.HasProgress() && current.bookIndex == b) {
                row.locked = h != current.chapterIndex;
                row.mode = Mode::Bookmark;
            } else {
                // A chapter in progress locks every other chapter of the route.
                row.locked = current.HasProgress() || !BookUtils::IsChapterUnlocked(record, b, h, highest, *route);
                row.highlighted = IsNextUnreadChapter(*record, b, h, highest, *route);
                // Key marks the rows of a book that has not been bought.
                row.mode = owned ? Mode::None : Mode::Key;
            }
            ChapterButton& chapter =
                ChapterButtonTemplate::Build(*body, "Chapter" + std::to_string(b) + "_" + std::to_string(h), finale);
            chapter.gameObject().transform().SetLocalScale({1, 1, 1});
            // The sum becomes the item's preferred height. One gap is counted per row, the last of
            // them being the space before the buy button, which adds its own height without a gap.
            bodyHeight += ChapterButtonTemplate::kHeight + kSpacing;
            if (chapter.text)
                chapter.text->SetText(std::to_string(h + 1) + ". " +
                                      Text(book.chapters[std::size_t(h)].title, DataBase::Titles));
            chapter.SetState(row.locked, row.highlighted, row.mode, Engine::TextAlignment::Left);
            // The indices are captured by value, since the loop variables are gone when the tap
            // comes.
            chapter.button->onClick.AddListener([b, h] {
                UIHost::PlayButtonClick();
                StoryFlow::Get().ShowChapterDialog(b, h, {}, false, AppView::BookView);
            });
            // The handler holds plain pointers to this screen and to the route, so both must
            // outlive the row or the handler has to be removed first, as Reset does.
            chapter.tooltipButton->onClick.AddListener([this, character, current, route] {
                UIHost::PlayButtonClick();
                ShowLockNotice(character, current, *route);
            });
            row.widget = &chapter;
            ChapterButtons.push_back(std::move(row));
        }
        if (!owned) {
            // A book without a price entry gets a price of 0 here, and the enable test below keeps
            // that from being offered.
            const CoinPurchaseItem* item = prices ? prices->GetItemByProductID(book.CoinPurchaseId) : nullptr;
            const std::int32_t price = item ? item->GetPrice(1).value_or(0) : 0;
            BuyBookButton& buy = BuyBookButtonTemplate::Build(*body, price);
            buy.gameObject().transform().SetLocalScale({1, 1, 1});
            bodyHeight += BuyBookButtonTemplate::kHeight;
            buy.Setup();
            const std::string titleKey = BookConsts::GetBookTitleKey(book);
            // The title key is copied into the handler, so the dialog fetches its text when it
            // opens and not while the list is built.
            buy.btn->onClick.AddListener([this, character, b, price, titleKey] {
                UIHost::PlayButtonClick();
                ShowBookPurchaseDialog(character, b, price, titleKey);
            });
            buy.EnableButton(item && CanBuyBook(*record, b, highest, *route));
            // The list is still empty only at the first buy button, so that one alone gets the
            // tip; the button must therefore be added after this test.
            if (OtherButtons.empty())
                UITemplateKit::AddTooltipBubble(buy.gameObject(), "Tip", "ftue.Keys_And_BuyBook.2", {0, 200});
            OtherButtons.emplace_back(buy.btn.Get());
        }
        if (accordion) {
            entry.item->gameObject().GetComponent<Engine::LayoutElement>()->SetPreferredHeight(bodyHeight);
            entry.defaultItemHeight = bodyHeight;
            // A book not listed to open leaves the first one open.
            entry.isOpen = toOpenListed ? b == toOpen : b == listed.front();
            // Remembered so that the list can scroll to this banner once the accordion is laid
            // out.
            if (entry.isOpen)
                mInitialHeader = entry.header;
            const bool bookmarked = current.HasProgress() && current.bookIndex == b;
            Engine::Ref<BookBanner> bannerRef = banner;
            // The Ref is tested on entry, so a toggle that comes after the banner is gone does
            // nothing. Ownership and bookmark are those of this set-up, which is why a purchase
            // rebuilds the screen.
            entry.onToggle = [bannerRef, owned, bookmarked](bool open) {
                if (!bannerRef)
                    return;
                bannerRef->SetBannerOpen(open, owned);
                // The banner carries the bookmark only while folded; when it is open, the rows
                // show it.
                bannerRef->SetBookmark(!open && bookmarked);
            };
            // The section keeps a copy for its background, and it must be taken before the entry
            // is moved into the accordion below.
            if (finale)
                (reverse ? reverseSectionBooks : uprightSectionBooks).push_back(entry);
            accordion->AddEntry(std::move(entry));
        }
    }
    const bool complete = route->HasCompleteRouteContent();
    // Adds a locked header for each ending that got no section in the loop. The results are not
    // stored, so the section members stay null and the background step in the accordion callback
    // skips them.
    const auto closingHeaders = [&] {
        if (!uprightSectionHeader)
            AddSectionHeader(content, MenuChoiceType::Upright, UprightReverseBtns::URState::Locked, anyEnding,
                             kClosingHeaderHeight);
        if (!reverseSectionHeader)
            AddSectionHeader(content, MenuChoiceType::Reversed, UprightReverseBtns::URState::Locked, anyEnding,
                             kClosingHeaderHeight);
    };
    // On a complete route these headers stand above the banner for other routes, on an unfinished
    // one below it.
    if (complete)
        closingHeaders();
    // The banner is left out once the reader has finished Book XXI of either ending.
    if (!CompletedBook21(*record))
        SetUpOtherRouteBanner(character, complete, record->mbUnlockedReverseEnding);
    if (!complete)
        closingHeaders();
    if (accordion) {
        // Created after the other content, so the free space falls below it.
        auto* spacer = UITemplateKit::Node("BottomSpacer", content, {900, kBottomSpacer});
        AccordionEntry padding;
        padding.padding = &spacer->AddComponent<Engine::LayoutElement>();
        padding.padding->SetPreferredHeight(kBottomSpacer);
        ChapterContainers.emplace_back(spacer);
        accordion->AddEntry(std::move(padding));
        // The callback tests this Ref and the accordion first, and so does nothing if the screen
        // has gone by then.
        Engine::Ref<BookView> self = this;
        accordion->Setup([self] {
            if (!self || !self->mainAccordion)
                return;
            // The section backgrounds depend on the entries collected during the loop, so they are
            // set up here and not when the headers are made.
            if (self->uprightSectionHeader)
                self->uprightSectionHeader->SetupSectionBackground(*self->mainAccordion, self->uprightSectionBooks,
                                                                   false);
            if (self->reverseSectionHeader)
                self->reverseSectionHeader->SetupSectionBackground(*self->mainAccordion, self->reverseSectionBooks,
                                                                   true);
            if (self->mInitialHeader)
                self->mainAccordion->AnimateToTop(*self->mInitialHeader, 0);
            if (auto* manager = ApplicationManager::Instance())
                manager->TooltipMan().CheckTooltip(FTUE::Keys_And_BuyBook, nullptr);
        });
    } else if (auto* manager = ApplicationManager::Instance()) {
        // Without an accordion there is no set-up callback to wait for, so the tooltip check runs
        // at once.
        manager->TooltipMan().CheckTooltip(FTUE::Keys_And_BuyBook, nullptr);
    }
    const bool listedOpen = std::find(listed.begin(), listed.end(), toOpen) != listed.end();
    // Follows the same fallback as entry.isOpen above, so openBook names the book shown open, or
    // -1 when nothing is listed.
    openBook = listedOpen ? toOpen : (listed.empty() ? -1 : listed.front());
    // A position in a finale book whose ending is still locked also lands here, because
    // GetBookToOpen returns a book in progress without checking that it is listed.
    if (!listedOpen) {
        Logger::LogError("Current progress data corrupted");
        // A position that names a book of the route is kept: only one outside it is dropped.
        if (current.HasProgress() && !route->GetBookDataSafe(current.bookIndex))
            record->ClearCurrentProgress();
    }
}

// Candidates come from the characters named here, so a new route has to be added to this list
// before the banner can offer it.
std::vector<Characters> BookView::GetOtherPlayableRoutes(Characters current) {
    std::vector<Characters> candidates;
    for (Characters c :
         {Characters::Kesh, Characters::Vilme, Characters::Corvan, Characters::Tharro, Characters::Sabrel}) {
        // The character on show and routes without books are left out, as neither gives the reader
        // somewhere else to go.
        if (c != current && StoryCatalogue::Routes().HasRouteBooks(c))
            candidates.push_back(c);
    }
    return candidates;
}

// Removes random entries until the wanted number is left, so the remaining ones keep their order.
// With five candidates and two wanted, three are removed; a list that is already short enough
// comes back whole.
std::vector<Characters> BookView::PickRandomCharacters(std::vector<Characters> candidates, std::size_t wanted) {
    // Relies on Range leaving out its upper bound, since the size itself is not an index.
    while (candidates.size() > wanted)
        candidates.erase(candidates.begin() + Engine::Random::Range(0, int(candidates.size())));
    return candidates;
}

UprightReverseBtns::URState BookView::GetURState(const SaveFileData* record, bool reverse) {
    if (!record) {
        Logger::LogError("Save slot data not found");
        return UprightReverseBtns::URState::Locked;
    }
    // The flag is tested before the progress, so a locked ending reads as Locked whatever position
    // is stored.
    if (!(reverse ? record->mbUnlockedReverseEnding : record->mbUnlockedUprightEnding))
        return UprightReverseBtns::URState::Locked;
    const MenuChoiceType type = reverse ? MenuChoiceType::Reversed : MenuChoiceType::Upright;
    const RouteProgress fp = record->GetHighestFinaleProgress(type);
    // Completed needs a position at or past the end of this ending; an unlocked ending not yet
    // begun is UnLocked.
    return fp.HasProgress() && fp >= SaveFileData::GetUprightReverseEndProgress(type)
               ? UprightReverseBtns::URState::Completed
               : UprightReverseBtns::URState::UnLocked;
}

// Serves both the open sections and the locked closing headers. Returns null without a content
// object; otherwise the caller decides whether to keep the pointer.
UprightReverseBtns* BookView::AddSectionHeader(Engine::GameObject* content, MenuChoiceType end,
                                               UprightReverseBtns::URState state, bool anyEndingUnlocked, int height) {
    if (!content)
        return nullptr;
    UprightReverseBtns& section = UprightReverseBtnsTemplate::Build(*content);
    section.SetupSolo(end, state, anyEndingUnlocked, height);
    // Tracked with the containers, which is how Reset gets to destroy it, including the closing
    // headers that no member names.
    ChapterContainers.emplace_back(&section.gameObject());
    if (mainAccordion) {
        AccordionEntry entry;
        // Entered as padding: the accordion takes its height into account, but the entry has no
        // header or body to open.
        entry.padding = section.layout;
        mainAccordion->AddEntry(std::move(entry));
    }
    return &section;
}

bool BookView::CompletedBook21(const SaveFileData& record) {
    return record.AnyUnlockedEndings() && (BookUtils::CompletedBook21Ending(record, MenuChoiceType::Upright) ||
                                           BookUtils::CompletedBook21Ending(record, MenuChoiceType::Reversed));
}

// Builds the banner below the books, with up to two buttons that lead to other routes. Which
// routes appear is drawn anew at each set-up.
void BookView::SetUpOtherRouteBanner(Characters selected, bool complete, bool reverseUnlocked) {
    Engine::GameObject* content = mainAccordion ? &mainAccordion->gameObject() : listContent.Get();
    if (!content)
        return;
    ContinueSoonBanner& banner = ContinueSoonBannerTemplate::Build(*content);
    if (complete)
        banner.SetCompletedRouteBanner(reverseUnlocked);
    banner.SetText(Text(complete ? "common.complete" : "common.cont.soon"));
    continueSoonBanner = &banner;
    // With fewer than two other routes the banner shows the ones there are.
    otherRoutes = PickRandomCharacters(GetOtherPlayableRoutes(selected), 2);
    Engine::Button* buttons[] = {banner.storyBtn1.Get(), banner.storyBtn2.Get()};
    for (std::size_t i = 0; i < 2; ++i) {
        Engine::Button* button = buttons[i];
        if (!button)
            continue;
        // A button without a route to offer is hidden and gets no handler.
        if (i >= otherRoutes.size()) {
            button->gameObject().SetActive(false);
            continue;
        }
        const Characters chosen = otherRoutes[i];
        button->gameObject().SetName("story_btn_" +
                                     Runtime::TextInfo::ToLower(std::string(Runtime::EnumToString(chosen))));
        if (auto* label = button->gameObject().GetComponentInChildren<Engine::TextLabel>(true))
            label->SetText(Runtime::TextInfo::ToUpper(PageName(chosen)));
        // The shown route is captured along with the chosen one, because the event reports both.
        button->onClick.AddListener([this, selected, chosen] {
            UIHost::PlayButtonClick();
            OtherPlayableRoutes event(chosen, selected);
            AnalyticsSystem::RecordEvent(event);
            // The character and the save slot have to be switched before the view is made active,
            // since Initialize reads the slot to decide whose books to show.
            StoryMainView::lastCharacter = chosen;
            if (SaveFileManager* story = StoryManagers::Story())
                story->SetCurrSaveSlot(static_cast<std::int32_t>(chosen));
            // Made active again, the screen is set up anew for that character.
            if (UIMenuGroup* group = Parent())
                group->SetActiveView(this, std::nullopt);
        });
        otherRouteButtons.emplace_back(button);
    }
    // Goes with the containers at Reset; the continueSoonBanner member is merely cleared there.
    ChapterContainers.emplace_back(&banner.gameObject());
    if (mainAccordion) {
        AccordionEntry entry;
        entry.padding = banner.gameObject().GetComponent<Engine::LayoutElement>();
        mainAccordion->AddEntry(std::move(entry));
    }
}

// Explains a locked row. Without a chapter in progress the cause is the reading order; with one,
// that chapter holds the others back, and the text names it.
void BookView::ShowLockNotice(Characters character, RouteProgress current, const CharacterRouteData& route) {
    if (!current.HasProgress()) {
        ModalBuilder()
            .Title("app.progresslocked.title")
            .DescriptionUnlocalized(Runtime::Format(Text("app.progresslocked.desc"), PageName(character)))
            .GreenButton0(ButtonType::Default, "app.ok");
        return;
    }
    // Indices 14 and 15 both show as XX, so from 20 on the text names the ending as well. A
    // regular book gives its chapter instead, counted from 1: position (2, 3) reads as VIII and 4.
    const std::int32_t number = BookConsts::MapBookIndexForDisplay(current.bookIndex) + 6;
    const std::string roman = RomanNumeral::ToRoman(number);
    const std::string body =
        number >= 20
            ? Runtime::Format(Text("app.urprogressbookmarked.desc"), roman, EndingName(route, current.bookIndex))
            : Runtime::Format(Text("app.progressbookmarked.desc"), roman, current.chapterIndex + 1);
    ModalBuilder()
        .Title("app.progressbookmarked.title")
        .DescriptionUnlocalized(body)
        .GreenButton0(ButtonType::Default, "app.ok");
}

void BookView::ShowBookPurchaseDialog(Characters character, std::int32_t book, std::int32_t price,
                                      const std::string& titleKey) {
    const std::string name = PurchaseName(Text(titleKey, DataBase::Titles), DisplayName(character));
    // Prepared here and carried through the dialog, so the payment step names the same book and
    // price as the one that was tapped.
    const std::string confirm = Runtime::Format(Text("payconfirm.book"), name, price);
    ModalBuilder()
        .Title("app.buybook")
        .DescriptionUnlocalized(Runtime::Format(Text("app.buybookmsg"), name))
        .GreenButton0(ButtonType::CoinIcon, "app.buy", std::to_string(price))
        .RedButton0("app.cancel")
        .ModalCallback([this, confirm, character, book, price](ModalButton button) {
            // Another button, such as cancel, ends here without starting a payment.
            if (button != ModalButton::GreenButton0)
                return;
            PurchaseFlow::Start(
                IAPItemType::Coins, price,
                [this, character, book] {
                    // Ownership is stored before the rebuild below, because Initialize reads it to
                    // choose between key rows with a buy button and plain rows.
                    if (AppSaveFileManager* app = StoryManagers::App())
                        app->SetBookOwned(character, book);
                    // Shutdown has to come first: it clears mbInit, and without that Initialize
                    // would return at once and leave the old buy button in place.
                    Shutdown();
                    Initialize();
                },
                AppView::BookView, confirm, BookDataExtensions::GetBookString(character, book), ItemType::Book);
        });
}

// Runs before a set-up as well as at Shutdown, so it has to cope with nothing built yet; each
// reference is tested before its object is used.
void BookView::Reset() {
    // Comes before the destroying below, since the accordion's entries point at those widgets.
    if (mainAccordion)
        mainAccordion->Reset(false);
    mInitialHeader = nullptr;
    uprightSectionHeader = nullptr;
    reverseSectionHeader = nullptr;
    uprightSectionBooks.clear();
    reverseSectionBooks.clear();
    for (auto& row : ChapterButtons) {
        if (row.widget) {
            // The handlers capture this screen, so they are taken off before the object is handed
            // over for destruction.
            row.widget->RemoveHandlers();
            Engine::Object::Destroy(&row.widget->gameObject());
        }
    }
    for (auto& button : OtherButtons) {
        if (button) {
            // The purchase handler captures this screen too and is removed for the same reason.
            button->onClick.RemoveAllListeners();
            Engine::Object::Destroy(&button->gameObject());
        }
    }
    for (auto& banner : BookBanners) {
        if (banner)
            Engine::Object::Destroy(banner.Get());
    }
    // The banner drops its buttons' handlers as it goes, with the containers.
    continueSoonBanner = nullptr;
    otherRoutes.clear();
    otherRouteButtons.clear();
    // Accordion bodies go after the rows and buy buttons placed in them, whose handlers are off by
    // now.
    for (auto& container : ChapterContainers) {
        if (container)
            Engine::Object::Destroy(container.Get());
    }
    // The lists are emptied last, because the loops above still need them to find what to destroy.
    ChapterButtons.clear();
    OtherButtons.clear();
    BookBanners.clear();
    ChapterContainers.clear();
    openBook = -1;
}

void BookView::Shutdown() {
    Reset();
    mbInit = false;
    UIMenuViewWithBack::Shutdown();
}

// Under a StorySelectView the parent decides where back leads, and its answer is passed on.
bool BookView::Back() {
    if (auto* select = dynamic_cast<StorySelectView*>(Parent()))
        return select->Back();
    // Forgotten only when this screen handles the step itself, so the last chosen character no
    // longer stands when the wheel is shown.
    StoryMainView::lastCharacter = Characters::None;
    if (auto* group = dynamic_cast<StoryView*>(Parent()))
        group->ShowCharacterWheel();
    // The step counts as handled even if the parent is not a StoryView and no wheel was shown.
    return true;
}

// Reports the references this screen holds, both single ones and those inside its lists. A new Ref
// member or list has to be added here as well.
void BookView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuViewWithBack::VisitReferences(visitor);
    visitor.Visit(header, listContent, continueSoonBanner, mainAccordion, mInitialHeader, uprightSectionHeader,
                  reverseSectionHeader);
    // The section lists hold their own copies of the entries, so the references in them are
    // visited separately from the accordion's.
    for (auto* books : {&uprightSectionBooks, &reverseSectionBooks})
        for (auto& entry : *books)
            visitor.Visit(entry.header, entry.item, entry.padding);
    for (auto& container : ChapterContainers)
        visitor.Visit(container);
    for (auto& banner : BookBanners)
        visitor.Visit(banner);
    for (auto& row : ChapterButtons)
        visitor.Visit(row.widget);
    for (auto& button : OtherButtons)
        visitor.Visit(button);
    for (auto& button : otherRouteButtons)
        visitor.Visit(button);
}

} // namespace Talvorin
