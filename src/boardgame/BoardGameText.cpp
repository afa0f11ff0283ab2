/*
 * Reads the encounter texts from JSON and finds the line for a meeting. Read takes each section by
 * itself: a bad part is reported and left empty or left out, and the rest still loads. The night
 * texts are read and looked up through one table of characters. NPC meetings are searched by
 * place, time of day and the pair of speakers, and the lookups return pointers into the loaded
 * data, which must stay alive and unchanged while they are used.
 */
#include "boardgame/BoardGameText.h"

#include "boardgame/BoardGameEncounterJson.h"
#include "boardgame/BoardGameNPCsMeetEvent.h"
#include "boardgame/BoardGameNode.h"
#include "boardgame/BoardGamePlayer.h"
#include "foundation/Logger.h"

namespace Talvorin {

namespace J = BoardGameEncounterJson;

namespace {

using Night = BoardGameText::NightEncounterText;

// Ties a character to its two JSON keys and to the two fields they fill. Reading and lookup both
// use these rows, so they cannot disagree: "keshWin" is read into keshWin, and that field is what
// GetWinText returns for Kesh. A further character needs its fields and one row.
struct NightMember {
    const char* win;
    const char* lose;
    BoardGameCharacter character;
    QVEncounterString Night::*winLine;
    QVEncounterString Night::*loseLine;
};

constexpr NightMember kNight[] = {
    {"keshWin", "keshLose", BoardGameCharacter::Kesh, &Night::keshWin, &Night::keshLose},
    {"vilmeWin", "vilmeLose", BoardGameCharacter::Vilme, &Night::vilmeWin, &Night::vilmeLose},
    {"corvanWin", "corvanLose", BoardGameCharacter::Corvan, &Night::corvanWin, &Night::corvanLose},
    {"tharroWin", "tharroLose", BoardGameCharacter::Tharro, &Night::tharroWin, &Night::tharroLose},
    {"sabrelWin", "sabrelLose", BoardGameCharacter::Sabrel, &Night::sabrelWin, &Night::sabrelLose},
    {"dravoWin", "dravoLose", BoardGameCharacter::Dravo, &Night::dravoWin, &Night::dravoLose},
};

// Null for a character without a row, which the callers pass on as having no night line.
const NightMember* NightOf(BoardGameCharacter character) {
    for (const auto& member : kNight) {
        if (member.character == character) {
            return &member;
        }
    }
    return nullptr;
}

// A missing member is reported with its full path, such as "sivvelEncounterText.win", and gives an
// empty line, so one gap does not stop the reading.
QVEncounterString LineAt(const JsonValue& json, const char* member, const std::string& at) {
    if (!json.is_object() || !json.contains(member)) {
        J::Fault(at + "." + member + " is missing; it says nothing");
        return {};
    }
    return J::Line(json[member], at + "." + member);
}

std::string KeyAt(const JsonValue& json, const char* member, const std::string& at) {
    if (json.contains(member) && json[member].is_string()) {
        return json[member].get<std::string>();
    }
    J::Fault(at + "." + member + " is not a key");
    return {};
}

} // namespace

// Index 0 and any number outside 1 to 3 fall to Quennick, so there is a line for every index.
const QVEncounterString& BoardGameText::SivvelEncounterText::GetLostText(int index) const {
    switch (index) {
    case 1: return loseBrathwen;
    case 2: return losePellis;
    case 3: return loseDraxine;
    default: return loseQuennick;
    }
}

const QVEncounterString* BoardGameText::NightEncounterText::GetWinText(BoardGameCharacter character) const {
    const auto* member = NightOf(character);
    return member ? &(this->*member->winLine) : nullptr;
}

const QVEncounterString* BoardGameText::NightEncounterText::GetLoseText(BoardGameCharacter character) const {
    const auto* member = NightOf(character);
    return member ? &(this->*member->loseLine) : nullptr;
}

// Text that yields no JSON object returns the data as constructed, with no night or NPC entries.
BoardGameText BoardGameText::Read(std::string_view text) {
    BoardGameText data;
    const JsonValue json = J::Object(text, kAssetPath);
    if (json.is_null()) {
        return data;
    }
    // A missing section is passed as a null value, which leaves that case to the section's own
    // reader.
    data.dayEncounterText = QVPortraitLocationData::Read(
        json.contains("dayEncounterText") ? json["dayEncounterText"] : JsonValue(), "dayEncounterText");
    if (json.contains("sivvelEncounterText") && json["sivvelEncounterText"].is_object()) {
        const auto& s = json["sivvelEncounterText"];
        auto& out = data.sivvelEncounterText;
        const std::string at = "sivvelEncounterText";
        out.dialogue = LineAt(s, "dialogue", at);
        out.win = LineAt(s, "win", at);
        out.loseQuennick = LineAt(s, "loseQuennick", at);
        out.loseBrathwen = LineAt(s, "loseBrathwen", at);
        out.losePellis = LineAt(s, "losePellis", at);
        out.loseDraxine = LineAt(s, "loseDraxine", at);
    } else {
        J::Fault("sivvelEncounterText is missing; the familiar says nothing");
    }
    if (json.contains("nightEncounterText") && json["nightEncounterText"].is_array()) {
        std::size_t index = 0;
        for (const auto& item : json["nightEncounterText"]) {
            // The index advances for entries that are left out too, so a report names the position
            // in the file: if the second entry is bad it is called [1], and the one after it is
            // still [2].
            const std::string at = "nightEncounterText[" + std::to_string(index++) + "]";
            if (!item.is_object()) {
                J::Fault(at + " is not an entry; left out");
                continue;
            }
            NightEncounterText night;
            night.safeText = KeyAt(item, "safeText", at);
            night.riskText = KeyAt(item, "riskText", at);
            // Walks the table, so each character's two lines are read and a missing one is
            // reported.
            for (const auto& member : kNight) {
                night.*member.winLine = LineAt(item, member.win, at);
                night.*member.loseLine = LineAt(item, member.lose, at);
            }
            data.nightEncounterText.push_back(std::move(night));
        }
    } else {
        J::Fault("nightEncounterText is missing; no night texts");
    }
    // A missing list is passed over without a report here; later lookups then find nothing and log
    // that.
    if (json.contains("npcEncounterText") && json["npcEncounterText"].is_array()) {
        std::size_t index = 0;
        for (const auto& item : json["npcEncounterText"]) {
            const std::string at = "npcEncounterText[" + std::to_string(index++) + "]";
            // The range is checked before the cast below, so a number outside it never becomes a
            // place.
            const auto place = J::Whole(item, "location", 0, 20);
            if (!place) {
                J::Fault(at + " has no known location; left out");
                continue;
            }
            NPCEncounterText meeting;
            meeting.location = static_cast<BoardGameNodePlace>(*place);
            // A missing flag, or one that is not a boolean, makes this a daytime entry.
            meeting.isLocationAtNight = item.contains("isLocationAtNight") && item["isLocationAtNight"].is_boolean() &&
                                        item["isLocationAtNight"].get<bool>();
            meeting.npc1 = LineAt(item, "npc1", at);
            meeting.npc2 = LineAt(item, "npc2", at);
            data.npcEncounterText.push_back(std::move(meeting));
        }
    }
    return data;
}

const BoardGameText::NPCEncounterText* BoardGameText::GetNPCEncounterText(BoardGameNodePlace place, bool isNight,
                                                                          BoardGameAvatarType avatar1,
                                                                          BoardGameAvatarType avatar2) const {
    for (const auto& text : npcEncounterText) {
        if (text.location != place || text.isLocationAtNight != isNight) {
            continue;
        }
        const auto a = text.npc1.speaker;
        const auto b = text.npc2.speaker;
        // The speakers match in either order: an entry spoken by A and then B also serves a query
        // for B and A. The caller therefore can't assume that npc1 is its first avatar and should
        // pick lines with GetNPCEncounterLine. The first matching entry wins.
        if ((a == avatar1 && b == avatar2) || (a == avatar2 && b == avatar1)) {
            return &text;
        }
    }
    return nullptr;
}

const BoardGameText::NPCEncounterText* BoardGameText::GetNPCEncounterData(BoardGameNodePlace place, bool isNight,
                                                                          BoardGameAvatarType avatar1,
                                                                          BoardGameAvatarType avatar2,
                                                                          bool tryFallback) const {
    const auto* text = GetNPCEncounterText(place, isNight, avatar1, avatar2);
    // A night meeting without its own text borrows the daytime one for the same place and pair.
    // For a day query this only repeats the same search.
    if (!text && tryFallback) {
        text = GetNPCEncounterText(place, false, avatar1, avatar2);
    }
    // Logged only after the fallback has failed too, with the time of day first asked for. The
    // result is then null, and the caller has to handle it.
    if (!text) {
        Logger::LogError("Encounter Text not found for Location:" + Runtime::EnumToString(place) +
                         " Night:" + (isNight ? "True" : "False") + " NPC1:" + Runtime::EnumToString(avatar1) +
                         " NPC2:" + Runtime::EnumToString(avatar2));
    }
    return text;
}

const BoardGameText::NPCEncounterText* BoardGameText::GetNPCEncounterData(const BoardGameNPCsMeetEvent& event,
                                                                          bool isNight) const {
    // The place is taken from npc0's node alone. A missing player or location becomes None rather
    // than a null access.
    const auto place = event.npc0 && event.npc0->location ? event.npc0->location->place : BoardGameNodePlace::None;
    const auto a = event.npc0 ? BoardGamePlayer::NPCPlayer2Avatar(event.npc0->id) : BoardGameAvatarType::None;
    const auto b = event.npc1 ? BoardGamePlayer::NPCPlayer2Avatar(event.npc1->id) : BoardGameAvatarType::None;
    return GetNPCEncounterData(place, isNight, a, b, true);
}

// Any avatar other than npc1's speaker gets npc2's line, so pass one of the entry's two speakers.
const QVEncounterString& BoardGameText::GetNPCEncounterLine(const NPCEncounterText& text, BoardGameAvatarType avatar) {
    return text.npc1.speaker == avatar ? text.npc1 : text.npc2;
}

} // namespace Talvorin
