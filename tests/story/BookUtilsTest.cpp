/*
 * Checks the rules that turn a save record and a route's layout into unlocked chapters, endings,
 * the book to open and progress fractions. The tests build a small record, often through
 * WithHighest or WithReplay, pair it with a route where one is needed, and compare the answers
 * with worked values. Book and chapter indices are zero-based; in the Kesh layout books 0 to 13
 * are regular, 14 and 16 upright, 15 and 17 reversed. Several tests change one record step by
 * step, so the order of their expectations matters.
 */
#include <gtest/gtest.h>

#include "save/SaveFileData.h"
#include "story/BookUtils.h"
#include "story/ChapterProgressHintData.h"
#include "tests/harness/LogCapture.h"
#include "tests/story/StoryTestSupport.h"

using namespace Talvorin;

namespace {

// Sets just the regular highest position; ending flags, finale progress and choice tallies are
// left for the test to fill in.
SaveFileData WithHighest(int book, int chapter) {
    SaveFileData record;
    record.SetHighestProgress(book, chapter);
    return record;
}

TEST(BookUtilsTest, RegularChaptersOpenOneAfterTheHighest) {
    const CharacterRouteData route = StoryTest::Route("Kesh", {3, 3, 3, 3, 3, 3, 2});
    struct Case {
        RouteProgress highest;
        int book, chapter;
        bool open;
    };
    // Book 5 has chapters 0 to 2, so a highest of {5, 2} opens {6, 0} but not {6, 1}, while {5, 1}
    // keeps book 6 shut.
    const Case cases[] = {
        {{}, 0, 0, true},      {{}, 0, 1, false},    {{}, 1, 0, false},     {{2, 1}, 2, 2, true},
        {{2, 1}, 3, 0, false}, {{2, 2}, 3, 0, true}, {{2, 2}, 3, 1, false}, {{5, 2}, 4, 2, true},
        {{5, 2}, 5, 2, true},  {{5, 2}, 6, 0, true}, {{5, 1}, 6, 0, false}, {{5, 2}, 6, 1, false},
    };
    for (const Case& c : cases) {
        SaveFileData record = WithHighest(c.highest.bookIndex, c.highest.chapterIndex);
        EXPECT_EQ(BookUtils::IsChapterUnlocked(&record, c.book, c.chapter, c.highest, route), c.open)
            << c.highest.ToString() << " -> " << c.book << "," << c.chapter;
    }
}

TEST(BookUtilsTest, FinaleChaptersNeedTheirEndingAndThePreviousFinaleBook) {
    const CharacterRouteData route = StoryTest::Route("Kesh", StoryTest::KeshLayout(), true);
    SaveFileData record = WithHighest(13, 0);
    // The last regular chapter is done, yet book 14 stays shut because no ending flag is set.
    EXPECT_FALSE(BookUtils::IsChapterUnlocked(&record, 14, 0, {13, 0}, route));

    // The flag opens the first upright book at once. Book 16 also needs finale progress on 14,
    // which is recorded further down.
    record.mbUnlockedUprightEnding = true;
    EXPECT_TRUE(BookUtils::IsChapterUnlocked(&record, 14, 0, {13, 0}, route));
    EXPECT_FALSE(BookUtils::IsChapterUnlocked(&record, 16, 0, {13, 0}, route));
    EXPECT_FALSE(BookUtils::IsChapterUnlocked(&record, 15, 0, {13, 0}, route)); // reversed still locked

    record.SetHighestFinaleProgress(MenuChoiceType::Upright, 14, 0);
    EXPECT_TRUE(BookUtils::IsChapterUnlocked(&record, 16, 0, {13, 0}, route));

    Testing::LogCapture log;
    EXPECT_FALSE(BookUtils::IsFinaleChapterUnlocked(nullptr, 14, 0, route));
    EXPECT_TRUE(log.Contains("Save data not found for route"));
    // The route's last index is 17, so 19 is refused even with a valid record.
    EXPECT_FALSE(BookUtils::IsFinaleChapterUnlocked(&record, 19, 0, route));
}

TEST(BookUtilsTest, EndingFollowsTheTallySumAndOpensBothInTurn) {
    const CharacterRouteData route = StoryTest::Route("Kesh", StoryTest::KeshLayout(), true);
    SaveFileData record = WithHighest(12, 0);
    // This makes the sum -1, but no ending is awarded until the highest position reaches {13, 0}.
    record.GetChapterSaveData(3, 1).AddChoiceValue(-1);
    EXPECT_EQ(BookUtils::CheckUprightReverseEndingUnlocks(record, route), MenuChoiceType::None); // not yet at XIX

    record.SetHighestProgress(13, 0);
    // The call also marks the ending as unlocked in the record, which is why repeating it returns
    // None.
    EXPECT_EQ(BookUtils::CheckUprightReverseEndingUnlocks(record, route), MenuChoiceType::Reversed);
    EXPECT_EQ(BookUtils::CheckUprightReverseEndingUnlocks(record, route), MenuChoiceType::None); // once
    record.GetChapterSaveData(13, 0).AddChoiceValue(1);                                          // sum 0
    // A sum of -1 + 1 = 0 counts as upright. The reversed flag stays set, so one record can hold
    // both endings.
    EXPECT_EQ(BookUtils::CheckUprightReverseEndingUnlocks(record, route), MenuChoiceType::Upright);
    EXPECT_TRUE(record.mbUnlockedReverseEnding && record.mbUnlockedUprightEnding);

    // A route without finale books has no ending to give, even on its last chapter.
    EXPECT_FALSE(BookUtils::CanUnlockEnding(StoryTest::Route("Vilme", {3}), {0, 2}));
}

TEST(BookUtilsTest, BookToOpen) {
    const CharacterRouteData route = StoryTest::Route("Kesh", StoryTest::KeshLayout(), true);
    SaveFileData record;
    EXPECT_EQ(BookUtils::GetBookToOpen(record, route, {}, {}), 0);
    EXPECT_EQ(BookUtils::GetBookToOpen(record, route, {0, 1}, {}), 0);
    // Chapter 2 is the last of book 0, so the answer moves on to book 1; from {0, 1} it stayed on
    // 0.
    EXPECT_EQ(BookUtils::GetBookToOpen(record, route, {0, 2}, {}), 1);
    // A position in the last argument wins over the one before it: 4, not 1.
    EXPECT_EQ(BookUtils::GetBookToOpen(record, route, {0, 2}, {4, 1}), 4);

    // Both open, upright at its first book, no reversed position: 0 against -1 picks reversed.
    record.mbUnlockedUprightEnding = record.mbUnlockedReverseEnding = true;
    record.SetHighestFinaleProgress(MenuChoiceType::Upright, 14, 0);
    EXPECT_EQ(BookUtils::GetBookToOpen(record, route, {14, 0}, {}), 15);
    record.mbUnlockedReverseEnding = false;
    // With reversed closed again the upright line goes on from 14 to 16, skipping 15.
    EXPECT_EQ(BookUtils::GetBookToOpen(record, route, {14, 0}, {}), 16);
    record.SetHighestFinaleProgress(MenuChoiceType::Upright, 16, 0);
    EXPECT_EQ(BookUtils::GetBookToOpen(record, route, {16, 0}, {}), 16); // stays on the last book
}

TEST(BookUtilsTest, PrologueAndRouteCounters) {
    SaveFileData prologue = WithHighest(2, 0);
    // A highest book index of 2 means three books done. A last argument of 1 or the
    // TransitionPlayed state counts all five, while Unplayed gives 0 whatever the last argument
    // says.
    EXPECT_EQ(BookUtils::GetPrologueCompletedBooks(&prologue, PrologueState::ContinuePlay, 0), 3);
    EXPECT_EQ(BookUtils::GetPrologueCompletedBooks(&prologue, PrologueState::ContinuePlay, 1), 5);
    EXPECT_EQ(BookUtils::GetPrologueCompletedBooks(&prologue, PrologueState::TransitionPlayed, 0), 5);
    EXPECT_EQ(BookUtils::GetPrologueCompletedBooks(&prologue, PrologueState::Unplayed, 3), 0);
    EXPECT_EQ(BookUtils::GetPrologueCompletedBooks(nullptr, PrologueState::Finished, 1), 0);
    prologue.SetCurrentProgress(3, 0);
    // The book in progress is one-based, so index 3 gives 4 and 0 means none.
    EXPECT_EQ(BookUtils::GetPrologueInProgressBook(&prologue, PrologueState::ContinuePlay), 4);
    EXPECT_EQ(BookUtils::GetPrologueInProgressBook(&prologue, PrologueState::Finished), 0);

    const CharacterRouteData route = StoryTest::Route("Kesh", {3, 3});
    SaveFileData slot = WithHighest(1, 1);
    // Book 1 ends at chapter 2, so {1, 1} leaves it unfinished and the last completed index is 0.
    // With {0, 1} not even book 0 is done, hence -1.
    EXPECT_EQ(BookUtils::GetRouteCompletedBooksIndex(&slot, &route), 0);
    slot.SetHighestProgress(0, 1);
    EXPECT_EQ(BookUtils::GetRouteCompletedBooksIndex(&slot, &route), -1);
    EXPECT_EQ(BookUtils::GetRouteInProgressBookIndex(&slot), -1);

    SaveFileData finale;
    finale.SetHighestFinaleProgress(MenuChoiceType::Upright, 15, 0);
    EXPECT_FALSE(BookUtils::CompletedBook21Ending(finale, MenuChoiceType::Upright));
    // Book 16 closes the upright line; 15 is a reversed book and does not complete it.
    finale.SetHighestFinaleProgress(MenuChoiceType::Upright, 16, 0);
    EXPECT_TRUE(BookUtils::CompletedBook21Ending(finale, MenuChoiceType::Upright));
    EXPECT_FALSE(BookUtils::CompletedBook21Ending(finale, MenuChoiceType::Reversed));
}

// The tests vary the number of entries alone; the ids are all 1. The count must not be negative,
// since the cast would turn it into a huge size.
SaveFileData WithReplay(int entries) {
    SaveFileData record;
    record.mCommandIds.assign(std::size_t(entries), 1);
    return record;
}

TEST(BookUtilsTest, ChapterEstimates) {
    EXPECT_EQ(BookUtils::GuessPctThroughRouteChapter(WithReplay(0), Characters::Kesh, RouteProgress(0, 0)), 0.0f);
    EXPECT_FLOAT_EQ(BookUtils::GuessPctThroughRouteChapter(WithReplay(1), Characters::Kesh, RouteProgress(40, 0)),
                    0.01f);
    // An overlong replay stops at 0.999, so a chapter still being read does not show as complete.
    EXPECT_FLOAT_EQ(BookUtils::GuessPctThroughRouteChapter(WithReplay(500), Characters::Kesh, std::nullopt), 0.999f);
    EXPECT_EQ(ChapterProgressHintData::GetHint(Characters::Kesh, {6, 1}), 147);
    EXPECT_EQ(ChapterProgressHintData::GetHint(Characters::Max, {0, 0}), -1);
    EXPECT_EQ(ChapterProgressHintData::GetHint(Characters::Tharro, {0, 1}), -1);

    SaveFileData prologue = WithReplay(96);
    prologue.SetCurrentProgress(0, 0);
    // Half of the first of five books: (0 + 0.5) / 5 = 0.1.
    EXPECT_FLOAT_EQ(BookUtils::GetPrologueProgress(&prologue, PrologueState::ContinuePlay), 0.1f);
    SaveFileData nearEnd = WithReplay(190); // 190 / 194 = 0.979
    nearEnd.SetCurrentProgress(4, 0);
    EXPECT_FLOAT_EQ(BookUtils::GetPrologueProgress(&nearEnd, PrologueState::ContinuePlay), 0.958f);
    SaveFileData full = WithReplay(400);
    full.SetCurrentProgress(4, 0);
    // The share of the last book is capped at 0.999, giving (4 + 0.999) / 5.
    EXPECT_NEAR(BookUtils::GetPrologueProgress(&full, PrologueState::ContinuePlay), 4.999f / 5, 1e-5);
}

TEST(BookUtilsTest, RouteFractions) {
    // One chapter per book makes {5, 0} six finished chapters, with no partial chapter added.
    SaveFileData tharro = WithHighest(5, 0);
    const CharacterRouteData tharroRoute = StoryTest::Route("Tharro", std::vector<int>(14, 1), true);
    EXPECT_FLOAT_EQ(
        BookUtils::GetProgressThrough21Books(&tharro, Characters::Tharro, tharroRoute, MenuChoiceType::None),
        6.0f / 18);

    const CharacterRouteData kesh = StoryTest::Route("Kesh", StoryTest::KeshLayout(), true);
    SaveFileData record = WithReplay(72); // half of the 145 expected at (5, 0)... at (7, 0) 216
    record.SetHighestProgress(6, 1);
    record.SetCurrentProgress(7, 0);
    // Replaces the 72 entries: 108 of the 216 expected at {7, 0} is 0.5. Books 0 to 5 with three
    // chapters and book 6 with two add 20 finished ones.
    record.mCommandIds.assign(108, 1);
    EXPECT_FLOAT_EQ(BookUtils::GetProgressThrough21Books(&record, Characters::Kesh, kesh, MenuChoiceType::None),
                    (0.5f + 20) / 31);
    EXPECT_FLOAT_EQ(BookUtils::GetCurrentProgressThrough21Books(&record, Characters::Kesh, kesh, MenuChoiceType::None),
                    (0.5f + 20) / 31);
    // Missing save data or an empty route gives -1, which callers can tell apart from a real 0.
    EXPECT_EQ(BookUtils::GetProgressThroughPublishedBooks(nullptr, Characters::Kesh, kesh, MenuChoiceType::None),
              -1.0f);
    EXPECT_EQ(BookUtils::GetProgressThroughPublishedBooks(&record, Characters::Kesh, CharacterRouteData(),
                                                          MenuChoiceType::None),
              -1.0f);
}

} // namespace
