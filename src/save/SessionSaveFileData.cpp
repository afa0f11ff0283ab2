/*
 * Compares, prints and converts the device-local session record. ToJson writes each member under a
 * literal name and FromJson looks up the same names, so a rename has to be made on both sides.
 * FromJson starts from a default record and fills it through one MemberReader, which gathers
 * misfits instead of stopping at the first. Only after the whole text has been walked does
 * FromJson check that list, and it then either returns the record or throws. The record's two
 * comparisons share the Has helpers, which look for an entry equal in every field, wherever it
 * stands in the list.
 */
#include "save/SessionSaveFileData.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/Format.h"
#include "save/SaveCompare.h"

namespace Talvorin {
namespace {

using Json = nlohmann::ordered_json;

// Handed to SaveCompare::Contains as the equality test, so an entry matches by its own Compare.
// Being generic, one lambda serves all three entry types.
auto CompareWith = [](const auto& a, const auto& b) { return a.Compare(b); };
const char* Bool(bool b) { return b ? "True" : "False"; }

// Reads members, noting each one whose type does not fit its field: a record read only in
// part would be written back with made-up values, so the caller refuses it as a whole.
class MemberReader {
public:
    // Copies one member into its field if the JSON type and range fit. A missing member is not an
    // error: the field keeps the value it had, which for a fresh record is its default. The path
    // only serves the message, as in "mTarotLastSession[2]." plus "order".
    template <class T>
    void Member(const Json& object, const std::string& path, const char* name, T& field) {
        auto it = object.find(name);
        if (it == object.end()) {
            return;
        }
        if constexpr (std::is_same_v<T, bool>) {
            if (it->is_boolean()) {
                field = it->get<bool>();
                return;
            }
        } else if constexpr (std::is_integral_v<T>) {
            // True for signed and unsigned integers but not for floating-point numbers, so 1.0 in
            // an integer field counts as a wrong type.
            if (it->is_number_integer()) {
                // The parser keeps non-negative integers as unsigned and negative ones as signed.
                // Testing each in its own 64-bit type stops a huge value from wrapping before the
                // range check: 18446744073709551615 read as signed would become -1 and pass.
                if (it->is_number_unsigned()) {
                    const auto v = it->get<std::uint64_t>();
                    // For a 32-bit field 2147483647 is the last value accepted; 2147483648 falls
                    // through to the wrong-type list instead of being cut down.
                    if (v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                        field = static_cast<T>(v);
                        return;
                    }
                } else {
                    const auto v = it->get<std::int64_t>();
                    if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max()) {
                        field = static_cast<T>(v);
                        return;
                    }
                }
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (it->is_string()) {
                field = it->get<std::string>();
                return;
            }
        }
        // Reached only when no branch above stored a value, so the field is still untouched here.
        // A JSON null also ends up here, unlike a missing member.
        mWrong.push_back(path + name);
    }

    // Fills a list by running readOne on each element with the element's own path as prefix. A
    // missing list leaves the target as it was, while a present one replaces its contents. Only
    // the bare name is recorded for a non-array, as the lists sit directly under the root.
    template <class T, class Fn>
    void List(const Json& object, const char* name, std::vector<T>& list, Fn&& readOne) {
        auto it = object.find(name);
        if (it == object.end()) {
            return;
        }
        if (!it->is_array()) {
            mWrong.push_back(name);
            return;
        }
        list.clear();
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& element = (*it)[i];
            const std::string path = std::string(name) + "[" + std::to_string(i) + "]";
            T item{};
            if (element.is_object()) {
                readOne(*this, element, path + ".", item);
            } else {
                // The element still gets a default item below, so list positions keep matching the
                // JSON indices. FromJson never returns such a list, because the noted path makes
                // it throw.
                mWrong.push_back(path);
            }
            list.push_back(std::move(item));
        }
    }

    // Complete only once every Member and List call has run; empty means that all members present
    // fitted.
    const std::vector<std::string>& Wrong() const { return mWrong; }

private:
    std::vector<std::string> mWrong;
};

} // namespace

// The text starts with a line break and has none at the end, so entries can be strung together
// without a separator. The other two entry types do the same.
std::string SavedTextPoolIndex::ToString() const {
    return Runtime::Format("\nKey:{0} Category:{1} Value:{2} Timestamp:{3}", mKey, mCategory, mValue, mTimeStamp);
}

// Adds one line for each differing field, so an empty result means the two entries are equal. A
// null other is reported as a line of its own and not dereferenced.
std::string SavedTextPoolIndex::CompareVerbose(const SavedTextPoolIndex* other) const {
    if (!other) {
        return "[SavedTextPoolIndex] other is NULL\n";
    }
    std::string text;
    if (mKey != other->mKey) {
        text += Runtime::Format("[key] Mine:{0} Other:{1}\n", mKey, other->mKey);
    }
    if (mCategory != other->mCategory) {
        text += Runtime::Format("[category] Mine:{0} Other:{1}\n", mCategory, other->mCategory);
    }
    if (mValue != other->mValue) {
        text += Runtime::Format("[value] Mine:{0} Other:{1}\n", mValue, other->mValue);
    }
    if (mTimeStamp != other->mTimeStamp) {
        text += Runtime::Format("[timestamp] Mine:{0} Other:{1}\n", mTimeStamp, other->mTimeStamp);
    }
    return text;
}

