/*
 * Holds the state that a game changes for each player and the queries on it. Hearts are grouped by
 * giver, and each group also remembers where and at what time of day they were won. The player
 * owns its decision maker and its power-ups, while the board node, the power-up data and the stock
 * are plain pointers to objects owned elsewhere.
 */
#pragma once
// A player of one game: the human, a chosen character or the familiar, with its heart
// containers and, for the human, the power-ups offered in play.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boardgame/BoardGameNode.h"
#include "boardgame/BoardGamePowerUp.h"
#include "boardgame/BoardGameRole.h"
#include "core/boardgame/BoardGameAvatarType.h"
#include "core/boardgame/BoardGameCharacter.h"

namespace Talvorin {

class BoardGameDecisionMaker;
class BoardGameEffects;
class IBoardGamePowerUpStock;

class BoardGamePlayer {
public:
    using Characters = BoardGameCharacter;
    using Roles = BoardGameRole;

    struct HeartLocation {
        BoardGameNodePlace mPlace = BoardGameNodePlace::None;
        bool mbIsDay = false;
        std::string ToString() const;
        // Compares place and time of day, so a day heart and a night heart from the same place are
        // different.
        bool operator==(const HeartLocation&) const = default;
    };

    struct HeartContainer {
        // The giver of the hearts, not the player who holds them.
        Characters character = Characters::None;
        std::int32_t amount = 0;
        std::vector<HeartLocation> heartLocations;
    };

    // One power-up offered to the human; its count lives in the injected stock.
    struct PowerUp {
        std::string title;
        std::string description;
        std::string option;
        std::unique_ptr<BoardGameEffects> effect;
        // Both pointers may be null, in which case Count gives 0 and Add does nothing. When set,
        // they must outlive the power-up.
        const BoardGamePowerUp* data = nullptr;
        IBoardGamePowerUpStock* stock = nullptr;

        PowerUp();
        ~PowerUp();
        PowerUp(PowerUp&&) noexcept;
        PowerUp& operator=(PowerUp&&) noexcept;

        std::int32_t Count() const;
        void Add(std::int32_t amount);
        void EffectSelected(const BoardGameEffects* selected);
    };

    BoardGamePlayer(Characters character, Roles role);
    ~BoardGamePlayer();
    // Not copyable, since it has sole ownership of ai and powerups.
    BoardGamePlayer(const BoardGamePlayer&) = delete;
    BoardGamePlayer& operator=(const BoardGamePlayer&) = delete;

    Characters id = Characters::None;
    Roles role = Roles::None;
    // Its presence is what makes a player a computer player; IsComputer tests nothing else.
    std::unique_ptr<BoardGameDecisionMaker> ai;
    std::vector<std::unique_ptr<PowerUp>> powerups;
    BoardGameNode* location = nullptr;
    std::vector<HeartContainer> hearts;
    BoardGamePath lastPath;

    bool IsComputer() const { return ai != nullptr; }
    void SetupHeartContainers(const std::vector<BoardGamePlayer*>& players);
    HeartContainer* GetHeartContainer(Characters character);
    const HeartContainer* GetHeartContainer(Characters character) const;
    std::int32_t GetHearts(Characters character) const;
    void AddHeart(Characters fromWhom, BoardGameNodePlace place, bool isDay, std::int32_t amount);
    const HeartContainer* GetHighestContainer() const;
    std::int32_t GetHighestHearts() const;
    const HeartContainer* GetWinningContainer(std::int32_t winHearts) const;
    int GetNumHeartContainers() const { return static_cast<int>(hearts.size()); }
    // There is no range check: n must be from 0 to GetNumHeartContainers() - 1. The reference
    // lasts only until the hearts vector changes.
    const HeartContainer& GetNthHeartContainer(int n) const { return hearts[static_cast<std::size_t>(n)]; }
    std::string PrintHeartLocations() const;

    static std::int32_t ToTarot(Characters character);
    static Characters Avatar2NPC(BoardGameAvatarType avatar);
    static BoardGameAvatarType NPCPlayer2Avatar(Characters character);
};

} // namespace Talvorin
