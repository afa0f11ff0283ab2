/*
 * Carries a player's prologue progress and paid choices over from publisher data into this game's
 * save. The read methods fetch one key each, GetMireloTransferDataFromResult turns the answer into
 * a record, and UpdateGameFromTransferData applies that record. Applying it needs the app save
 * manager; the prologue part also needs save slot 0. Progress is compared as a RouteProgress, so
 * the local save is only ever advanced book by book, not set back.
 */
#include "account/PlayFabPublisherData.h"

#include "account/PlayFabSaveData.h"
#include "backend/PlayFabTasks.h"
#include "core/analytics/AnalyticsSystem.h"
#include "core/app/AppView.h"
#include "core/app/JuicyChoiceRemapping.h"
#include "foundation/Logger.h"
#include "foundation/Serializer.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveFileManager.h"
#include "story/PrologueEvent.h"
#include "story/StoryCatalogue.h"
#include "story/StoryFlow.h"

#include <array>

namespace Talvorin {

namespace {

// Maps an old choice hash to the one used here. Several old choices share a target: eight sources
// lead to three targets, so two paid choices can become one.
constexpr std::array<JuicyChoiceRemapping, 8> kTransferredJuicyChoiceRemapped = {{
    {0x30B85F47u, 0xC1E65E56u},
    {0x9C0DC608u, 0xBDB22C67u},
    {0x89752E92u, 0xBDB22C67u},
    {0xA0ADD8CEu, 0xBDB22C67u},
    {0x492548E0u, 0xD0B5B414u},
    {0x81517935u, 0xD0B5B414u},
    {0x00B11193u, 0xD0B5B414u},
    {0xB6083EEAu, 0xD0B5B414u},
}};

// The position in this array is the chapter index, so the order matters: "prologue1" is 0 and
// "prologue5" is 4.
constexpr std::array<const char*, 5> kTovaneChapterIds = {"prologue1", "prologue2", "prologue3", "prologue4",
                                                          "prologue5"};

// A row unlocks once the completed book index reaches threshold. Book 3, for example, covers the
// first four rows of the table below.
struct IllustrationRow {
    std::int32_t threshold;
    Characters character;
    std::int32_t index;
};

constexpr std::array<IllustrationRow, 6> kIllustrations = {{
    {1, Characters::Tharro, 7},
    {2, Characters::Dravo, 0},
    {3, Characters::Sabrel, 7},
    {3, Characters::Corvan, 0},
    {4, Characters::Kesh, 11},
    {4, Characters::Vilme, 11},
}};

void RecordMigrated(std::int32_t value1, std::int32_t value2, bool count) {
    PrologueEvent event(PrologueEvent::EventType::Migrated, value1, value2, count);
    AnalyticsSystem::RecordEvent(event);
}

Engine::Task<PlayFabResult<PlayFab::ClientModels::GetUserDataResult>> ReadPublisherData(const char* key) {
    PlayFab::ClientModels::GetUserDataRequest request;
    request.Keys = {key};
    auto call = PlayFabTasks::GetUserPublisherData(request, 9000, 3);
    co_return co_await call;
}

} // namespace

// An error is logged and still returned, so the caller must test the result before reading it.
Engine::Task<PlayFabResult<PlayFab::ClientModels::GetUserDataResult>> PlayFabPublisherData::GetMireloTransferData() {
    auto read = ReadPublisherData(MireloPrologueDataKey);
    auto result = co_await read;
    if (result.IsError())
        Logger::LogWarning("GetMireloTransferData() - Unabled to check mirelo transfer data " +
                           result.error->GenerateErrorReport());
    co_return result;
}

std::optional<TransferProgressData>
PlayFabPublisherData::GetMireloTransferDataFromResult(const PlayFab::ClientModels::GetUserDataResult& result) {
    const auto it = result.Data.find(MireloPrologueDataKey);
    if (it == result.Data.end() || !it->second.Value || it->second.Value->empty())
        return std::nullopt;
    return Serializer::Deserialize<TransferProgressData>(*it->second.Value);
}

// False covers a failed read as well as a missing or different marker, so it does not prove that
// the prologue is unread.
Engine::Task<bool> PlayFabPublisherData::DidReadPrologue() {
    auto read = ReadPublisherData(MireloPrologueReadKey);
    const auto result = co_await read;
    if (result.IsError()) {
        Logger::LogWarning("Unabled to check if mirelo prologue was read" + result.error->GenerateErrorReport());
        co_return false;
    }
    const auto it = result.result.Data.find(MireloPrologueReadKey);
    co_return it != result.result.Data.end() && it->second.Value == std::string(MireloPrologueReadMarker);
}

// The pointer leads into the constant table and stays valid; null means the hash has no
// counterpart.
const JuicyChoiceRemapping* PlayFabPublisherData::GetTransferredJuicyChoiceRemapped(std::uint32_t hash) {
    for (const auto& row : kTransferredJuicyChoiceRemapped)
        if (row.from == hash)
            return &row;
    return nullptr;
}

std::int32_t PlayFabPublisherData::GetChapterIndexFromTovaneChapterID(const std::string& id) {
    for (std::size_t i = 0; i < kTovaneChapterIds.size(); ++i)
        if (id == kTovaneChapterIds[i])
            return static_cast<std::int32_t>(i);
    Logger::LogError("GetChapterIndexFromTovaneChapterID() - Invalid tovane chapter ID: " + id);
    return -1;
}

// The subtraction turns the chapter being read into the last one completed. "prologue3" has index
// 2 and gives book 1; "prologue1" gives -1, nothing completed. A finished record with 5 chapters
// gives book 4. An unknown id gives -2, which is below any real book.
RouteProgress PlayFabPublisherData::ConvertToHighestProgress(const TransferProgressData& record) {
    std::int32_t n = 0;
    if (record.chapter && !record.chapter->empty())
        n = GetChapterIndexFromTovaneChapterID(*record.chapter);
    else if (record.nextChapter && !record.nextChapter->empty())
        n = GetChapterIndexFromTovaneChapterID(*record.nextChapter);
    else if (record.IsDone())
        n = record.total_chapters;
    return RouteProgress(n - 1, 0);
}

void PlayFabPublisherData::UpdateGameFromTransferData(const TransferProgressData& record) {
    AppSaveFileManager* app = PlayFabSaveData::App();
    if (!app)
        return;
    // Paid choices are granted before the checks below, so a player who has already finished the
    // prologue still receives them.
    for (const std::uint32_t hash : record.paid_hashes) {
        if (const JuicyChoiceRemapping* row = GetTransferredJuicyChoiceRemapped(hash))
            app->AddPaidChoiceChecked(row->to);
        else
            Logger::LogWarning("(tovane)Hash not found in transfer list: " + std::to_string(hash));
    }
    // Progress is left alone when the prologue was already played through here or the record never
    // started the route.
    if (app->ProloguePlayCount() >= 1 || app->PrologueState() == PrologueState::Finished || !record.DidStartRoute())
        return;
    SaveFileManager* story = PlayFabSaveData::Story();
    SaveFileData* slot = story ? story->GetSaveData(0) : nullptr;
    if (!slot) {
        // Without a slot nothing can be moved; the -1 pair marks this in the event.
        RecordMigrated(-1, -1, false);
        return;
    }
    // Taken before the loop writes to the slot, since it sets both the starting book and the old
    // value in the event.
    const RouteProgress r = slot->GetHighestProgress();
    const MasterRouteData& routes = StoryCatalogue::Routes();
    const CharacterRouteData* prologue = routes.Route(Characters::None);
    app->SetPrologueVersion(routes.GetPrologueHighestVersion());
    app->SetPrologueState(PrologueState::ContinuePlay);
    // Name and pronoun are taken together, and only when no name has been chosen here.
    if (app->PlayerName().empty()) {
        app->SetPlayerName(record.player_name.value_or(""));
        app->SetPronounSet(record.player_pronoun);
    }
    const RouteProgress l = ConvertToHighestProgress(record);
    const bool advanced = l > r;
    StoryFlow& flow = StoryFlow::Get();
    if (advanced && prologue) {
        // Replays each book the local save lacks. With r at book 0 and l at book 2 it runs for 1
        // and 2, marking the chapter done before moving the current position on.
        for (std::int32_t b = r.bookIndex + 1; b <= l.bookIndex; ++b) {
            // The whole table is tested for each book, so the same illustration can be requested
            // more than once.
            for (const auto& row : kIllustrations)
                if (row.threshold <= b)
                    app->UnlockIllustration(row.character, row.index, Runtime::EnumToString(AppView::Login));
            flow.SetPrologueChapterDone(*slot, *prologue, b, 0);
            const auto action = StoryFlow::GetNextPrologueProgressAction(*prologue, b, 0);
            const RouteProgress next = StoryFlow::GetNextPrologueProgress(action, b, 0);
            flow.UpdateCurrentPrologueProgress(*slot, next.bookIndex, next.chapterIndex, true);
        }
    }
    // Stands outside the advanced test, so a record at the prologue's end completes it even when
    // the local position was already equal.
    if (prologue && l >= prologue->GetHighestBookChapterIndices())
        flow.MarkPrologueCompleted(*slot);
    if (advanced)
        RecordMigrated(l.bookIndex, r.bookIndex, app->ProloguePlayCount() > 0);
}

} // namespace Talvorin
