/*
 * Compares two migration records in two ways: Compare answers yes or no and stops at the first
 * mismatch, while CompareVerbose goes through everything and collects text. Both cover the same
 * twelve fields, so a new field has to be added to each of them and to the field list in the
 * header. They differ in depth for story variables: Compare checks all five members of an item,
 * CompareVerbose only the type and the member it names.
 */
#include "account/TransferProgressData.h"

#include "runtime/Number.h"
#include "save/SaveCompare.h"

namespace Talvorin {

namespace {

std::string Line(const char* field, const std::string& mine, const std::string& other) {
    return std::string("[") + field + "] Mine:" + mine + " Other:" + other + "\n";
}

// Absent and empty text both print as nothing, although AreStringsTheSame tells them apart. A line
// with two blank values therefore means that one side is absent and the other empty.
std::string Text(const std::optional<std::string>& text) { return text.value_or(""); }

} // namespace

// Adds the tallies of all keys: 3, -1 and 2 give 4, and an empty map gives 0. The sum is a signed
// 32-bit number, so the tallies together must stay within that range.
std::int32_t TransferProgressData::GetUprightReverseValue() const {
    std::int32_t sum = 0;
    for (const auto& [id, tally] : uprightreverse)
        sum += tally;
    return sum;
}

// paid_hashes is the one field compared through SaveCompare, because a plain == on vectors would
// make the order of the hashes count.
bool TransferProgressData::Compare(const TransferProgressData& other) const {
    return version == other.version && AreStringsTheSame(chapter, other.chapter) &&
           tessel_variables == other.tessel_variables && uprightreverse == other.uprightreverse &&
           isPrologueChapter == other.isPrologueChapter && AreStringsTheSame(character, other.character) &&
           AreStringsTheSame(nextChapter, other.nextChapter) && AreStringsTheSame(session_id, other.session_id) &&
           SaveCompare::SameCountAllFound(paid_hashes, other.paid_hashes) &&
           AreStringsTheSame(player_name, other.player_name) && player_pronoun == other.player_pronoun &&
           total_chapters == other.total_chapters;
}

std::string TransferProgressData::CompareVerbose(const TransferProgressData& other) const {
    std::string out;
    if (version != other.version)
        out += Line("version", std::to_string(version), std::to_string(other.version));
    if (!AreStringsTheSame(chapter, other.chapter))
        out += Line("chapter", Text(chapter), Text(other.chapter));
    // Keys are looked up only when the sizes match; otherwise one line with both counts stands for
    // the whole map. With equal sizes, walking this record's keys is enough, because an extra key
    // on the other side implies a missing one. For keys a, b against a, c the output reports b as
    // NULL and does not name c.
    if (tessel_variables.size() == other.tessel_variables.size()) {
        for (const auto& [key, item] : tessel_variables) {
            const auto it = other.tessel_variables.find(key);
            if (it == other.tessel_variables.end())
                out += Line("tessel_variables Key", key, "NULL");
            else
                out += item.CompareVerbose(it->second);
        }
    } else {
        out += Line("tessel_variables.Count", std::to_string(tessel_variables.size()),
                    std::to_string(other.tessel_variables.size()));
    }
    // Works like the variables above, but a changed tally also names its key, as in
    // "[uprightreverse] Key:a Mine:2 Other:3".
    if (uprightreverse.size() == other.uprightreverse.size()) {
        for (const auto& [key, tally] : uprightreverse) {
            const auto it = other.uprightreverse.find(key);
            if (it == other.uprightreverse.end())
                out += Line("UprightReverse Key", key, "NULL");
            else if (it->second != tally)
                out += "[uprightreverse] Key:" + key + " Mine:" + std::to_string(tally) +
                       " Other:" + std::to_string(it->second) + "\n";
        }
    } else {
        out += Line("uprightreverse.Count", std::to_string(uprightreverse.size()),
                    std::to_string(other.uprightreverse.size()));
    }
    if (isPrologueChapter != other.isPrologueChapter)
        out += Line("isPrologueChapter", Runtime::Number::ToString(isPrologueChapter),
                    Runtime::Number::ToString(other.isPrologueChapter));
    if (!AreStringsTheSame(character, other.character))
        out += Line("character", Text(character), Text(other.character));
    if (!AreStringsTheSame(nextChapter, other.nextChapter))
        out += Line("nextChapter", Text(nextChapter), Text(other.nextChapter));
    if (!AreStringsTheSame(session_id, other.session_id))
        out += Line("session_id", Text(session_id), Text(other.session_id));
    // Each hash is looked up by value, not by position, so the same hashes in another order give
    // no line. The printed index is the position in this record.
    if (paid_hashes.size() == other.paid_hashes.size()) {
        for (std::size_t i = 0; i < paid_hashes.size(); ++i)
            if (!SaveCompare::Contains(other.paid_hashes, paid_hashes[i]))
                out += "[paid_hashes]index:" + std::to_string(i) + " Mine:" + std::to_string(paid_hashes[i]) +
                       " Other:NONE\n";
    } else {
        out += Line("paid_hashes.Count", std::to_string(paid_hashes.size()), std::to_string(other.paid_hashes.size()));
    }
    if (!AreStringsTheSame(player_name, other.player_name))
        out += Line("player_name", Text(player_name), Text(other.player_name));
    if (player_pronoun != other.player_pronoun)
        out +=
            Line("player_pronoun", Runtime::EnumToString(player_pronoun), Runtime::EnumToString(other.player_pronoun));
    if (total_chapters != other.total_chapters)
        out += Line("total_chapters", std::to_string(total_chapters), std::to_string(other.total_chapters));
    return out;
}

} // namespace Talvorin