std::string NewRouteBookFlag::ToString() const {
    return Runtime::Format("\nCharacters:{0} Date:{1} Seen:{2}", Runtime::EnumToString(character), date, Bool(bSeen));
}

// Tests the same three fields as Compare, so the text is empty exactly when Compare would return
// true.
std::string NewRouteBookFlag::CompareVerbose(const NewRouteBookFlag* other) const {
    if (!other) {
        return "[NewRouteBookFlag] other is NULL\n";
    }
    std::string text;
    if (character != other->character) {
        text += Runtime::Format("[character] Mine:{0} Other:{1}\n", Runtime::EnumToString(character),
                                Runtime::EnumToString(other->character));
    }
    if (date != other->date) {
        text += Runtime::Format("[data] Mine:{0} Other:{1}\n", date, other->date);
    }
    if (bSeen != other->bSeen) {
        text += Runtime::Format("[seen] Mine:{0} Other:{1}\n", Bool(bSeen), Bool(other->bSeen));
    }
    return text;
}

std::string SessionCardSave::ToString() const {
    return Runtime::Format("\nName:{0} Index:{1} Reversed:{2} order:{3}", cardName, cardIndex, Bool(isReversed), order);
}

// As with the other entries, an empty text means equal; a field added to Compare needs its own
// block here to keep that so.
std::string SessionCardSave::CompareVerbose(const SessionCardSave* other) const {
    if (!other) {
        return "[SessionCardSave] other is NULL\n";
    }
    std::string text;
    if (cardName != other->cardName) {
        text += Runtime::Format("[cardName] Mine:{0} Other:{1}\n", cardName, other->cardName);
    }
    if (cardIndex != other->cardIndex) {
        text += Runtime::Format("[cardIndex] Mine:{0} Other:{1}\n", cardIndex, other->cardIndex);
    }
    if (isReversed != other->isReversed) {
        text += Runtime::Format("[isReversed] Mine:{0} Other:{1}\n", Bool(isReversed), Bool(other->isReversed));
    }
    if (order != other->order) {
        text += Runtime::Format("[order] Mine:{0} Other:{1}\n", order, other->order);
    }
    return text;
}

bool SessionSaveFileData::Compare(const SessionSaveFileData& other) const {
    if (mVersion != other.mVersion) {
        return false;
    }
    for (const auto& i : mTarotTextIndices) {
        if (!other.HasExactTarotIndex(i)) {
            return false;
        }
    }
    for (const auto& c : mTarotLastSession) {
        if (!HasTarotSessionCard(other.mTarotLastSession, c)) {
            return false;
        }
    }
    for (const auto& f : mNewRouteFlags) {
        if (!HasNewRouteFlag(other.mNewRouteFlags, f)) {
            return false;
        }
    }
    return true;
}

// Follows the same checks as Compare but goes on after a mismatch, so one call lists them all. An
// entry without an exact match is printed whole against "NONE MATCHES", since no counterpart is
// picked to compare it with field by field.
std::string SessionSaveFileData::CompareVerbose(const SessionSaveFileData* other) const {
    if (!other) {
        return "[SessionSaveFile] other is NULL\n";
    }
    std::string text;
    if (mVersion != other->mVersion) {
        text += Runtime::Format("[mVersion] Mine:{0} Other:{1}\n", mVersion, other->mVersion);
    }
    for (const auto& i : mTarotTextIndices) {
        if (!other->HasExactTarotIndex(i)) {
            text += Runtime::Format("[KeyPairForStringInt] Mine:{0} Other:{1}\n", i.ToString(), "NONE MATCHES");
        }
    }
    for (const auto& c : mTarotLastSession) {
        if (!HasTarotSessionCard(other->mTarotLastSession, c)) {
            text += Runtime::Format("[Tarot Last SessionCardSave] Mine:{0} Other:{1}\n", c.ToString(), "NONE MATCHES");
        }
    }
    for (const auto& f : mNewRouteFlags) {
        if (!HasNewRouteFlag(other->mNewRouteFlags, f)) {
            text += Runtime::Format("[NewRouteBookFlag] Mine:{0} Other:{1}\n", f.ToString(), "NONE MATCHES");
        }
    }
    return text;
}

// Value and timestamp count too, so an entry with the same key but a newer value is not a match.
// To search by key alone, use HasTarotTextPoolKey.
bool SessionSaveFileData::HasExactTarotIndex(const SavedTextPoolIndex& index) const {
    return SaveCompare::Contains(mTarotTextIndices, index, CompareWith);
}

bool SessionSaveFileData::HasTarotSessionCard(const std::vector<SessionCardSave>& list, const SessionCardSave& card) {
    return SaveCompare::Contains(list, card, CompareWith);
}

bool SessionSaveFileData::HasNewRouteFlag(const std::vector<NewRouteBookFlag>& list, const NewRouteBookFlag& marker) {
    return SaveCompare::Contains(list, marker, CompareWith);
}

