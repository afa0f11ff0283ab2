/*
 * Reads the postcard sets from JSON and answers lookups and counts across all of them. Broken
 * cards and sets left empty are dropped one by one, while a missing "lootBoxSets" array fails the
 * whole read.
 */
#include "boardgame/PostcardSetList.h"

#include "foundation/JsonConvert.h"
#include "foundation/Logger.h"

namespace Talvorin {

std::optional<PostcardSetList> PostcardSetList::FromJson(std::string_view text) {
    // With exceptions turned off, bad text gives a discarded value, which the check below turns
    // into nullopt.
    const JsonValue json = JsonValue::parse(text.begin(), text.end(), nullptr, false);
    auto sets = json.is_object() ? json.find("lootBoxSets") : json.end();
    if (json.is_discarded() || !json.is_object() || sets == json.end() || !sets->is_array()) {
        Logger::LogError("PostcardSetList: no \"lootBoxSets\" array");
        return std::nullopt;
    }
    PostcardSetList list;
    for (const auto& s : *sets) {
        PostcardSet set;
        set.name = s.value("name", std::string());
        set.collectionStringId = s.value("collectionStringId", std::string());
        for (const auto& p : s.value("postcards", JsonValue::array())) {
            Postcard card;
            BoardGameCharacter character = BoardGameCharacter::None;
            BoardGameNodePlace place = BoardGameNodePlace::None;
            try {
                // If reading the character throws, the place is not read and stays None, so the
                // check below drops the card.
                JsonConvert::Read(p.value("character", JsonValue(-1)), character);
                JsonConvert::Read(p.value("place", JsonValue(-1)), place);
            } catch (const std::exception&) {}
            card.character = character;
            card.place = place;
            card.messageLocKey = p.value("messageLocKey", std::string());
            if (card.character == BoardGameCharacter::None || card.place == BoardGameNodePlace::None) {
                Logger::LogError("PostcardSetList: a postcard of \"" + set.name + "\" names no character or place");
                continue;
            }
            set.postcards.push_back(std::move(card));
        }
        // Tested after the cards are filtered, so a set whose cards were all dropped is left out
        // too.
        if (set.postcards.empty()) {
            Logger::LogError("PostcardSetList: the set \"" + set.name + "\" has no postcards and is left out");
            continue;
        }
        list.lootBoxSets.push_back(std::move(set));
    }
    return list;
}

// Searches in display order; the first set with a match wins.
const Postcard* PostcardSetList::GetPostcard(const PostcardData& data) const {
    for (const auto& set : lootBoxSets) {
        if (const Postcard* p = set.GetPostcard(data)) {
            return p;
        }
    }
    return nullptr;
}

// A card listed in two sets counts twice.
int PostcardSetList::GetPostcardCount() const {
    int count = 0;
    for (const auto& set : lootBoxSets) {
        count += set.GetPostcardCount();
    }
    return count;
}

} // namespace Talvorin
