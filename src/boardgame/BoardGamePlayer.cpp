/*
 * Keeps a player's hearts as one container per giving character and answers who leads or has won.
 * SetupHeartContainers fixes the order of the containers, AddHeart changes them, and the queries
 * scan them in that order, which is what settles ties. Power-ups hold no count of their own but
 * read and change the stock.
 */
#include "boardgame/BoardGamePlayer.h"

#include "boardgame/BoardGameDecisionMaker.h"
#include "boardgame/BoardGameEffects.h"
#include "boardgame/IBoardGamePowerUpStock.h"

namespace Talvorin {

std::string BoardGamePlayer::HeartLocation::ToString() const {
    return "Place: " + Runtime::EnumToString(mPlace) + " in the " + (mbIsDay ? "Day" : "Night");
}

// Defined here because destroying the unique_ptr to BoardGameEffects needs the complete type,
// which the header only declares. The player's destructor is here for the same reason.
BoardGamePlayer::PowerUp::PowerUp() = default;
BoardGamePlayer::PowerUp::~PowerUp() = default;
BoardGamePlayer::PowerUp::PowerUp(PowerUp&&) noexcept = default;
BoardGamePlayer::PowerUp& BoardGamePlayer::PowerUp::operator=(PowerUp&&) noexcept = default;

std::int32_t BoardGamePlayer::PowerUp::Count() const { return stock && data ? stock->GetPowerUp(data->type) : 0; }

void BoardGamePlayer::PowerUp::Add(std::int32_t amount) {
    if (stock && data) {
        stock->AddPowerUp(data->type, amount);
    }
}

void BoardGamePlayer::PowerUp::EffectSelected(const BoardGameEffects* selected) {
    // Compares identity, not kind: only this power-up's own effect uses one up. The null test
    // matters, since a null selection would otherwise equal an unset effect.
    if (selected && selected == effect.get()) {
        Add(-1);
    }
}

BoardGamePlayer::BoardGamePlayer(Characters character, Roles playerRole) : id(character), role(playerRole) {}
BoardGamePlayer::~BoardGamePlayer() = default;

// Appends without clearing, so it should run once per game; a repeat would add duplicates that
// GetHeartContainer never reaches.
void BoardGamePlayer::SetupHeartContainers(const std::vector<BoardGamePlayer*>& players) {
    for (const BoardGamePlayer* p : players) {
        if (p && p->id != Characters::Player && p->id != Characters::Sivvel) {
            hearts.push_back(HeartContainer{p->id, 0, {}});
        }
    }
}

// The pointer refers into the vector, so adding a container can invalidate it.
BoardGamePlayer::HeartContainer* BoardGamePlayer::GetHeartContainer(Characters character) {
    for (auto& c : hearts) {
        if (c.character == character) {
            return &c;
        }
    }
    return nullptr;
}

const BoardGamePlayer::HeartContainer* BoardGamePlayer::GetHeartContainer(Characters character) const {
    return const_cast<BoardGamePlayer*>(this)->GetHeartContainer(character);
}

std::int32_t BoardGamePlayer::GetHearts(Characters character) const {
    const HeartContainer* c = GetHeartContainer(character);
    return c ? c->amount : 0;
}

void BoardGamePlayer::AddHeart(Characters fromWhom, BoardGameNodePlace place, bool isDay, std::int32_t amount) {
    HeartContainer* c = GetHeartContainer(fromWhom);
    if (!c) {
        hearts.push_back(HeartContainer{fromWhom, 0, {}});
        c = &hearts.back();
    }
    c->amount += amount;
    // One call records at most one location: an amount of 2 raises the tally by 2 but adds a
    // single entry.
    if (place != BoardGameNodePlace::None && amount != 0) {
        c->heartLocations.push_back(HeartLocation{place, isDay});
    }
}

const BoardGamePlayer::HeartContainer* BoardGamePlayer::GetHighestContainer() const {
    const HeartContainer* best = nullptr;
    for (const auto& c : hearts) {
        // The strict comparison keeps the earliest on a tie: amounts 2, 3, 3 give the second
        // container. With all amounts at 0 the first is returned, and null only when there are
        // none.
        if (!best || c.amount > best->amount) {
            best = &c;
        }
    }
    return best;
}

std::int32_t BoardGamePlayer::GetHighestHearts() const {
    const HeartContainer* c = GetHighestContainer();
    return c ? c->amount : 0;
}

// Returns the first container that reaches the limit, not the fullest: with a limit of 3, amounts
// 3 and 5 give the one with 3.
const BoardGamePlayer::HeartContainer* BoardGamePlayer::GetWinningContainer(std::int32_t winHearts) const {
    for (const auto& c : hearts) {
        if (c.amount >= winHearts) {
            return &c;
        }
    }
    return nullptr;
}

std::string BoardGamePlayer::PrintHeartLocations() const {
    std::string text = "Heart Container Info\n";
    for (const auto& c : hearts) {
        text += "\tCharacter: " + Runtime::EnumToString(c.character) + ", Locations: ";
        for (std::size_t i = 0; i < c.heartLocations.size(); ++i) {
            text += (i ? "," : "") + c.heartLocations[i].ToString();
        }
        text += "\n";
    }
    return text + "Heart Container Info End\n";
}

std::int32_t BoardGamePlayer::ToTarot(Characters character) {
    switch (character) {
    case Characters::Kesh: return 1;
    case Characters::Corvan: return 3;
    case Characters::Vilme: return 2;
    case Characters::Sivvel: return 7;
    case Characters::Tharro: return 4;
    case Characters::Sabrel: return 5;
    case Characters::Dravo: return 6;
    default: return 0;
    }
}

BoardGamePlayer::Characters BoardGamePlayer::Avatar2NPC(BoardGameAvatarType avatar) {
    auto v = static_cast<std::int32_t>(avatar);
    // Avatars 6 to 12 map to characters 1 to 7, so 6 gives 1 and 12 gives 7. NPCPlayer2Avatar adds
    // the 5 back, and both turn values outside their range into None.
    return v >= 6 && v <= 12 ? static_cast<Characters>(v - 5) : Characters::None;
}

BoardGameAvatarType BoardGamePlayer::NPCPlayer2Avatar(Characters character) {
    auto v = static_cast<std::int32_t>(character);
    return v >= 1 && v <= 7 ? static_cast<BoardGameAvatarType>(v + 5) : BoardGameAvatarType::None;
}

} // namespace Talvorin
