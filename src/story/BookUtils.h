#pragma once
// The progression rules: which chapters are open, which book a book screen opens at, when an
// ending unlocks, how far the prologue and the routes have come. Stateless.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/app/Characters.h"
#include "save/MenuChoiceType.h"
#include "save/PrologueState.h"
#include "save/RouteProgress.h"

namespace Talvorin {

class CharacterRouteData;
class MasterRouteData;
class SaveFileData;

class BookUtils {
public:
    // `record` is the slot's story record (finale positions and ending flags); none is logged.
    static bool IsChapterUnlocked(const SaveFileData* record, std::int32_t book, std::int32_t chapter,
                                  RouteProgress highest, const CharacterRouteData& crd);
    static bool IsChapterLocked(const SaveFileData* record, std::int32_t book, std::int32_t chapter,
                                RouteProgress highest, const CharacterRouteData& crd) {
        return !IsChapterUnlocked(record, book, chapter, highest, crd);
    }
    static bool IsFinaleChapterUnlocked(const SaveFileData* record, std::int32_t book, std::int32_t chapter,
                                        const CharacterRouteData& crd);
    static bool IsPreviousFinaleBookAllCompleted(std::int32_t book, MenuChoiceType type, RouteProgress finale,
                                                 const CharacterRouteData& crd);
    static bool IsBookAllCompleted(std::int32_t book, std::int32_t chapterCount, RouteProgress highest);
    static std::int32_t GetBookToOpen(const SaveFileData& record, const CharacterRouteData& crd, RouteProgress highest,
                                      RouteProgress current);
    // The chapter a route's start opens: the one in progress, else the one after the highest in
    // the book the book screen would open.
    static RouteProgress GetNextChapterToPlay(const SaveFileData& record, const CharacterRouteData& crd);
    static bool CanUnlockEnding(const CharacterRouteData& crd, RouteProgress highest);
    static bool CompletedBook21Ending(const SaveFileData& record, MenuChoiceType ending);
    static std::int32_t GetRouteInProgressBookIndex(const SaveFileData* record);
    static std::int32_t GetRouteCompletedBooksIndex(const SaveFileData* record, const CharacterRouteData* crd);
    static std::int32_t GetPrologueCompletedBooks(const SaveFileData* prologue, PrologueState state,
                                                  std::int32_t playCount);
    static std::int32_t GetPrologueInProgressBook(const SaveFileData* prologue, PrologueState state);
    // Below zero Reversed, any other sum (and no record) Upright.
    static MenuChoiceType GetUprightOrReversed(const SaveFileData* record);
    // The ending the record leans to when the route has reached its ending point and that
    // ending was still locked; the caller stores the notice and requests the upload.
    static MenuChoiceType CheckUprightReverseEndingUnlocks(SaveFileData& record, const CharacterRouteData& crd);

    // Progress estimates: -1 means nothing to show.
    static float GuessPctThroughRouteChapter(const SaveFileData& record, Characters c,
                                             std::optional<RouteProgress> position);
    static float GetPrologueProgress(const SaveFileData* prologue, PrologueState state);
    // (total, regular) of the fixed layout.
    static std::pair<std::int32_t, std::int32_t> CalculateTotalStoryChaptersForRoute(Characters c,
                                                                                     MenuChoiceType ending);
    static std::pair<std::int32_t, std::int32_t> CalculateTotalPublishedChapters(const CharacterRouteData& route,
                                                                                 MenuChoiceType ending);
    static std::int32_t GetNumCompletedEndingChapters(RouteProgress finale, const std::vector<std::int32_t>& books,
                                                      const CharacterRouteData& route);
    static float GetProgressThrough21Books(const SaveFileData* record, Characters c, const CharacterRouteData& route,
                                           MenuChoiceType ending);
    static float GetProgressThroughPublishedBooks(const SaveFileData* record, Characters c,
                                                  const CharacterRouteData& route, MenuChoiceType ending);
    static float GetCurrentProgressThrough21Books(const SaveFileData* record, Characters c,
                                                  const CharacterRouteData& route, MenuChoiceType ending);
    static float GetCurrentProgressThroughPublishedBooks(const SaveFileData* record, Characters c,
                                                         const CharacterRouteData& route, MenuChoiceType ending);
};

} // namespace Talvorin
