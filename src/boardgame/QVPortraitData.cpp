/*
 * Reads a figure's portrait parts from JSON and answers lookups on them. Read fills plain lists
 * with small helpers, one for each shape of entry: pictures, single parts and head pairs. A bad
 * entry is logged and dropped while the rest of its list is kept. The sprite, mask and wig queries
 * then search those lists from front to back.
 */
#include "boardgame/QVPortraitData.h"

#include <algorithm>

#include "boardgame/BoardGameEncounterJson.h"

namespace Talvorin {

using QVPortraitPart::Body;
using QVPortraitPart::Head;
using QVPortraitPart::Misc;

namespace {

// The first entry wins when a part is listed twice. The pointer leads into the list itself, so it
// holds only while the portrait data lives and the list is unchanged. Null means the part is not
// listed, which differs from a listed part with an empty path.
template <class Part>
const std::string* SpriteOf(const std::vector<QVPortraitData::PartData<Part>>& list, Part part) {
    for (const auto& entry : list) {
        if (entry.part == part) {
            return &entry.sprite;
        }
    }
    return nullptr;
}

template <class Part>
bool Holds(const std::vector<Part>& list, Part part) {
    return std::find(list.begin(), list.end(), part) != list.end();
}

// Returns the target of the first pair that matches. Head::None therefore also stands for "no
// pair", not only for a pair that maps to it.
Head Mapped(const std::vector<std::pair<Head, Head>>& mapping, Head head) {
    for (const auto& [from, to] : mapping) {
        if (from == head) {
            return to;
        }
    }
    return Head::None;
}

} // namespace

QVPortraitData QVPortraitData::Read(std::string_view text, const std::string& source) {
    namespace J = BoardGameEncounterJson;
    QVPortraitData data;
    const JsonValue json = J::Object(text, source);
    if (json.is_null()) {
        return data;
    }
    // When no usable number comes back, the character keeps its default of None and reading goes
    // on.
    if (auto v = J::Whole(json, "character", -1, 14)) {
        data.character = static_cast<BoardGameAvatarType>(*v);
    }
    // A missing member is normal and gives null silently; only a member of the wrong type is
    // logged. The pointer leads into `json`, which outlives all the helpers below.
    auto array = [&](const char* member) -> const JsonValue* {
        if (!json.contains(member)) {
            return nullptr;
        }
        if (!json[member].is_array()) {
            J::Fault(source + ": " + member + " is not a list; left out");
            return nullptr;
        }
        return &json[member];
    };
    // The entry type is deduced from the target list, so one helper casts the number to Body, Head
    // or Misc as needed. `last` must be the bound of that same enum. An empty sprite string is
    // accepted here and kept as an entry.
    auto pictures = [&](const char* member, const char* key, int last, auto& out) {
        using Entry = typename std::decay_t<decltype(out)>::value_type;
        if (const auto* list = array(member)) {
            for (const auto& item : *list) {
                const auto v = J::Whole(item, key, -1, last);
                if (!v || !item.contains("sprite") || !item["sprite"].is_string()) {
                    J::Fault(source + ": an entry of " + member + " has no " + key + " and sprite; left out");
                    continue;
                }
                out.push_back(Entry{static_cast<decltype(Entry::part)>(*v), item["sprite"].get<std::string>()});
            }
        }
    };
    pictures("bodyData", "body", QVPortraitPart::kLastBody, data.bodyData);
    pictures("headData", "head", QVPortraitPart::kLastHead, data.headData);
    pictures("miscData", "misc", QVPortraitPart::kLastMisc, data.miscData);
    auto parts = [&](const char* member, int last, auto& out) {
        using Part = typename std::decay_t<decltype(out)>::value_type;
        if (const auto* list = array(member)) {
            for (const auto& item : *list) {
                // The range is checked as long long before narrowing to int. A value such as
                // 4294967296 would wrap to 0 in a 32-bit int and pass for a real part.
                if (item.is_number_integer() && item.get<long long>() >= -1 && item.get<long long>() <= last) {
                    out.push_back(static_cast<Part>(item.get<int>()));
                } else {
                    J::Fault(source + ": " + member + " holds an unknown value; left out");
                }
            }
        }
    };
    parts("maskedBodies", QVPortraitPart::kLastBody, data.maskedBodies);
    parts("maskedHeads", QVPortraitPart::kLastHead, data.maskedHeads);
    parts("wigMiscs", QVPortraitPart::kLastMisc, data.wigMiscs);
    parts("wiggedHeads", QVPortraitPart::kLastHead, data.wiggedHeads);
    // Both heads must be present and in range; half a pair is dropped, since it could not be
    // looked up or would have no result.
    auto mapping = [&](const char* member, const char* from, const char* to, auto& out) {
        if (const auto* list = array(member)) {
            for (const auto& item : *list) {
                const auto a = J::Whole(item, from, -1, QVPortraitPart::kLastHead);
                const auto b = J::Whole(item, to, -1, QVPortraitPart::kLastHead);
                if (!a || !b) {
                    J::Fault(source + ": an entry of " + member + " has no " + from + " and " + to + "; left out");
                    continue;
                }
                out.emplace_back(static_cast<Head>(*a), static_cast<Head>(*b));
            }
        }
    };
    // The key order matters: the first key becomes the head that Mapped searches for, the second
    // the head it returns.
    mapping("maskedHeadMapping", "unmasked", "masked", data.maskedHeadMapping);
    mapping("wigHeadMapping", "nonwigged", "wigged", data.wigHeadMapping);
    return data;
}

const std::string* QVPortraitData::GetBodySprite(Body body) const { return SpriteOf(bodyData, body); }
const std::string* QVPortraitData::GetHeadSprite(Head head) const { return SpriteOf(headData, head); }
const std::string* QVPortraitData::GetMiscSprite(Misc misc) const { return SpriteOf(miscData, misc); }
// An empty list answers false for every part. With no masked bodies the head is thus never swapped
// for a mask, but with masked bodies and no masked heads every head goes through the mapping.
bool QVPortraitData::IsBodyMasked(Body body) const { return Holds(maskedBodies, body); }
bool QVPortraitData::IsHeadMasked(Head head) const { return Holds(maskedHeads, head); }
bool QVPortraitData::IsMiscWigged(Misc misc) const { return Holds(wigMiscs, misc); }
bool QVPortraitData::IsHeadWigged(Head head) const { return Holds(wiggedHeads, head); }
Head QVPortraitData::GetMaskedVersion(Head head) const { return Mapped(maskedHeadMapping, head); }
Head QVPortraitData::GetWiggedVersion(Head head) const { return Mapped(wigHeadMapping, head); }

} // namespace Talvorin
