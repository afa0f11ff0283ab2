#include "boardgame/BoardGameEvents.h"

#include "boardgame/BoardGameEffects.h"
#include "boardgame/BoardGameManager.h"
#include "boardgame/BoardGamePlayer.h"
#include "boardgame/BoardGameUtils.h"

namespace Talvorin {

std::string BoardGameEvents::ToString() const { return "Event:" + Runtime::EnumToString(type); }

std::string BoardGameEffectEvent::ToString() const {
    return "Event:Effect Source:" + BoardGameUtils::PrintPlayer(source) +
           " Target:" + BoardGameUtils::PrintPlayer(target) + " Context:" + Runtime::EnumToString(context) +
           " Effect:" + BoardGameUtils::PrintEffect(effect);
}

std::string BoardGameGameOverEvent::ToString() const {
    return "Event:Game_Over Player:" + BoardGameUtils::PrintPlayer(player);
}

std::string BoardGameOptionsEvent::ToString() const {
    std::string list = "\n";
    std::size_t count = options ? options->size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        list += "Index:" + std::to_string(i) + " Option:" + (*options)[i].ToString() + "\n";
    }
    return "Event:Options Source:" + BoardGameUtils::PrintPlayer(source) +
           " Target:" + BoardGameUtils::PrintPlayer(target) + " NumOptions:" + std::to_string(count) +
           " Flags:" + BoardGameUtils::Bool(flags) + " Context:" + Runtime::EnumToString(eventContext) +
           " Options:" + list;
}

void BoardGameOptionsEvent::Select(const BoardGameOptions* option) const {
    if (optionSelect) {
        optionSelect->SetDecisionOption(option);
    }
}

BoardGameOptionList BoardGameOptionsEvent::FilterOptionsByType(BoardGameOptions::OptionType t) const {
    return options ? BoardGameUtils::FilterOptionsByType(*options, t) : BoardGameOptionList{};
}

std::string BoardGameOptionSelectedEvent::ToString() const {
    return "Event:Option_Selected Source:" + BoardGameUtils::PrintPlayer(source) +
           " Target:" + BoardGameUtils::PrintPlayer(target) + " Option:" + BoardGameUtils::PrintOption(option);
}

std::string BoardGameNPCsMovedEvent::MoveEventData::ToString() const {
    return "Move_Data Player:" + BoardGameUtils::PrintPlayer(player) + " Path:" + BoardGameUtils::PrintPath(path);
}

std::string BoardGameNPCsMovedEvent::ToString() const {
    std::string text;
    for (const auto& d : moveData) {
        text += d.ToString() + " ";
    }
    return "Event:NPCs_Moved MoveData:" + text;
}

const BoardGameNPCsMovedEvent::MoveEventData* BoardGameNPCsMovedEvent::GetData(BoardGameCharacter character) const {
    for (const auto& d : moveData) {
        if (d.player && d.player->id == character) {
            return &d;
        }
    }
    return nullptr;
}

void BoardGameNPCsMovedEvent::AddData(BoardGamePlayer* player, const BoardGamePath* path) {
    AddData(MoveEventData{player, path});
}

void BoardGameNPCsMovedEvent::AddData(const MoveEventData& record) {
    if (!record.player || !record.path || GetData(record.player->id)) {
        return;
    }
    moveData.push_back(record);
}

std::string BoardGameNPCsMeetEvent::ToString() const {
    return "Event:NPCs_Meet NPC0:" + BoardGameUtils::PrintPlayer(npc0) + " NPC1:" + BoardGameUtils::PrintPlayer(npc1) +
           " MeetType:" + Runtime::EnumToString(meetType);
}

} // namespace Talvorin
