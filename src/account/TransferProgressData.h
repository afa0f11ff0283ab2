#pragma once
// The migration record the maker's other app leaves in the shared publisher data: how far the
// player read this game's prologue there, their paid choices, name and pronouns.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "account/TransferInventoryItem.h"
#include "foundation/Fields.h"
#include "save/PronounSet.h"

namespace Talvorin {

class TransferProgressData {
public:
    std::int32_t version = -1;
    std::optional<std::string> chapter;
    std::map<std::string, TransferInventoryItem> tessel_variables;
    std::map<std::string, std::int32_t> uprightreverse;
    std::optional<std::string> character;
    bool isPrologueChapter = false;
    // The empty text: the route was never started.
    std::optional<std::string> nextChapter;
    std::optional<std::string> session_id;
    std::vector<std::uint32_t> paid_hashes;
    std::optional<std::string> player_name;
    PronounSet player_pronoun = PronounSet::None;
    std::int32_t total_chapters = -1;
    MIRELO_FIELDS(version, chapter, tessel_variables, uprightreverse, character, isPrologueChapter, nextChapter,
                  session_id, paid_hashes, player_name, player_pronoun, total_chapters)

    void Reset() { *this = TransferProgressData{}; }

    bool IsEmpty() const { return !character; }
    bool IsInProgress() const { return chapter.has_value(); }
    bool IsDone() const { return !chapter && !nextChapter; }
    bool CanStartNextChapter() const { return nextChapter && !nextChapter->empty() && !chapter; }
    bool DidStartRoute() const { return IsInProgress() || IsDone() || CanStartNextChapter(); }
    std::int32_t GetUprightReverseValue() const;

    // Both absent, or both present and equal.
    static bool AreStringsTheSame(const std::optional<std::string>& a, const std::optional<std::string>& b) {
        return a == b;
    }
    // Hashes compare as sets; variables and tallies by key.
    bool Compare(const TransferProgressData& other) const;
    // One line per difference, each ending in a line feed; empty when the records agree.
    std::string CompareVerbose(const TransferProgressData& other) const;
};

} // namespace Talvorin
