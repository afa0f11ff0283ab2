/*
 * Turns the winner's heart locations into candidate postcards, draws one that is not owned and
 * stores it. The three steps are separate calls, and the caller carries the result of each to the
 * next.
 */
#include "boardgame/BoardGamePostcardAward.h"

#include <algorithm>

#include "boardgame/BoardGameRandom.h"
#include "boardgame/PostcardEvent.h"
#include "core/analytics/AnalyticsSystem.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"

namespace Talvorin {

std::vector<PostcardData>
BoardGamePostcardAward::GetWinningPostcardLocations(const BoardGamePlayer::HeartContainer* winning) {
    std::vector<PostcardData> candidates;
    if (!winning) {
        return candidates;
    }
    for (const auto& heart : winning->heartLocations) {
        const bool known = std::any_of(candidates.begin(), candidates.end(),
                                       [&](const PostcardData& c) { return c.Is(winning->character, heart.mPlace); });
        if (known) {
            continue;
        }
        PostcardData card;
        card.mCharacter = winning->character;
        card.mPlace = heart.mPlace;
        card.mbIsDay = heart.mbIsDay;
        card.mAmount = 1;
        card.mbNew = PostcardData::PostCardState::New;
        candidates.push_back(card);
    }
    return candidates;
}

std::optional<PostcardData>
BoardGamePostcardAward::GetWinningPostcardAndRoll(const std::vector<PostcardData>& postcards, const Owned& owned,
                                                  BoardGameRandom& gameStream, int& roll) {
    std::vector<int> open;
    for (std::size_t i = 0; i < postcards.size(); ++i) {
        // With no ownership test set, every candidate counts as not owned.
        if (!owned || !owned(postcards[i])) {
            open.push_back(static_cast<int>(i));
        }
    }
    roll = 0;
    // Returns before drawing, so the game's stream does not advance when nothing is left.
    if (open.empty()) {
        return std::nullopt;
    }
    // The draw picks a position in open, which is mapped back to an index in postcards: if 0 and 2
    // of four cards are owned, open is {1, 3} and a draw of 1 gives roll 3.
    roll = open[static_cast<std::size_t>(gameStream.Range(0, static_cast<int>(open.size())))];
    return postcards[static_cast<std::size_t>(roll)];
}

void BoardGamePostcardAward::SaveDrawnPostcard(AppSaveFileManager& manager, const PostcardData& postcard) {
    // The card goes into the record before the save is requested, so that the save can include it.
    manager.AddPostcard(postcard);
    PostcardEvent event(postcard.mCharacter, postcard.mPlace, postcard.mbIsDay);
    AnalyticsSystem::RecordEvent(event);
    SaveServices::RequestSaveAppData(false);
}

} // namespace Talvorin
