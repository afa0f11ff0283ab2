/*
 * Picks options out of a list and turns the board game's records into log text. The print helpers
 * build on one another: an option's text is put together from the path, effect or character text
 * that its type calls for. A null record prints as "(NULL)", so callers can log without checking
 * first.
 */
#include "boardgame/BoardGameUtils.h"

#include "boardgame/BoardGameEffects.h"
#include "boardgame/BoardGamePlayer.h"

namespace Talvorin {

BoardGameOptionList BoardGameUtils::FilterOptionsByType(const BoardGameOptionList& list,
                                                        BoardGameOptions::OptionType type) {
    BoardGameOptionList result;
    for (const auto& o : list) {
        if (o.optionType == type) {
            result.push_back(o);
        }
    }
    return result;
}

// The result points at the caller's own elements, so it must not outlive the list or be used after
// the list grows or is reordered.
std::vector<const BoardGameOptions*> BoardGameUtils::FilterOptionsNonCancel(const BoardGameOptionList& list) {
    std::vector<const BoardGameOptions*> result;
    result.reserve(list.size());
    for (const auto& o : list) {
        if (o.optionType != BoardGameOptions::OptionType::Cancel) {
            result.push_back(&o);
        }
    }
    return result;
}

std::string BoardGameUtils::PrintPlayer(const BoardGamePlayer* player) {
    return player ? Runtime::EnumToString(player->id) : "(NULL)";
}

std::string BoardGameUtils::PrintEffect(const BoardGameEffects* effect) {
    return effect ? effect->ToString() : "(NULL)";
}

std::string BoardGameUtils::PrintEffects(const std::vector<BoardGameEffects*>& effects) {
    std::string text;
    for (const BoardGameEffects* e : effects) {
        text += PrintEffect(e) + "\n";
    }
    return text;
}

std::string BoardGameUtils::PrintOption(const BoardGameOptions* option) {
    return option ? option->ToString() : "(NULL)";
}

// An empty path gives an empty text, while a null node inside a path still takes up a line of its
// own.
std::string BoardGameUtils::PrintPath(const BoardGamePath* path) {
    if (!path) {
        return "(NULL)";
    }
    std::string text;
    for (const BoardGameNode* n : *path) {
        text += (n ? n->ToString() : std::string("(NULL)")) + "\n";
    }
    return text;
}

// Reads only the field that belongs to optionType, so the other fields need not be filled in.
std::string BoardGameOptions::ToString() const {
    std::string detail;
    switch (optionType) {
    case OptionType::Move: detail = BoardGameUtils::PrintPath(&path); break;
    case OptionType::SelectEffect: detail = BoardGameUtils::PrintEffect(effect); break;
    case OptionType::SelectCharacter: detail = Runtime::EnumToString(character); break;
    case OptionType::Cancel: detail = "(Cancel)"; break;
    }
    return "Option Type:" + Runtime::EnumToString(optionType) + " Option:\n" + detail;
}

} // namespace Talvorin
