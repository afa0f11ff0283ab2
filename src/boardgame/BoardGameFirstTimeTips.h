#pragma once
// The board game's first-time tips. Each shows once per player: its flag is set and the upload
// asked for when it opens, so a tip that was open when the app stopped is not shown again.

#include <cstdint>
#include <functional>

#include "core/boardgame/BoardGameCharacter.h"
#include "runtime/Enum.h"

namespace Talvorin {

class IBoardGamePowerUpStock;

class BoardGameFirstTimeTips {
public:
    enum class FTUEPopup : std::int32_t {
        StartGame = 0,
        GiftPowerup = 1,
        SivvelInfo = 2,
        NightMode = 3,
        RewardScreen = 4,
        BadMove = 5,
        LootBoxClaim = 6
    };
    RUNTIME_NESTED_ENUM(FTUEPopup, StartGame, GiftPowerup, SivvelInfo, NightMode, RewardScreen, BadMove, LootBoxClaim)

    // True when the tip was seen before (or is one the rewards page shows itself): nothing is
    // shown and the caller goes on at once.
    // Otherwise the tip shows and `onDone` runs when it closes. `missed` names the character of
    // the bad-move tip; `gifts` receives the power-up gift when its tip closes.
    static bool CheckAndShow(FTUEPopup popup, std::function<void()> onDone,
                             BoardGameCharacter missed = BoardGameCharacter::Kesh,
                             IBoardGamePowerUpStock* gifts = nullptr);
    // An unknown tip, or no record to keep the flag in, counts as seen.
    static bool DidShow(FTUEPopup popup);
};

} // namespace Talvorin
