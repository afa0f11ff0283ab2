/*
 * Collects one play's results as named integers and hands them to analytics when the play ends.
 * SessionStarted empties the store and counts the first avatar, the update and power-up methods
 * add to counters while the play runs, and SessionEnded writes the outcome and hearts, zeroes what
 * was not touched and records the event. Writes pass through Set, which accepts just the names in
 * SessionKeys, so a counter exists only once something has written it. A play begun without
 * SessionStarted would carry the earlier counts over.
 */
#include "boardgame/QVSessionData.h"

#include <algorithm>

#include "boardgame/AmorvaneSessionCompletedEvent.h"
#include "boardgame/BoardGameManager.h"
#include "boardgame/BoardGamePlayer.h"
#include "core/analytics/AnalyticsSystem.h"
#include "engine/core/ResetRegistry.h"
#include "foundation/Logger.h"

namespace Talvorin {

namespace {

// Pairs a counter with the name it is reported under, in the order AbridgedData emits them. A
// left-hand name must also stand in SessionKeys, since Set refuses others and the pair would then
// never be emitted.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kSent = {{
    {"win", "qv_win"},
    {"winnpc", "qv_winnpc"},
    {"move1count", "qv_move1count"},
    {"move2count", "qv_move2count"},
    {"summoncount", "qv_summoncount"},
    {"move1purchased", "qv_move1purchased"},
    {"move2purchased", "qv_move2purchased"},
    {"summonpurchased", "qv_summonpurchased"},
}};

const char* PowerUpKey(BoardGamePowerUpType type, bool purchased) {
    switch (type) {
    case BoardGamePowerUpType::Move1Space: return purchased ? "move1purchased" : "move1count";
    case BoardGamePowerUpType::Move2Space: return purchased ? "move2purchased" : "move2count";
    case BoardGamePowerUpType::SummonNPC: return purchased ? "summonpurchased" : "summoncount";
    default: return nullptr;
    }
}

const char* FinalHeartsKey(BoardGameCharacter character) {
    switch (character) {
    case BoardGameCharacter::Kesh: return "keshfinalhearts";
    case BoardGameCharacter::Corvan: return "corvanfinalhearts";
    case BoardGameCharacter::Vilme: return "vilmefinalhearts";
    case BoardGameCharacter::Tharro: return "round_id";
    case BoardGameCharacter::Sabrel: return "stage";
    case BoardGameCharacter::Dravo: return "chapter_id";
    default: return "story_progress";
    }
}

const char* AvatarKey(BoardGameAvatarType avatar) {
    switch (avatar) {
    case BoardGameAvatarType::Magician: return "magician_used";
    case BoardGameAvatarType::Tirelle: return "tirelle_used";
    case BoardGameAvatarType::Hobrek: return "hobrek_used";
    case BoardGameAvatarType::Tollo: return "tollo_used";
    case BoardGameAvatarType::Garrowin: return "cost";
    case BoardGameAvatarType::Ambrell: return "step";
    default: return nullptr;
    }
}

} // namespace

// The closed list of names: Set and Add refuse anything else, and SessionEnded walks it to fill
// the gaps. The length is part of the return type, so a new name means changing 28 here and in the
// header.
const std::array<std::string_view, 28>& QVSessionData::SessionKeys() {
    static constexpr std::array<std::string_view, 28> keys = {"win",
                                                              "winnpc",
                                                              "move1count",
                                                              "move2count",
                                                              "summoncount",
                                                              "move1purchased",
                                                              "move2purchased",
                                                              "summonpurchased",
                                                              "nightsafechoices",
                                                              "nightriskchoices",
                                                              "nightriskchoices_lose",
                                                              "no_encounter_spin",
                                                              "sivvel_encounter",
                                                              "sivvel_encounter_lose",
                                                              "keshfinalhearts",
                                                              "vilmefinalhearts",
                                                              "corvanfinalhearts",
                                                              "magician_used",
                                                              "magician_used",
                                                              "magician_used",
                                                              "tirelle_used",
                                                              "tollo_used",
                                                              "hobrek_used",
                                                              "round_id",
                                                              "stage",
                                                              "chapter_id",
                                                              "cost",
                                                              "step"};
    return keys;
}

// The reset callback assigns a fresh object into the same static, so references handed out earlier
// stay valid and see the emptied state. It is registered on the first call, before which there is
// nothing to reset.
QVSessionData& QVSessionData::Current() {
    static QVSessionData instance;
    static Engine::ResetRegistration reset{"Talvorin.QVSessionData", [] { instance = QVSessionData(); }};
    return instance;
}

// Clearing first also forgets the previous avatar, so a play begun with the same one as last time
// still counts it once.
void QVSessionData::SessionStarted(BoardGameAvatarType savedAvatar) {
    Clear();
    UpdateAvatar(savedAvatar);
}

void QVSessionData::Clear() {
    data.clear();
    currentAvatar = BoardGameAvatarType::None;
}

