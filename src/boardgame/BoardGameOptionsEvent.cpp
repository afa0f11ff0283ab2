/*
 * Prints a decision as text and passes its answer on to the manager. A null option list counts as
 * an empty one, both when printing and when filtering.
 */
#include "boardgame/BoardGameOptionsEvent.h"

#include "boardgame/BoardGameManager.h"
#include "boardgame/BoardGamePlayer.h"
#include "boardgame/BoardGameUtils.h"

namespace Talvorin {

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
    // Without a manager the answer is silently dropped.
    if (optionSelect) {
        optionSelect->SetDecisionOption(option);
    }
}

// The result is a new list of copies, so the address of one of its entries is not an answer for
// Select.
BoardGameOptionList BoardGameOptionsEvent::FilterOptionsByType(BoardGameOptions::OptionType t) const {
    return options ? BoardGameUtils::FilterOptionsByType(*options, t) : BoardGameOptionList{};
}

} // namespace Talvorin
