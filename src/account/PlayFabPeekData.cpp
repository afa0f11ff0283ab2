/*
 * Builds the account summaries shown when a link conflicts. The local one reads the save managers
 * in memory and asks the backend for the profile and title check; the other one signs in through
 * the account peeker and fills its summary from the records in that login's payload. Both use
 * FillFromAppRecord for the counts and GetChaptersRead for the reading progress. A failed backend
 * call sets peek_errors and the rest is still filled in.
 */
#include "account/PlayFabPeekData.h"

#include "account/PlayFabAccountPeeker.h"
#include "account/PlayFabManager.h"
#include "account/PlayFabSaveData.h"
#include "backend/PlayFabTasks.h"
#include "foundation/Logger.h"
#include "foundation/Serializer.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveFileManager.h"
#include "save/StorySaveJson.h"
#include "story/BookUtils.h"
#include "story/StoryCatalogue.h"

namespace Talvorin {

namespace {

using PlayFab::ClientModels::GetPlayerCombinedInfoResultPayload;

// Books 0 to 13 are counted in sequence; from 14 on a book belongs to an ending type, and
// GetChaptersRead counts only the books of the type reached.
constexpr std::int32_t kFirstFinaleBook = 14;
constexpr std::int32_t kLastRegularBook = 13;

std::int32_t Count(std::size_t n) { return static_cast<std::int32_t>(n); }

// A book the route does not have counts as zero chapters, so callers need not check for gaps.
std::int32_t ChapterCount(const CharacterRouteData& route, std::int32_t book) {
    const BookData* data = route.GetBookDataSafe(book);
    return data ? Count(data->chapters.size()) : 0;
}

// Chapters of `books` the route has, up to and including `last`.
std::int32_t ChaptersThrough(const CharacterRouteData& route, const std::vector<std::int32_t>& books,
                             RouteProgress last) {
    std::int32_t count = 0;
    // The break requires books in ascending order. With books 0, 1 and 2 of 10, 12 and 8 chapters
    // and last at book 2, chapter index 4, the sum is 10 + 12 + 5 = 27. The min keeps a saved
    // position beyond the book's end from counting chapters that do not exist.
    for (const std::int32_t book : books) {
        if (book > last.bookIndex)
            break;
        const std::int32_t chapters = ChapterCount(route, book);
        count += book < last.bookIndex ? chapters : std::min(chapters, last.chapterIndex + 1);
    }
    return count;
}

// Returns null for a missing, valueless or empty record. The pointer leads into the payload, so it
// is good only while the payload lives unchanged.
const std::string* RecordText(const GetPlayerCombinedInfoResultPayload& payload, const char* key) {
    const auto it = payload.UserData.find(key);
    if (it == payload.UserData.end() || !it->second.Value || it->second.Value->empty())
        return nullptr;
    return &*it->second.Value;
}

void CopyProfile(PeekData& data, const std::optional<PlayFab::ClientModels::PlayerProfileModel>& profile) {
    if (!profile)
        return;
    data.created = profile->Created;
    data.last_login = profile->LastLogin;
}

// A record the other account holds but this client cannot read leaves its counts at zero.
void FillFromRecords(PeekData& data, const GetPlayerCombinedInfoResultPayload& payload) {
    // An account without an app record is not an error: the counts stay as Reset() left them and
    // peek_errors is not set.
    const std::string* global = RecordText(payload, PlayFabSaveData::AppDataKey);
    if (!global)
        return;
    std::optional<AppSaveFileData> app;
    std::optional<StorySaveFile> story;
    // The story is parsed only once the app record is there, because GetChaptersRead needs both.
    // As app is assigned first, a story text that throws still leaves the app record's counts
    // usable.
    try {
        app = Serializer::Deserialize<AppSaveFileData>(*global);
        if (app)
            if (const std::string* text = RecordText(payload, PlayFabSaveData::StoryDataKey))
                story = StorySaveJson::Deserialize(*text);
    } catch (const std::exception& e) {
        Logger::LogWarning(std::string("GeneratePeekdataForRecoverableAccount() - a record is not JSON: ") + e.what());
    }
    // Reached both when parsing threw and when Deserialize gave back nothing.
    if (!app) {
        Logger::LogWarning("GeneratePeekdataForRecoverableAccount() - the other account's app record cannot be read");
        data.peek_errors = true;
        return;
    }
    PlayFabPeekData::FillFromAppRecord(data, *app);
    if (story)
        data.chapters_read = PlayFabPeekData::GetChaptersRead(*story, *app);
}

// Runs inside the peek login, on its context.
Engine::Task<void> FillInsidePeek(std::shared_ptr<PeekData> data, PlayFabAccountPeeker::Context context,
                                  CommonLoginInfo info) {
    data->playfabId = context->PlayFabId.empty() ? info.PlayFabId : context->PlayFabId;
    if (info.InfoResultPayload)
        FillFromRecords(*data, *info.InfoResultPayload);
    // The peek's own context goes along with the check, where the local summary passes nullptr for
    // the session in use.
    auto check = PlayFabAccountPeeker::CheckIfPlayerHasPlayedTitle(data->playfabId,
                                                                   PlayFabAccountPeeker::kTovaneTitleId, context);
    const auto played = co_await check;
    if (played.IsError())
        data->peek_errors = true;
    else
        data->IsTovanePlayer = played.result;
    if (info.InfoResultPayload)
        CopyProfile(*data, info.InfoResultPayload->PlayerProfile);
}

} // namespace

// Overwrites only what the app record holds; the id, dates, chapter count and error flag are left
// to the callers.
void PlayFabPeekData::FillFromAppRecord(PeekData& data, const AppSaveFileData& app) {
    data.name = app.mName;
    data.pronoun = static_cast<std::int32_t>(app.mPronounSet);
    data.coins = app.mCoins;
    data.keys = app.mKeys;
    data.books_purchased = Count(app.mBooks.size());
    data.juicy_choices_purchased = Count(app.mPaidChoices.size());
    data.postcards = Count(app.mPostcardData.size());
    data.trinkets = Count(app.mTrinkets.size());
    data.special_scenes_unlocked = Count(app.mSpecialScenes.size());
    data.tales_purchased = Count(app.mPaidTales.size());
    data.illus_unlocked = Count(app.mIllustrations.size());
}

// Slot 0 is the prologue and slots 1 to 6 are the routes, with the slot number doubling as the
// Characters value. An empty save file is allowed: the prologue pointer is then null and the loop
// ends at once.
std::int32_t PlayFabPeekData::GetChaptersRead(const StorySaveFile& storyProgressFile, const AppSaveFileData& appData) {
    const auto& slots = storyProgressFile.mSaveData;
    const SaveFileData* prologue = slots.empty() ? nullptr : &slots[0];
    std::int32_t count =
        BookUtils::GetPrologueCompletedBooks(prologue, appData.mPrologueState, appData.mProloguePlayCount);
    const MasterRouteData& routes = StoryCatalogue::Routes();
    for (std::int32_t slot = 1; slot <= 6; ++slot) {
        if (static_cast<std::size_t>(slot) >= slots.size())
            break;
        RouteProgress h = slots[std::size_t(slot)].GetHighestProgress();
        if (!h.HasProgress())
            continue;
        const CharacterRouteData* route = routes.Route(static_cast<Characters>(slot));
        if (!route)
            continue;
        // A finale position is counted in two parts. If the ending type's books are 14 and 16 with
        // 5 chapters each and h is book 16, chapter index 2, this adds 5 + 3 = 8. Then h moves
        // back to the last chapter of book 13, so the code below adds the regular books in full.
        if (h.bookIndex >= kFirstFinaleBook) {
            const auto books = route->GetBooksWithUprightReverseType(route->GetBookEndingTypeChecked(h.bookIndex));
            count += ChaptersThrough(*route, books, h);
            h = RouteProgress(kLastRegularBook, ChapterCount(*route, kLastRegularBook) - 1);
        }
        std::vector<std::int32_t> upTo;
        for (std::int32_t book = 0; book <= h.bookIndex; ++book)
            upTo.push_back(book);
        count += ChaptersThrough(*route, upTo, h);
    }
    return count;
}

// A missing save manager leaves its counts at their reset values without setting peek_errors. The
// app pointer is taken before the awaits and used after them, so the manager has to stay alive
// until the task ends.
Engine::Task<PeekData> PlayFabPeekData::GeneratePeekDataForLocalAccount() {
    PeekData data;
    data.Reset();
    data.playfabId = PlayFabManager::PlayFabId;
    AppSaveFileManager* app = PlayFabSaveData::App();
    SaveFileManager* story = PlayFabSaveData::Story();
    if (app && story)
        data.chapters_read = GetChaptersRead(story->GetCurrentSaveData(), app->SaveData());
    {
        auto check = PlayFabAccountPeeker::CheckIfPlayerHasPlayedTitle(data.playfabId,
                                                                       PlayFabAccountPeeker::kTovaneTitleId, nullptr);
        const auto played = co_await check;
        if (played.IsError())
            data.peek_errors = true;
        else
            data.IsTovanePlayer = played.result;
    }
    {
        // Only the two dates that CopyProfile reads are requested.
        PlayFab::ClientModels::GetPlayerProfileRequest request;
        request.PlayFabId = data.playfabId;
        PlayFab::ClientModels::PlayerProfileViewConstraints constraints;
        constraints.ShowCreated = true;
        constraints.ShowLastLogin = true;
        request.ProfileConstraints = constraints;
        auto call = PlayFabTasks::GetPlayerProfile(request, 0, 3);
        const auto profile = co_await call;
        if (profile.IsError())
            data.peek_errors = true;
        else
            CopyProfile(data, profile.result.PlayerProfile);
    }
    if (app)
        FillFromAppRecord(data, app->SaveData());
    co_return data;
}

// The summary is held by a shared pointer because the peek's callback writes it while this task
// waits.
Engine::Task<PeekData> PlayFabPeekData::GeneratePeekdataForRecoverableAccount(LoginType login_type) {
    auto data = std::make_shared<PeekData>();
    data->Reset();
    auto peek = PlayFabAccountPeeker::LoginToPlayFab(
        login_type, [data](const PlayFabAccountPeeker::Context& context, const CommonLoginInfo& info) {
            // FillInsidePeek takes its arguments by value, so its coroutine keeps its own copies
            // and does not depend on these references after it suspends.
            return FillInsidePeek(data, context, info);
        });
    const auto result = co_await peek;
    if (result.IsError()) {
        Logger::LogWarning("GeneratePeekdataForRecoverableAccount() - Error logging in: " +
                           result.error->GenerateErrorReport());
        // What the callback had filled in before the error is still returned.
        data->peek_errors = true;
    }
    co_return *data;
}

} // namespace Talvorin
