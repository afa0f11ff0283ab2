/*
 * Turns saved positions and a route's book list into answers: whether a chapter is open, which
 * book or chapter comes next, and how far the reader has come. Regular books, indices 0 to 13, are
 * judged by the highest progress, and finale books, from 14 on, by a separate highest position per
 * ending. No state is kept between calls, and only CheckUprightReverseEndingUnlocks takes a record
 * it may change. The route percentages share two helpers, one measuring from the highest position
 * and one from the current one, and each can be fed totals of the fixed layout or of the books the
 * route holds.
 */
#include "story/BookUtils.h"

#include "foundation/Logger.h"
#include "save/SaveFileData.h"
#include "story/ChapterProgressHintData.h"
#include "story/CharacterRouteData.h"

#include <algorithm>

namespace Talvorin {

namespace {

bool InProgress(RouteProgress p) { return p.bookIndex >= 0 && p.chapterIndex >= 0; }

// A missing book counts as having no chapters instead of being an error.
std::int32_t ChaptersIn(const CharacterRouteData& crd, std::int32_t book) {
    const BookData* data = crd.GetBookDataSafe(book);
    return data ? std::int32_t(data->chapters.size()) : 0;
}

// -1 for a missing or empty book, which a test of chapterIndex >= last then passes; callers that
// must tell the two apart look the book up first.
std::int32_t LastChapterOf(const CharacterRouteData& crd, std::int32_t book) { return ChaptersIn(crd, book) - 1; }

// Avoids a division by zero and answers with the same -1 that means nothing to show.
float Ratio(float part, std::int32_t total) { return total == 0 ? -1.0f : part / float(total); }

} // namespace

// Open chapters run up to one past the highest finished one. With h at (2, 3), book 2 is open
// through chapter 4, and book 3 opens its chapter 0 only if 3 is the last chapter of book 2.
bool BookUtils::IsChapterUnlocked(const SaveFileData* record, std::int32_t book, std::int32_t chapter, RouteProgress h,
                                  const CharacterRouteData& crd) {
    // Finale books take their position from the record, so h plays no part for them.
    if (book >= 14)
        return IsFinaleChapterUnlocked(record, book, chapter, crd);
    // Lets a route without progress be started.
    if (book == 0 && chapter == 0)
        return true;
    if (book < h.bookIndex)
        return true;
    if (book == h.bookIndex && chapter <= h.chapterIndex + 1)
        return true;
    // The test for h.bookIndex >= 0 keeps an unset position from counting as a finished book just
    // before book 0.
    return h.bookIndex >= 0 && book == h.bookIndex + 1 && chapter == 0 &&
           h.chapterIndex >= LastChapterOf(crd, h.bookIndex);
}

bool BookUtils::IsFinaleChapterUnlocked(const SaveFileData* record, std::int32_t book, std::int32_t chapter,
                                        const CharacterRouteData& crd) {
    // Must stay ahead of the direct crd.books access below, which relies on the book being there.
    if (!crd.GetBookDataSafe(book))
        return false;
    if (!record) {
        Logger::LogError("Save data not found for route");
        return false;
    }
    const MenuChoiceType t = crd.books[std::size_t(book)].EndingType();
    // A finale book stays closed while its ending is locked, whatever the stored progress says.
    if (t == MenuChoiceType::Upright && !record->mbUnlockedUprightEnding)
        return false;
    if (t == MenuChoiceType::Reversed && !record->mbUnlockedReverseEnding)
        return false;
    // The first book of an ending has no earlier finale book to finish, so the unlocked flag is
    // enough for its chapter 0.
    if (chapter == 0 && book == crd.GetFirstBookIndexWithUprightReverseType(t))
        return true;
    // From here the rules follow those of the regular books, but with the position of this one
    // ending.
    const RouteProgress p = record->GetHighestFinaleProgress(t);
    if (book < p.bookIndex)
        return true;
    if (book == p.bookIndex && chapter <= p.chapterIndex + 1)
        return true;
    return chapter == 0 && IsPreviousFinaleBookAllCompleted(book, t, p, crd);
}

bool BookUtils::IsPreviousFinaleBookAllCompleted(std::int32_t book, MenuChoiceType type, RouteProgress p,
                                                 const CharacterRouteData& crd) {
    // In the fixed layout the endings alternate, with 14 and 16 upright, 15 and 17 reverse, so the
    // earlier book is looked up by type and not taken as book - 1.
    const std::int32_t previous = crd.GetPreviousBookWithUprightReverseType(type, book);
    // An ending not yet begun has completed nothing, whatever the lookup returned.
    if (p.bookIndex < 0)
        return false;
    return previous < p.bookIndex || (previous == p.bookIndex && p.chapterIndex >= LastChapterOf(crd, previous));
}

// With highest at (3, 4), book 3 is complete if it has five chapters, since 4 >= 5 - 1, but not if
// it has six.
bool BookUtils::IsBookAllCompleted(std::int32_t book, std::int32_t chapterCount, RouteProgress highest) {
    return book < highest.bookIndex || (book == highest.bookIndex && highest.chapterIndex >= chapterCount - 1);
}

// Tries three sources in order: the chapter in progress, then the finale books once an ending is
// open, then the first regular book not yet finished.
std::int32_t BookUtils::GetBookToOpen(const SaveFileData& record, const CharacterRouteData& crd, RouteProgress highest,
                                      RouteProgress current) {
    if (InProgress(current))
        return current.bookIndex;
    // Both conditions are needed: an ending unlocked on a route without finale content falls
    // through to the regular books.
    if (record.AnyUnlockedEndings() && crd.HasURContent()) {
        MenuChoiceType chosen;
        if (record.mbUnlockedUprightEnding && !record.mbUnlockedReverseEnding) {
            chosen = MenuChoiceType::Upright;
        } else if (!record.mbUnlockedUprightEnding) {
            // Some ending is unlocked and it is not the upright one, which leaves the reverse.
            chosen = MenuChoiceType::Reversed;
        } else {
            // With both endings open, the one less far along is chosen. Relative progress is
            // compared because the raw indices of the two endings interleave. The comparison is
            // strict, so a tie goes to Reversed.
            const auto up = crd.GetRelativeFinaleProgress(
                MenuChoiceType::Upright, record.GetHighestFinaleProgress(MenuChoiceType::Upright).bookIndex);
            const auto rev = crd.GetRelativeFinaleProgress(
                MenuChoiceType::Reversed, record.GetHighestFinaleProgress(MenuChoiceType::Reversed).bookIndex);
            chosen = up < rev ? MenuChoiceType::Upright : MenuChoiceType::Reversed;
        }
        const RouteProgress finale = record.GetHighestFinaleProgress(chosen);
        if (finale.bookIndex < 0)
            return crd.GetFirstBookIndexWithUprightReverseType(chosen);
        return crd.GetNextBookWithUprightReverseType(chosen, finale.bookIndex);
    }
    if (!highest.HasProgress())
        return 0;
    if (highest.chapterIndex < LastChapterOf(crd, highest.bookIndex))
        return highest.bookIndex;
    // The clamp keeps a finished last book as the answer: with 14 books and book 13 finished,
    // min(14, 13) gives 13.
    return std::min(highest.bookIndex + 1, std::int32_t(crd.books.size()) - 1);
}

RouteProgress BookUtils::GetNextChapterToPlay(const SaveFileData& record, const CharacterRouteData& crd) {
    const RouteProgress current = record.GetCurrentProgress();
    if (InProgress(current))
        return current;
    const RouteProgress highest = record.GetHighestProgress();
    const std::int32_t book = GetBookToOpen(record, crd, highest, current);
    // The chapter after the highest makes sense only in the highest book itself; another book
    // starts at chapter 0.
    const std::int32_t chapter = book == highest.bookIndex ? highest.chapterIndex + 1 : 0;
    // One past the last chapter does not exist, so a finished final book starts over at its
    // chapter 0.
    return crd.GetChapterDataSafe(book, chapter) ? RouteProgress(book, chapter) : RouteProgress(book, 0);
}

// Needs book 13, the last regular one, to be finished. It must also exist, because LastChapterOf
// gives -1 for a missing book and the comparison would then pass.
bool BookUtils::CanUnlockEnding(const CharacterRouteData& crd, RouteProgress h) {
    if (!crd.GetBookDataSafe(13))
        return false;
    return h.bookIndex > 13 || (h.bookIndex == 13 && h.chapterIndex >= LastChapterOf(crd, 13));
}

bool BookUtils::CompletedBook21Ending(const SaveFileData& record, MenuChoiceType ending) {
    const RouteProgress finale = record.GetHighestFinaleProgress(ending);
    // The goal is chapter 0 of the ending's second finale book; a value other than Reversed is
    // measured against the upright one.
    const RouteProgress book21 = ending == MenuChoiceType::Reversed ? RouteProgress(17, 0) : RouteProgress(16, 0);
    return finale.HasProgress() && finale >= book21;
}

std::int32_t BookUtils::GetRouteInProgressBookIndex(const SaveFileData* record) {
    if (!record)
        return -1;
    const RouteProgress current = record->GetCurrentProgress();
    return InProgress(current) ? current.bookIndex : -1;
}

// Gives an index, not a count: with book 4 finished the answer is 4, with book 4 partly read it is
// 3. A partly read book 0 gives -1, the same as no progress.
std::int32_t BookUtils::GetRouteCompletedBooksIndex(const SaveFileData* record, const CharacterRouteData* crd) {
    if (!record || !crd)
        return -1;
    const RouteProgress h = record->GetHighestProgress();
    if (!h.HasProgress())
        return -1;
    if (h.chapterIndex >= LastChapterOf(*crd, h.bookIndex))
        return h.bookIndex;
    return std::max(h.bookIndex - 1, -1);
}

// Gives a count from 0 to 5 for normal positions, unlike the index that the route version returns.
std::int32_t BookUtils::GetPrologueCompletedBooks(const SaveFileData* prologue, PrologueState state,
                                                  std::int32_t playCount) {
    if (!prologue)
        return 0;
    switch (state) {
    case PrologueState::Finished:
    case PrologueState::TransitionPlayed: return 5;
    case PrologueState::ContinuePlay: {
        // A positive play count reports all five books, even while the prologue is being read
        // again.
        if (playCount > 0)
            return 5;
        const RouteProgress h = prologue->GetHighestProgress();
        // The highest book reached counts in full: index 2 gives 3.
        return h.HasProgress() ? h.bookIndex + 1 : 0;
    }
    default: return 0;
    }
}

std::int32_t BookUtils::GetPrologueInProgressBook(const SaveFileData* prologue, PrologueState state) {
    if (state != PrologueState::ContinuePlay || !prologue)
        return 0;
    // Books are numbered from 1 so that 0 can mean none; a bookIndex of -1 gives 0 as well.
    return prologue->GetCurrentProgress().bookIndex + 1;
}

MenuChoiceType BookUtils::GetUprightOrReversed(const SaveFileData* record) {
    return record && record->GetUprightReverseValue() < 0 ? MenuChoiceType::Reversed : MenuChoiceType::Upright;
}

MenuChoiceType BookUtils::CheckUprightReverseEndingUnlocks(SaveFileData& record, const CharacterRouteData& crd) {
    if (!CanUnlockEnding(crd, record.GetHighestProgress()))
        return MenuChoiceType::None;
    const MenuChoiceType leaning = GetUprightOrReversed(&record);
    // The record can change here, so this method is not a plain query; CanUnlockEnding is the one
    // to ask without side effects.
    return record.UnlockEnding(leaning) ? leaning : MenuChoiceType::None;
}

// Estimates the read share of a chapter as recorded commands over expected commands. With 120
// expected, 30 commands give 0.25 and 500 give 0.999.
float BookUtils::GuessPctThroughRouteChapter(const SaveFileData& record, Characters c,
                                             std::optional<RouteProgress> position) {
    const auto n = record.mCommandIds.size();
    if (n == 0)
        return 0.0f;
    std::int32_t expected = ChapterProgressHintData::kDefaultCount;
    if (position) {
        // Only a positive hint replaces the default, so a hint cannot make the divisor zero.
        if (auto hint = ChapterProgressHintData::GetHint(c, *position); hint > 0)
            expected = hint;
    }
    const float fraction = std::clamp(float(n) / float(expected), 0.0f, 1.0f);
    // A chapter with at least one command shows at least 0.01, and one still being read stays
    // below 1.
    return std::clamp(fraction, 0.01f, 0.999f);
}

float BookUtils::GetPrologueProgress(const SaveFileData* prologue, PrologueState state) {
    if (state == PrologueState::Finished || state == PrologueState::TransitionPlayed)
        return 1.0f;
    if (state != PrologueState::ContinuePlay || !prologue)
        return 0.0f;
    const RouteProgress current = prologue->GetCurrentProgress();
    const float e = GuessPctThroughRouteChapter(*prologue, Characters::None, current);
    // Each prologue book is a fifth: halfway through index 2 gives (0.5 + 2) / 5 = 0.5. The floor
    // of 0.07 leaves a visible amount at the very start.
    const float p = std::max((e + float(current.bookIndex)) / 5.0f, 0.07f);
    // At index 4 with e at 0.97, p is 0.994 and 0.958 is returned; once e reaches 0.99, p stands.
    return p > 0.99f && e < 0.99f ? 0.958f : p;
}

std::pair<std::int32_t, std::int32_t> BookUtils::CalculateTotalStoryChaptersForRoute(Characters c,
                                                                                     MenuChoiceType ending) {
    const auto value = static_cast<std::int32_t>(c);
    // Depends on the numeric values of Characters, so reordering that enum changes the totals.
    const std::int32_t regular = value >= 1 && value <= 3 ? 27 : 14;
    // The extra chapters are those of the finale books: 4 for both endings together, 2 for a
    // chosen one.
    return {regular + (ending == MenuChoiceType::None ? 4 : 2), regular};
}

std::pair<std::int32_t, std::int32_t> BookUtils::CalculateTotalPublishedChapters(const CharacterRouteData& route,
                                                                                 MenuChoiceType ending) {
    std::int32_t total = 0;
    std::int32_t regular = 0;
    // Counts what the route holds. A finale book of the ending not asked for adds to neither
    // number, and finale chapters never enter the regular one.
    for (const auto& book : route.books) {
        const auto chapters = std::int32_t(book.chapters.size());
        if (!book.IsUprightReverseBook()) {
            total += chapters;
            regular += chapters;
        } else if (ending == MenuChoiceType::None || ending == book.EndingType()) {
            total += chapters;
        }
    }
    return {total, regular};
}

std::int32_t BookUtils::GetNumCompletedEndingChapters(RouteProgress finale, const std::vector<std::int32_t>& books,
                                                      const CharacterRouteData& route) {
    std::int32_t count = 0;
    for (auto book : books) {
        // Counts whole books, the reached one included: a position in book 14 counts 14 but not
        // 16, and an index of -1 counts none.
        if (book <= finale.bookIndex)
            count += ChaptersIn(route, book);
    }
    return count;
}

namespace {

// Chapters of every regular book before `book`, plus `chapterOffset`.
std::int32_t RegularChaptersBefore(const CharacterRouteData& route, std::int32_t book) {
    // The sum stops before `book`; callers add the chapter part themselves.
    std::int32_t count = 0;
    for (std::int32_t b = 0; b < book && b < std::int32_t(route.books.size()); ++b)
        count += std::int32_t(route.books[std::size_t(b)].chapters.size());
    return count;
}

// Adds up the finished chapters and a share of the one being read, then divides by the total. A
// record with neither highest nor current progress gives -1, not 0.
float CompletedFraction(const SaveFileData* record, Characters c, const CharacterRouteData& route,
                        MenuChoiceType ending, std::pair<std::int32_t, std::int32_t> totals, bool published) {
    if (!record)
        return -1.0f;
    const RouteProgress highest = record->GetHighestProgress();
    const RouteProgress current = record->GetCurrentProgress();
    if (!highest.HasProgress() && !current.HasProgress())
        return -1.0f;
    const auto [total, regular] = totals;
    std::int32_t completed = 0;
    // Past book 13 the regular chapters count as finished, and each ending adds its books from its
    // own position.
    if (highest.bookIndex > 13) {
        completed = regular;
        if (ending == MenuChoiceType::None || ending == MenuChoiceType::Upright)
            completed += BookUtils::GetNumCompletedEndingChapters(
                record->GetHighestFinaleProgress(MenuChoiceType::Upright),
                route.GetBooksWithUprightReverseType(MenuChoiceType::Upright), route);
        if (ending == MenuChoiceType::None || ending == MenuChoiceType::Reversed)
            completed += BookUtils::GetNumCompletedEndingChapters(
                record->GetHighestFinaleProgress(MenuChoiceType::Reversed),
                route.GetBooksWithUprightReverseType(MenuChoiceType::Reversed), route);
    } else if (highest.HasProgress()) {
        // With books of 5 and 4 chapters ahead of it, a highest position of (2, 3) gives 5 + 4 + 3
        // + 1 = 13.
        completed = RegularChaptersBefore(route, highest.bookIndex) + highest.chapterIndex + 1;
    }
    float part = 0.0f;
    if (current.HasProgress()) {
        RouteProgress reference = highest;
        bool counts = true;
        // A finale chapter is compared with its own ending's position, and adds nothing when the
        // totals were taken for the other ending.
        if (current.bookIndex > 13) {
            const MenuChoiceType type = route.GetBookEndingTypeHC(current.bookIndex);
            counts = ending == MenuChoiceType::None || ending == type;
            reference = record->GetHighestFinaleProgress(type);
        }
        // Rereading a finished chapter adds no share, as that chapter is already in the count.
        if (counts && current > reference)
            part = BookUtils::GuessPctThroughRouteChapter(*record, c, current);
    }
    if (published && total == 0)
        return -1.0f;
    return Ratio(part + float(completed), total);
}

// Measures where the reader is now, so going back to an early chapter lowers the result, while
// CompletedFraction keeps it.
float CurrentFraction(const SaveFileData* record, Characters c, const CharacterRouteData& route, MenuChoiceType ending,
                      std::pair<std::int32_t, std::int32_t> totals, bool published) {
    if (!record)
        return -1.0f;
    const RouteProgress current = record->GetCurrentProgress();
    if (!current.HasProgress())
        return -1.0f;
    const auto [total, regular] = totals;
    std::int32_t count = 0;
    if (current.bookIndex <= 13) {
        // No + 1 here: the chapter being read is unfinished and comes in through the guess below.
        count = RegularChaptersBefore(route, current.bookIndex) + current.chapterIndex;
    } else {
        // For an upright position in book 16 this adds the regular chapters, then those of book
        // 14, then the current chapter index.
        count = regular;
        for (auto book : route.GetBooksWithUprightReverseType(ending)) {
            if (book < current.bookIndex)
                count += ChaptersIn(route, book);
        }
        count += current.chapterIndex;
    }
    if (published && total == 0)
        return -1.0f;
    return Ratio(BookUtils::GuessPctThroughRouteChapter(*record, c, current) + float(count), total);
}

} // namespace

float BookUtils::GetProgressThrough21Books(const SaveFileData* record, Characters c, const CharacterRouteData& route,
                                           MenuChoiceType ending) {
    // The fixed total includes books the route may not hold yet, so finishing the held ones can
    // leave the result below 1.
    return CompletedFraction(record, c, route, ending, CalculateTotalStoryChaptersForRoute(c, ending), false);
}

float BookUtils::GetProgressThroughPublishedBooks(const SaveFileData* record, Characters c,
                                                  const CharacterRouteData& route, MenuChoiceType ending) {
    return CompletedFraction(record, c, route, ending, CalculateTotalPublishedChapters(route, ending), true);
}

float BookUtils::GetCurrentProgressThrough21Books(const SaveFileData* record, Characters c,
                                                  const CharacterRouteData& route, MenuChoiceType ending) {
    return CurrentFraction(record, c, route, ending, CalculateTotalStoryChaptersForRoute(c, ending), false);
}

float BookUtils::GetCurrentProgressThroughPublishedBooks(const SaveFileData* record, Characters c,
                                                         const CharacterRouteData& route, MenuChoiceType ending) {
    return CurrentFraction(record, c, route, ending, CalculateTotalPublishedChapters(route, ending), true);
}

} // namespace Talvorin
