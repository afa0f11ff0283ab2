#pragma once
// The postcard of a won game: one of the winning character's heart places the player does not
// own yet, drawn from the game's stream. It is saved, and its upload asked for, as soon as it
// is drawn, before any wheel shows it, so closing the game early never loses it.

#include <functional>
#include <optional>
#include <vector>

#include "boardgame/BoardGamePlayer.h"
#include "save/PostcardData.h"

namespace Talvorin {

class AppSaveFileManager;
class BoardGameRandom;

class BoardGamePostcardAward {
public:
    using Owned = std::function<bool(const PostcardData&)>;

    // One candidate per place, in heart order; the first heart at a place gives its day flag.
    static std::vector<PostcardData> GetWinningPostcardLocations(const BoardGamePlayer::HeartContainer* winning);
    // A candidate not owned, drawn uniformly; `roll` is its index (0 when none is drawn).
    static std::optional<PostcardData> GetWinningPostcardAndRoll(const std::vector<PostcardData>& postcards,
                                                                 const Owned& owned, BoardGameRandom& gameStream,
                                                                 int& roll);
    // Adds it to the app record, records "postcard_event" and asks for the upload.
    static void SaveDrawnPostcard(AppSaveFileManager& manager, const PostcardData& postcard);
};

} // namespace Talvorin
