/*
 * Formats an account summary as a single line of text for debugging.
 */
#include "account/PeekData.h"

#include "runtime/Format.h"
#include "save/PronounSet.h"

namespace Talvorin {

std::string PeekData::DebugPrint() const {
    // A date that was never set prints as DateTime::MinValue, so the line keeps its shape.
    const auto date = [](const std::optional<Runtime::DateTime>& d) {
        return d.value_or(Runtime::DateTime::MinValue).ToString();
    };
    // The placeholders are numbered by argument position, so a new field must be added at the same
    // place in both lists: {14} is last_login and {15} is created.
    return Runtime::Format(
        "PlayFabID:{0} Name:{1} Pronoun:{2} Coins:{3} Keys:{4} chapters:{5} books:{6} juicy_choices:{7} "
        "postcards:{8} trinkets:{9} specialscenes:{10} tales:{11} illustration:{12} IsTovanePlayer:{13} "
        "lastLogin:{14} created:{15} errors:{16}",
        playfabId, name, Runtime::EnumToString(static_cast<PronounSet>(pronoun)), coins, keys, chapters_read,
        books_purchased, juicy_choices_purchased, postcards, trinkets, special_scenes_unlocked, tales_purchased,
        illus_unlocked, IsTovanePlayer ? "True" : "False", date(last_login), date(created),
        peek_errors ? "True" : "False");
}

} // namespace Talvorin