// Returns the first entry with this key, or null if there is none. The pointer leads into
// mTarotTextIndices and is for changing the entry in place; adding or erasing entries can
// invalidate it.
SavedTextPoolIndex* SessionSaveFileData::HasTarotTextPoolKey(const std::string& key) {
    for (auto& i : mTarotTextIndices) {
        if (i.mKey == key) {
            return &i;
        }
    }
    return nullptr;
}

std::string SessionSaveFileData::ToString() const {
    std::string text = "\tVERSION " + std::to_string(mVersion) + "\n";
    text += "\tTarot String Indices List\n";
    for (const auto& i : mTarotTextIndices) {
        text += i.ToString();
    }
    text += "\tTarot String Indices End\n";
    text += "\tTarot Last Session Card List\n";
    for (const auto& c : mTarotLastSession) {
        text += c.ToString();
    }
    text += "\tTarot Last Session End\n";
    text += "\tNew Route Flags List\n";
    for (const auto& f : mNewRouteFlags) {
        text += f.ToString();
    }
    text += "\tNew Route Flags End\n";
    return text;
}

std::string SessionSaveFileData::ToJson() const {
    // The ordered JSON type keeps members in the order they are inserted, so the order of the
    // assignments below is the order in the text.
    Json root = Json::object();
    root["mVersion"] = mVersion;
    Json indices = Json::array();
    for (const auto& i : mTarotTextIndices) {
        // A braced list of name and value pairs becomes a JSON object, so each entry is one object
        // in the array.
        indices.push_back(
            {{"mKey", i.mKey}, {"mCategory", i.mCategory}, {"mValue", i.mValue}, {"mTimeStamp", i.mTimeStamp}});
    }
    root["mTarotTextIndices"] = std::move(indices);
    Json cards = Json::array();
    for (const auto& c : mTarotLastSession) {
        cards.push_back(
            {{"cardName", c.cardName}, {"cardIndex", c.cardIndex}, {"isReversed", c.isReversed}, {"order", c.order}});
    }
    root["mTarotLastSession"] = std::move(cards);
    Json flags = Json::array();
    for (const auto& f : mNewRouteFlags) {
        // Written as a number because FromJson reads the character back as an integer; a name here
        // would be refused as a wrong type.
        flags.push_back({{"character", static_cast<std::int32_t>(f.character)}, {"date", f.date}, {"bSeen", f.bSeen}});
    }
    root["mNewRouteFlags"] = std::move(flags);
    // An indent of -1 gives one compact line, and false leaves non-ASCII characters unescaped. The
    // replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would throw
    // and no text would be produced.
    return root.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

SessionSaveFileData SessionSaveFileData::FromJson(const std::string& text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Parser errors are rethrown as std::invalid_argument, so callers meet the same exception
        // type for bad syntax, a non-object root and wrong member types.
        throw std::invalid_argument(e.what());
    }
    if (!root.is_object()) {
        throw std::invalid_argument("JSON parse error: the text is not an object");
    }
    SessionSaveFileData data;
    MemberReader read;
    read.Member(root, "", "mVersion", data.mVersion);
    read.List(root, "mTarotTextIndices", data.mTarotTextIndices,
              [](MemberReader& r, const Json& o, const std::string& at, SavedTextPoolIndex& i) {
                  r.Member(o, at, "mKey", i.mKey);
                  r.Member(o, at, "mCategory", i.mCategory);
                  r.Member(o, at, "mValue", i.mValue);
                  r.Member(o, at, "mTimeStamp", i.mTimeStamp);
              });
    read.List(root, "mTarotLastSession", data.mTarotLastSession,
              [](MemberReader& r, const Json& o, const std::string& at, SessionCardSave& c) {
                  r.Member(o, at, "cardName", c.cardName);
                  r.Member(o, at, "cardIndex", c.cardIndex);
                  r.Member(o, at, "isReversed", c.isReversed);
                  r.Member(o, at, "order", c.order);
              });
    read.List(root, "mNewRouteFlags", data.mNewRouteFlags,
              [](MemberReader& r, const Json& o, const std::string& at, NewRouteBookFlag& f) {
                  // Read through an integer so the number can be checked before the cast. A number
                  // outside 0..Max, such as -1, turns into None and the record is still accepted,
                  // whereas a string here is a wrong type and refuses the whole record.
                  std::int32_t character = 0;
                  r.Member(o, at, "character", character);
                  f.character = character >= 0 && character <= static_cast<std::int32_t>(Characters::Max)
                                    ? static_cast<Characters>(character)
                                    : Characters::None;
                  r.Member(o, at, "date", f.date);
                  r.Member(o, at, "bSeen", f.bSeen);
              });
    // One misfit anywhere discards everything read so far. The message joins all paths with
    // commas, for example "mVersion, mNewRouteFlags[0].date".
    if (!read.Wrong().empty()) {
        std::string names;
        for (const auto& name : read.Wrong()) {
            names += names.empty() ? name : ", " + name;
        }
        throw std::invalid_argument("members of the wrong type: " + names);
    }
    return data;
}

} // namespace Talvorin