bool QVSessionData::IsValidKey(std::string_view key) {
    const auto& keys = SessionKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool QVSessionData::Has(std::string_view key) const {
    return std::any_of(data.begin(), data.end(), [&](const auto& e) { return e.first == key; });
}

std::int32_t QVSessionData::GetValue(std::string_view key) const {
    for (const auto& [k, v] : data) {
        if (k == key) {
            return v;
        }
    }
    return 0;
}

void QVSessionData::Set(std::string_view key, std::int32_t value) {
    if (!IsValidKey(key)) {
        Logger::LogError("Set() - Invalid Session Key:" + std::string(key));
        return;
    }
    // Overwriting in place keeps each name to a single entry, and new names go to the end, so the
    // order is that of first use.
    for (auto& [k, v] : data) {
        if (k == key) {
            v = value;
            return;
        }
    }
    data.emplace_back(std::string(key), value);
}

void QVSessionData::Add(std::string_view key, std::int32_t value) {
    if (!IsValidKey(key)) {
        Logger::LogError("Add() - Invalid Session Key:" + std::string(key));
        return;
    }
    Set(key, GetValue(key) + value);
}

// Counts changes of avatar, not moves made with it: Magician, Magician, Tirelle, Magician gives
// magician_used 2 and tirelle_used 1. An avatar without a counter is still remembered, so
// returning from it counts again.
void QVSessionData::UpdateAvatar(BoardGameAvatarType avatar) {
    if (avatar == currentAvatar) {
        return;
    }
    if (const char* key = AvatarKey(avatar)) {
        Add(key, 1);
    }
    currentAvatar = avatar;
}

// Spending arrives as a negative change: -2 adds 2 to the counter. A positive amount is ignored
// here, while zero passes through and creates the counter at 0.
void QVSessionData::PowerupUsed(BoardGamePowerUpType type, std::int32_t amount) {
    if (amount > 0) {
        return;
    }
    if (const char* key = PowerUpKey(type, false)) {
        Add(key, -amount);
    }
}

void QVSessionData::PowerupPurchased(BoardGamePowerUpType type, std::int32_t amount) {
    if (const char* key = PowerUpKey(type, true)) {
        Add(key, amount);
    }
}

void QVSessionData::UpdateMoveStats(const BoardGameOptionList& options) {
    if (GetNumEncounters(options) <= 0) {
        Add("no_encounter_spin", 1);
    }
}

// Judges an option by the last step of its path alone, so characters passed on the way do not
// count. An empty path is ruled out first, because back() on it would be undefined.
int QVSessionData::GetNumEncounters(const BoardGameOptionList& options) {
    return static_cast<int>(std::count_if(options.begin(), options.end(), [](const BoardGameOptions& o) {
        return !o.path.empty() && o.path.back()->GetNumberOfNonHumans() > 0;
    }));
}

// The first occupied option in list order decides, and within it the first player whose id is not
// Player; later options are then not looked at.
BoardGameCharacter QVSessionData::GetEncounterCharacter(const BoardGameOptionList& options) {
    for (const auto& o : options) {
        if (o.path.empty() || o.path.back()->GetNumberOfNonHumans() == 0) {
            continue;
        }
        for (const BoardGamePlayer* p : o.path.back()->players) {
            if (p->id != BoardGameCharacter::Player) {
                return p->id;
            }
        }
    }
    return BoardGameCharacter::None;
}

bool QVSessionData::SessionEnded(bool win, const BoardGamePlayer* player, const BoardGameManager* manager) {
    if (!player) {
        Logger::LogError("SessionEnded() - player ref is null");
        return false;
    }
    if (!manager) {
        Logger::LogError("SessionEnded() - manager ref is null");
        return false;
    }
    Set("win", win ? 1 : 0);
    if (win) {
        // Without rules the winning container cannot be looked up and counts as missing. Leaving
        // on that path keeps win stored but records no event.
        const auto* container =
            manager->GetRules() ? player->GetWinningContainer(manager->GetRules()->winHearts) : nullptr;
        if (!container) {
            Logger::LogError("SessionEnded() - winning heart container ref is null");
            return false;
        }
        Set("winnpc", static_cast<std::int32_t>(container->character));
    }
    for (int n = 0; n < manager->GetNumSelectedNPCs(); ++n) {
        const BoardGameCharacter npc = manager->GetNthSelectedNPC(n);
        if (npc == BoardGameCharacter::None) {
            Logger::LogError("SessionEnded() - npc index is bad: " + std::to_string(n));
            continue;
        }
        Set(FinalHeartsKey(npc), player->GetHearts(npc));
    }
    // Runs after the real values so that it fills only gaps: winnpc, written above only on a win,
    // goes out as 0 after a loss. It must come before the event, which is built from this object.
    for (std::string_view key : SessionKeys()) {
        if (!Has(key)) {
            Set(key, 0);
        }
    }
    AmorvaneSessionCompletedEvent event(*this);
    AnalyticsSystem::RecordEvent(event);
    return true;
}

// Before SessionEnded this holds just the counters touched so far; after a completed end all eight
// are present, zeros included.
std::vector<std::pair<std::string, std::int32_t>> QVSessionData::AbridgedData() const {
    std::vector<std::pair<std::string, std::int32_t>> result;
    for (const auto& [key, metric] : kSent) {
        if (Has(key)) {
            result.emplace_back(std::string(metric), GetValue(key));
        }
    }
    return result;
}

std::string QVSessionData::DebugString() const {
    std::string text;
    for (const auto& [k, v] : data) {
        text += k + ":" + std::to_string(v) + " ";
    }
    return text;
}

} // namespace Talvorin
