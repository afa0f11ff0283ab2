/*
 * Turns the JSON text of a story scene into a SceneDocument, or into an error message for the
 * first fault met. A quick way scans the blocks list straight from the text and parses only the
 * rest into a tree; when it gives up for any reason, its work is dropped and the whole text is
 * parsed and read again, which is also what words the error. Both ways run through Reader: the
 * content and variables fill lookup tables, the blocks add their names and ids, and block checks
 * then compare fields with those tables. So the head must be read before a block is checked, and
 * references to blocks further down wait until the last block is in. Ids, names and command types
 * gathered along the way are shared state of one Reader, which serves a single file.
 */
#include "engine/scenefile/SceneFileReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/scenefile/JsonTextPosition.h"
#include "engine/scenefile/JsonTree.h"
#include "engine/scenefile/SceneCommandSchema.h"
#include "engine/scenefile/SceneName.h"
#include "engine/scenefile/SceneNameTable.h"
#include "runtime/JsonSyntax.h"

namespace Engine {

namespace {

using Node = JsonTree::Node;
using Kind = JsonTree::Kind;

// The one fault that refuses the file; the message names block and command.
struct SceneFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The comparison behind member keys, Enum names, command types and FindNamed. Labels, object kinds
// and variable types are compared with plain == instead.
bool Same(std::string_view a, std::string_view b) { return SameName(a, b); }

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }
std::string FieldAt(std::string_view name) { return "field " + Quote(name); }

// Where a fault is, put into words only when there is one: a scene has tens of thousands of
// commands and none of them should pay for a message it never shows.
struct Where {
    // Used when no block is set; may be empty, and then Fail writes the message without a prefix.
    std::string fixed;          // top-level content and variables
    // When set, Text() uses the list and its index and ignores the members below.
    const char* list = nullptr; // "blocks[3]", before the block's name is known
    std::size_t listIndex = 0;
    // Text() tells "no block" by a null data pointer, not by an empty name, so a block whose name
    // is empty can still be pointed to by its id.
    std::string_view block; // a block
    std::int32_t blockId = 0;
    bool handler = false; // its handler
    bool command = false; // one of its commands
    std::size_t index = 0;
    // Negative prints as "none", so a command can be reported before its id is known or when the
    // id is unusable.
    std::int32_t itemId = -1;
    std::string_view type;

    // Builds the place from the outside in. Command 4 with id 17 and type If, in block "Intro"
    // with id 3, gives: block "Intro" (itemId 3), command 4 (itemId 17, If).
    std::string Text() const {
        if (list)
            return std::string(list) + "[" + std::to_string(listIndex) + "]";
        if (block.data() == nullptr && !command && !handler)
            return fixed;
        std::string text = "block " + Quote(block) + " (itemId " + std::to_string(blockId) + ")";
        if (handler)
            text += ", handler";
        if (command)
            text += ", command " + std::to_string(index) + " (itemId " +
                    (itemId < 0 ? std::string("none") : std::to_string(itemId)) + ", " +
                    (type.empty() ? "no type" : std::string(type)) + ")";
        return text;
    }
};

// Lets top-level places, which are known as ready text, use the same Fail and CheckAsset as places
// inside a block.
Where At(std::string text) {
    Where where;
    where.fixed = std::move(text);
    return where;
}

// Ends the reading of the file by throwing. The quick way catches the fault and only learns that
// it must give up; on the long way SceneFileReader::Read turns the text into the result's error.
[[noreturn]] void Fail(const std::string& where, const std::string& message) {
    throw SceneFault(where.empty() ? message : where + ": " + message);
}
[[noreturn]] void Fail(const Where& where, const std::string& message) { Fail(where.Text(), message); }

// The tree holds whole numbers wider than 32 bits, so the range is checked before callers narrow:
// 2147483647 passes and 2147483648 does not.
bool IsInt32(const Node& value) {
    return value.kind == Kind::Integer && value.integer >= std::numeric_limits<std::int32_t>::min() &&
           value.integer <= std::numeric_limits<std::int32_t>::max();
}

// Takes "#" with six or eight hex digits, hence the lengths 7 and 9; the short form "#fff" has
// length 4 and is refused. The length test comes first, so text[0] exists when it is read.
bool IsColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        // The cast matters: isxdigit is undefined for a negative char, which a non-ASCII byte can
        // be.
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// The variable types, by their one spelling.
constexpr std::string_view kBoolean = "Boolean", kInteger = "Integer", kFloat = "Float", kString = "String",
                           kColor = "Color", kVector2 = "Vector2", kVector3 = "Vector3", kSprite = "Sprite",
                           kTexture = "Texture", kMaterial = "Material", kObject = "Object";
// The order is also the order of the names in ReadVariables' error text, which writes " or "
// before Object, so Object has to stay last.
constexpr std::string_view kVariableTypes[] = {kBoolean, kInteger, kFloat,   kString,   kColor, kVector2,
                                               kVector3, kSprite,  kTexture, kMaterial, kObject};

// Returns the constant's own view rather than the argument, so the result can be stored in
// mVariables without depending on the text it was read from. Empty means the type is unknown.
std::string_view VariableType(std::string_view type) {
    for (std::string_view known : kVariableTypes) {
        if (type == known)
            return known;
    }
    return {};
}

// The list must have exactly `count` items, each a number; a longer list is refused, not cut.
bool IsNumbers(const SceneValue& value, std::size_t count) {
    if (!value.IsList() || value.Items().size() != count)
        return false;
    for (const SceneValue& item : value.Items()) {
        if (!item.IsNumber())
            return false;
    }
    return true;
}

bool IsAssetType(std::string_view type) { return type == kSprite || type == kTexture || type == kMaterial; }

// Whether a literal may stand for a variable type. String, the asset types and Object all end at
// the last line, since each is stored as text; whether the asset or object exists is a separate
// question, answered by CheckNamedValue.
bool ValueFits(std::string_view type, const SceneValue& value) {
    if (type == kBoolean)
        return value.IsBool();
    // SceneValue integers hold 64 bits, so the range is tested here and not left to the later
    // narrowing.
    if (type == kInteger)
        return value.IsInt() && value.AsInt() >= std::numeric_limits<std::int32_t>::min() &&
               value.AsInt() <= std::numeric_limits<std::int32_t>::max();
    if (type == kFloat)
        return value.IsNumber();
    if (type == kColor)
        return value.IsText() && IsColor(value.AsText());
    if (type == kVector2)
        return IsNumbers(value, 2);
    if (type == kVector3)
        return IsNumbers(value, 3);
    return value.IsText();
}

// Completes "expected ..." in messages. Its branches mirror those of ValueFits; a type added to
// one needs its line in the other, or the message will name the wrong form.
std::string TypeWord(std::string_view type) {
    if (type == kBoolean)
        return "a boolean";
    if (type == kInteger)
        return "a 32-bit integer";
    if (type == kFloat)
        return "a number";
    if (type == kColor)
        return "\"#rrggbb\" or \"#rrggbbaa\"";
    if (type == kVector2)
        return "[x, y]";
    if (type == kVector3)
        return "[x, y, z]";
    if (IsAssetType(type))
        return "a content path";
    if (type == kObject)
        return "an object name";
    return "text";
}

// Members of an object, refusing any the caller does not name.
class Members {
public:
    // Checks the object once on construction, so the getters below need not look for stray
    // members. In the tree an object's first key follows the object's node and each value follows
    // its key: for {"a":1,"b":2} at node 5, the keys are nodes 6 and 8 and the values 7 and 9.
    Members(const JsonTree& tree, std::uint32_t object, Where where, std::initializer_list<std::string_view> allowed)
        : mTree(tree), mObject(object), mWhere(std::move(where)) {
        const Node& node = tree.At(object);
        if (!node.IsObject())
            Fail(mWhere, "expected an object");
        std::uint32_t at = object + 1;
        for (std::uint32_t m = 0; m < node.size; ++m) {
            const std::string_view key = tree.At(at).Text();
            bool known = false;
            for (std::string_view name : allowed)
                known = known || Same(name, key);
            // Refusing unknown members catches a misspelt optional one, which would otherwise
            // quietly take its default.
            if (!known)
                Fail(mWhere, "unknown " + FieldAt(key));
            // at + 1 is the value; Next steps over all that it holds, however deep, to the
            // following key.
            at = tree.Next(at + 1);
        }
    }
    // Index 0 can mean "absent" because node 0 is the root of the tree and so is never a member's
    // value.
    const Node* Find(std::string_view name) const {
        const std::uint32_t at = mTree.Member(mObject, name);
        return at ? &mTree.At(at) : nullptr;
    }
    std::uint32_t FindIndex(std::string_view name) const { return mTree.Member(mObject, name); }
    // The view points into the tree's text or is the fallback, so it must not outlive either. A
    // missing optional member gives the fallback, but a present one of another kind, null
    // included, fails even when it is optional.
    std::string_view TextView(std::string_view name, bool required, std::string_view fallback = {}) const {
        const Node* value = Find(name);
        if (!value) {
            if (required)
                Fail(mWhere, "missing " + FieldAt(name));
            return fallback;
        }
        if (!value->IsString())
            Fail(mWhere, FieldAt(name) + ": expected text");
        return value->Text();
    }
    // Copies the text, for values that go into the document and outlive the tree.
    std::string Text(std::string_view name, bool required, std::string_view fallback = {}) const {
        return std::string(TextView(name, required, fallback));
    }
    // Same rules as TextView: the fallback is for an absent member only, and a value outside 32
    // bits is a fault, not clamped.
    std::int32_t Int(std::string_view name, bool required, std::int32_t fallback = 0) const {
        const Node* value = Find(name);
        if (!value) {
            if (required)
                Fail(mWhere, "missing " + FieldAt(name));
            return fallback;
        }
        if (!IsInt32(*value))
            Fail(mWhere, FieldAt(name) + ": expected a 32-bit integer");
        return std::int32_t(value->integer);
    }
    // Has no `required` flag: an absent number always takes the fallback. The value is narrowed
    // from double to float.
    float Float(std::string_view name, float fallback) const {
        const Node* value = Find(name);
        if (!value)
            return fallback;
        if (!value->IsNumber())
            Fail(mWhere, FieldAt(name) + ": expected a number");
        return float(value->AsDouble());
    }
    bool Bool(std::string_view name, bool fallback) const {
        const Node* value = Find(name);
        if (!value)
            return fallback;
        if (!value->IsBool())
            Fail(mWhere, FieldAt(name) + ": expected a boolean");
        return value->kind == Kind::True;
    }
    // The list's index, 0 for none.
    std::uint32_t Array(std::string_view name) const {
        // An absent list and an empty one look the same to callers, since ForItems does nothing
        // for index 0.
        const std::uint32_t at = FindIndex(name);
        if (!at)
            return 0;
        if (!mTree.At(at).IsArray())
            Fail(mWhere, FieldAt(name) + ": expected a list");
        return at;
    }
    const Where& GetWhere() const { return mWhere; }

private:
    // Held by reference: the tree must outlive this object and the views it hands out.
    const JsonTree& mTree;
    std::uint32_t mObject;
    Where mWhere;
};

// The items of a list found by Members::Array (none for 0).
template <class Fn>
void ForItems(const JsonTree& tree, std::uint32_t list, Fn&& fn) {
    // Calls fn with the item's position in the list and its node index. The two differ as soon as
    // an item is a list or object, because its own nodes lie between it and the next item.
    if (!list)
        return;
    const Node& node = tree.At(list);
    std::uint32_t at = list + 1;
    for (std::uint32_t i = 0; i < node.size; ++i) {
        fn(std::size_t(i), at);
        at = tree.Next(at);
    }
}

// Reads one file, in one of three orders: Read alone over a full tree; ReadHead, StreamBlocks,
// Read; or StreamBlocks, Read, with the tree filled in between. Read does whichever steps are
// still to do. A Reader whose step failed holds half a document and is dropped, and after a
// successful Read its document has been moved away.
class Reader {
public:
    Reader(const JsonTree& tree, std::string_view file, const SceneCheckContext& context)
        : mTree(tree), mFile(file), mContext(context) {}

    SceneDocument Read() {
        // Not yet done when the blocks were streamed first or when the whole file comes from the
        // tree.
        if (!mHeadRead)
            ReadHead();
        // After streaming, the tree's blocks list is just the empty "[]" left in its place, so the
        // blocks must not be read from it.
        if (!mStreamed)
            ReadBlocks(mBlockList);
        // mSpecs holds the types of the unchecked blocks' commands end to end. With blocks of
        // three and two commands, the first block's types start at 0 and the second's at 3.
        std::size_t specs = 0;
        // Blocks that StreamBlock checked as it read them are skipped; on the other two orders the
        // count is 0 and the loop covers them all.
        for (std::size_t b = mCheckedBlocks; b < mDoc.blocks.size(); ++b) {
            CheckBlock(mDoc.blocks[b], mSpecs.data() + specs);
            specs += mDoc.blocks[b].commands.size();
        }
        // Has to follow the last block: the deferred references are those to blocks not yet read
        // at the time.
        CheckDeferred();
        CheckStart();
        return std::move(mDoc);
    }

    // Everything but the blocks: the content and variables a block's checks look up.
    void ReadHead() {
        // The scene's own members. Any name outside this list refuses the file.
        const Members top(mTree, 0, At(""),
                          {"format", "name", "flowchart", "characters", "stages", "views", "sayDialogs", "menuDialogs",
                           "objects", "customTags", "components"});
        // A file without "format" is taken as being of the current format; a present one must
        // match exactly.
        const std::string_view format = top.TextView("format", false, SceneFileReader::kFormat);
        if (format != SceneFileReader::kFormat)
            Fail("", FieldAt("format") + ": unknown format " + Quote(format));
        mDoc.name = top.Text("name", true);
        // The order matters: ReadSceneParts looks up buttons among the objects, and ReadVariables
        // below looks up object names, so the content has to be in the tables first.
        ReadContent(top);
        ReadSceneParts(top);
        const std::uint32_t flowchart = top.FindIndex("flowchart");
        if (!flowchart)
            Fail("", "missing " + FieldAt("flowchart"));
        const Members chart(mTree, flowchart, At("flowchart"),
                            {"name", "localizationId", "autoProgress", "variables", "blocks"});
        mDoc.flowchartName = chart.Text("name", false, "Flowchart");
        mDoc.localizationId = chart.Text("localizationId", false);
        mDoc.autoProgress = chart.Bool("autoProgress", false);
        ReadVariables(chart.Array("variables"));
        // Only the index is kept here. Reading the blocks is a step of its own, so that they can
        // come from the text instead.
        mBlockList = chart.Array("blocks");
        mHeadRead = true;
    }

    // The flowchart's blocks, read straight from the text between `at` and `end` (at its "["):
    // no tree, each command checked as it is read. The end of the list, or none when the text
    // holds anything this does not take as it is (an escape, a null, a fault of any kind); the
    // caller then reads the whole file through the tree, which also words the fault.
    const char* StreamBlocks(const char* at, const char* end, bool borrowText) {
        // When true, field texts in the blocks are views of the caller's text, which must then
        // stay alive and unchanged as long as the document is used. When false they are copied
        // into the store.
        mBorrowText = borrowText;
        mAt = at;
        mEnd = end;
        // Scenes run to about a kilobyte of text a block: room for that many, grown past it.
        const std::size_t blocks = std::size_t(end - at) / 1024;
        mDoc.blocks.reserve(blocks);
        mBlockNames.Reserve(blocks);
        try {
            Expect('[');
            bool first = true;
            while (NextItem(first, ']'))
                StreamBlock();
        } catch (const NotStreamable&) {
            // Whatever was read so far stays behind in this Reader, so the caller has to drop it
            // and start with a fresh one.
            return nullptr;
        } catch (const SceneFault&) {
            // Duplicate ids and failed block checks land here. Their text is thrown away, since
            // the reading through the tree meets the fault again and words it with its place.
            return nullptr;
        }
        // Set on success only; it is what keeps Read from asking the tree for the blocks.
        mStreamed = true;
        // Points just past the closing "]", which the callers need to cut the list out of the
        // text.
        return mAt;
    }

private:
    // The signal to give up the quick way. It is kept apart from SceneFault because it need not
    // mean the file is wrong, only that the tree must read it; StreamBlocks catches it, so it does
    // not leave the class.
    struct NotStreamable {};

    // Skips the four characters JSON counts as space. Another control character stops the loop and
    // is left for whoever reads next.
    void Space() {
        // Files the content build writes have none: one look settles it.
        while (mAt != mEnd && static_cast<unsigned char>(*mAt) <= ' ' &&
               (*mAt == ' ' || *mAt == '\n' || *mAt == '\r' || *mAt == '\t'))
            ++mAt;
    }
    // Skips space but does not consume the character itself.
    bool Peek(char c) {
        Space();
        return mAt != mEnd && *mAt == c;
    }
    void Expect(char c) {
        if (!Peek(c))
            throw NotStreamable{};
        ++mAt;
    }
    // The next item of a list or member of an object: false past its end.
    bool NextItem(bool& first, char close) {
        // Testing for the closing mark before the comma makes an empty list end at once. After a
        // trailing comma this returns true, and it is the item's own reader that meets the closing
        // mark where an item must begin.
        if (Peek(close)) {
            ++mAt;
            return false;
        }
        if (!first)
            Expect(',');
        first = false;
        return true;
    }
    // Leaves the position just after the colon. The caller must read the value before the next
    // call, or that call would look for a comma in front of it.
    bool NextMember(bool& first, std::string_view& key) {
        if (!NextItem(first, '}'))
            return false;
        key = PlainString();
        Expect(':');
        return true;
    }
    // Gives a view of the raw text between the quotes, which is right only because a string with
    // an escape is refused rather than decoded. The position ends up past the closing quote.
    std::string_view PlainString() {
        Expect('"');
        // Keys and short texts end within sixteen plain bytes: one look at them settles those.
        const char* start = mAt;
        // Where the slower scan starts. It moves past the bytes already looked at, while mAt stays
        // at the start of the string so the length still counts them.
        const char* from = mAt;
#if defined(__SSE2__)
        // The load always reads sixteen bytes, so near the end of the text it would run past it;
        // short remainders go to the plain scan.
        if (mEnd - mAt >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mAt));
            // As signed bytes, control characters and everything from 0x80 on are below a space.
            const __m128i special = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))),
                _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)));
            // Bit i stands for byte i, so the lowest set bit is the first special byte. For
            // `type":"If"` and more, the quote is byte 4: the text is four bytes long and the
            // position moves on by five.
            const unsigned mask = unsigned(_mm_movemask_epi8(special));
            // Sixteen plain bytes and no quote: the string goes on, and the scan below need not
            // look at them again.
            if (mask == 0) {
                from = mAt + 16;
            } else if (const unsigned at = unsigned(__builtin_ctz(mask)); mAt[at] == '"') {
                // Taken only if the first special byte is the closing quote. A backslash, a
                // control character or a non-ASCII byte before it falls through, and
                // PlainStringEnd decides over the string from its start.
                mAt += at + 1;
                return {start, at};
            }
        }
#endif
        const char* close = JsonTree::PlainStringEnd(from, mEnd);
        if (!close)
            throw NotStreamable{};
        const std::string_view text(mAt, std::size_t(close - mAt));
        mAt = close + 1;
        return text;
    }
    // Compares the word only. In "truex" the word matches, and the caller's next look for a comma
    // or closing mark stops at the "x".
    void Word(std::string_view word) {
        // The length test comes first so that the comparison does not read past the end.
        if (std::size_t(mEnd - mAt) < word.size() || std::string_view(mAt, word.size()) != word)
            throw NotStreamable{};
        mAt += word.size();
    }
    // A field value as the tree would give it; lists of plain values only.
    SceneValue StreamValue(bool inList) {
        // The first character decides the kind of value. What matches no case is tried as a
        // number, so a null or an object ends the quick way there.
        Space();
        if (mAt == mEnd)
            throw NotStreamable{};
        switch (*mAt) {
        case '"': {
            const std::string_view text = PlainString();
            // Without borrowing the text is copied into the store. With it, the view points into
            // the file, except that an empty text becomes a default view that points nowhere.
            return SceneValue::Text(!mBorrowText ? mDoc.store->Keep(text) : text.empty() ? std::string_view() : text);
        }
        case 't': Word("true"); return SceneValue::Bool(true);
        case 'f': Word("false"); return SceneValue::Bool(false);
        case '[': {
            // Lists inside lists are left to the tree, which is why a Curve field always takes the
            // long way.
            if (inList)
                throw NotStreamable{};
            ++mAt;
            // The scratch list is shared, so this mark tells where the present list's items begin.
            const std::size_t from = mListScratch.size();
            bool first = true;
            while (NextItem(first, ']'))
                mListScratch.push_back(StreamValue(true));
            // The items are gathered first because the store needs their exact number and the text
            // does not tell it in advance.
            const std::span<SceneValue> items = mDoc.store->Make<SceneValue>(mListScratch.size() - from);
            std::copy(mListScratch.begin() + std::ptrdiff_t(from), mListScratch.end(), items.begin());
            // Drops the items but keeps the room for the next list.
            mListScratch.resize(from);
            return SceneValue::List(items);
        }
        default: {
            bool integral = true;
            // Also sets `integral`, which chooses between the two conversions below.
            const std::size_t length = Runtime::JsonSyntax::NumberLength({mAt, std::size_t(mEnd - mAt)}, integral);
            if (length == 0)
                throw NotStreamable{};
            const char* start = mAt;
            mAt += length;
            if (integral) {
                std::int64_t value = 0;
                // A whole number too large for 64 bits is not a fault here: 9223372036854775808
                // fails this conversion and is read as a double below.
                if (std::from_chars(start, mAt, value).ec == std::errc{})
                    return SceneValue::Int(value);
            }
            double value = 0;
            // A number that even a double cannot hold, such as 1e999, ends the quick way.
            if (std::from_chars(start, mAt, value).ec != std::errc{})
                throw NotStreamable{};
            return SceneValue::Number(value);
        }
        }
    }
    std::int32_t StreamInt32() {
        const SceneValue value = StreamValue(false);
        // The same range as IsInt32 on the tree, so both ways accept the same ids.
        if (!ValueFits(kInteger, value))
            throw NotStreamable{};
        return std::int32_t(value.AsInt());
    }
    // The tree's kind check, on a read value.
    static bool ValueFitsField(const SceneFieldSpec& field, const SceneValue& value) {
        // Must not accept what KindFits refuses, or a file's fate would depend on the way it was
        // read. Being stricter is allowed: it only sends the file to the tree.
        switch (field.kind) {
        case SceneFieldKind::Int: return ValueFits(kInteger, value);
        case SceneFieldKind::Float: return value.IsNumber();
        case SceneFieldKind::Bool: return value.IsBool();
        case SceneFieldKind::Vector2:
            return value.IsList() && value.Items().size() == 2 && value.Items()[0].IsNumber() &&
                   value.Items()[1].IsNumber();
        case SceneFieldKind::Color: return value.IsText() && IsColor(value.AsText());
        case SceneFieldKind::Enum:
            if (!value.IsText())
                return false;
            // The names decide only whether the value is allowed; the document keeps the text as
            // the file spells it.
            for (std::string_view name : field.names) {
                if (Same(name, value.AsText()))
                    return true;
            }
            return false;
        case SceneFieldKind::Value:
        case SceneFieldKind::Data: return value.IsBool() || value.IsNumber() || value.IsText() || value.IsList();
        case SceneFieldKind::Curve: return false; // keys are lists in a list: the tree reads them
        case SceneFieldKind::Portraits:
        case SceneFieldKind::ObjectList:
        case SceneFieldKind::AssetList:
            if (!value.IsList())
                return false;
            for (const SceneValue& item : value.Items()) {
                if (!item.IsText())
                    return false;
            }
            return true;
        // The remaining kinds are text or names of other things. Whether the named thing exists is
        // checked in CheckReferences.
        default: return value.IsText();
        }
    }
    // The rest of a command or handler object after its "{": its fixed members by name (type,
    // itemId, enabled) and its fields, checked against the type's schema.
    struct Fixed {
        // A view of the file's text. A command later takes the schema's spelling in its place, and
        // a handler copies it.
        std::string_view type;
        // Needed to tell "absent" from "given", and to notice a member given twice.
        bool hasType = false, hasId = false, hasEnabled = false;
        std::int32_t itemId = -1;
        bool enabled = true;
    };
    SceneFields StreamFields(Fixed& fixed, bool command, const SceneTypeSpec*& spec) {
        // Fields are collected unchecked because "type" may stand after them in the object, and
        // without the type there is no schema to check against.
        mFieldScratch.clear();
        bool first = true;
        std::string_view key;
        while (NextMember(first, key)) {
            // In a handler "type" is the one fixed member. An itemId or enabled there is taken as
            // a field and must be known to the handler's schema.
            if (Same(key, "type")) {
                if (fixed.hasType)
                    throw NotStreamable{};
                fixed.hasType = true;
                fixed.type = PlainString();
            } else if (command && Same(key, "itemId")) {
                if (fixed.hasId)
                    throw NotStreamable{};
                fixed.hasId = true;
                fixed.itemId = StreamInt32();
            } else if (command && Same(key, "enabled")) {
                const SceneValue value = StreamValue(false);
                if (fixed.hasEnabled || !value.IsBool())
                    throw NotStreamable{};
                fixed.hasEnabled = true;
                fixed.enabled = value.AsBool();
            } else {
                // Keeps the key as spelled in the file; it is matched with the schema once the
                // type is known.
                mFieldScratch.push_back({key, StreamValue(false)});
            }
        }
        if (!fixed.hasType || (command && !fixed.hasId))
            throw NotStreamable{};
        if (command) {
            // A run of commands of the same type reuses the last answer and skips the schema
            // lookup.
            spec = mLastSpec && Same(mLastSpec->type, fixed.type) ? mLastSpec
                                                                  : SceneCommandSchema::FindCommand(fixed.type);
            // May store null for an unknown type. The test of mLastSpec before its use above
            // allows for that.
            mLastSpec = spec;
        } else {
            spec = SceneCommandSchema::FindHandler(fixed.type);
        }
        if (!spec)
            throw NotStreamable{};
        const std::span<SceneFields::Field> room = mDoc.store->Make<SceneFields::Field>(mFieldScratch.size());
        std::uint32_t required = 0;
        for (std::size_t i = 0; i < mFieldScratch.size(); ++i) {
            // A field the schema does not know and a value of the wrong kind both end here; the
            // tree's reading then says which it was.
            const SceneFieldSpec* field = spec->Field(mFieldScratch[i].name);
            if (!field || !ValueFitsField(*field, mFieldScratch[i].value))
                throw NotStreamable{};
            // Compares schema entries, not spellings, so two spellings that match the same field
            // count as a repeat. Entries before i are already filled, so each is safe to compare.
            for (std::size_t j = 0; j < i; ++j) {
                if (room[j].spec == field)
                    throw NotStreamable{}; // a repeated field: the tree keeps the last
            }
            room[i] = {field, mFieldScratch[i].value};
            required += field->required ? 1 : 0;
        }
        // No field repeats, so a count tells whether every required one is there.
        if (required != spec->requiredCount)
            throw NotStreamable{};
        return SceneFields(room);
    }
    void StreamBlock() {
        Expect('{');
        // Built locally and moved into the document at the end, once its members have proved
        // usable.
        SceneDocument::Block block;
        // Members may come in any order, so each is noted as seen and the required ones are tested
        // after the loop.
        bool hasName = false, hasId = false, hasDescription = false, hasHandler = false, hasCommands = false;
        std::string_view name;
        const auto once = [](bool& seen) {
            if (seen)
                throw NotStreamable{};
            seen = true;
        };
        bool first = true;
        std::string_view key;
        while (NextMember(first, key)) {
            if (Same(key, "blockName")) {
                once(hasName);
                name = PlainString();
            } else if (Same(key, "itemId")) {
                once(hasId);
                block.itemId = StreamInt32();
            } else if (Same(key, "description")) {
                once(hasDescription);
                block.description = std::string(PlainString());
            } else if (Same(key, "handler")) {
                once(hasHandler);
                Expect('{');
                Fixed fixed;
                const SceneTypeSpec* spec = nullptr;
                SceneDocument::Handler handler;
                handler.fields = StreamFields(fixed, false, spec);
                handler.type = std::string(fixed.type);
                block.handler = std::move(handler);
            } else if (Same(key, "commands")) {
                once(hasCommands);
                Expect('[');
                // Commands are gathered here and copied to the store when their number is known.
                // Commands hold no blocks or commands of their own, so one scratch list serves.
                mCommandScratch.clear();
                bool firstCommand = true;
                while (NextItem(firstCommand, ']')) {
                    Expect('{');
                    Fixed fixed;
                    const SceneTypeSpec* spec = nullptr;
                    SceneDocument::Command command;
                    command.fields = StreamFields(fixed, true, spec);
                    command.itemId = fixed.itemId;
                    // The schema's text is used because it does not depend on the file's text
                    // staying alive.
                    command.type = spec->type;
                    command.enabled = fixed.enabled;
                    // The empty place is fine: a fault raised here is swallowed by StreamBlocks
                    // and worded later by the tree's reading.
                    UseId(command.itemId, Where{});
                    // Pushed in step with the commands; CheckBlock pairs the two by index.
                    mSpecs.push_back(spec);
                    mCommandScratch.push_back(std::move(command));
                }
                block.commands = mDoc.store->Make<SceneDocument::Command>(mCommandScratch.size());
                std::copy(mCommandScratch.begin(), mCommandScratch.end(), block.commands.begin());
            } else {
                // An unknown member of a block. The tree's reading names it in the error.
                throw NotStreamable{};
            }
        }
        // The number stored with the name is the index the block gets when it is pushed below, and
        // Resolve later writes it into references. Insert gives false for a name already taken.
        if (!hasName || !hasId || name.empty() || !mBlockNames.Insert(name, std::uint32_t(mDoc.blocks.size())))
            throw NotStreamable{};
        block.blockName = std::string(name);
        // Blocks and commands draw on the same set of ids, so a block may not reuse the id of a
        // command either.
        UseId(block.itemId, Where{});
        mDoc.blocks.push_back(std::move(block));
        if (mHeadRead) {
            // Checked while its text is still in the cache; what names other blocks waits for them all.
            mDeferBlocks = true;
            // mSpecs holds just this block's types at this point, since it is emptied after each
            // checked block.
            CheckBlock(mDoc.blocks.back(), mSpecs.data());
            mDeferBlocks = false;
            mSpecs.clear(); // only the unchecked blocks' types are kept
            // Tells Read where its own checking starts.
            mCheckedBlocks = mDoc.blocks.size();
        }
    }

    template <class T, class Fn>
    void ReadNamed(const Members& top, const char* section, std::vector<T>& out,
                   std::initializer_list<std::string_view> fields, Fn&& fill) {
        // Names must be unique within one section; the same name in two sections is accepted.
        std::unordered_set<std::string_view> names;
        ForItems(mTree, top.Array(section), [&](std::size_t i, std::uint32_t at) {
            // Faults met before the name is known are placed by position, such as stages[2]; after
            // it, by name.
            const Members item(mTree, at, At(std::string(section) + "[" + std::to_string(i) + "]"), fields);
            T entry;
            const std::string_view name = item.TextView("name", true);
            entry.name = std::string(name);
            const std::string where = std::string(section) + " " + Quote(entry.name);
            if (!names.insert(name).second)
                Fail(where, "duplicate name");
            // Runs before the entry is added anywhere, so while being filled an entry cannot find
            // itself.
            fill(item, entry, where);
            // Each section read through here adds its names, so an Object field may also name a
            // character, a stage, a view or a dialog.
            mObjects.insert(name);
            out.push_back(std::move(entry));
        });
    }

    // An empty path means "none" and passes, so callers can hand over optional paths as they are.
    void CheckAsset(const Where& where, std::string_view field, std::string_view path) {
        if (path.empty())
            return;
        if (path.rfind("Assets/", 0) != 0)
            Fail(where, FieldAt(field) + ": content path " + Quote(path) + " must begin with \"Assets/\"");
        // The context may come without this callback; then only the form of the path is checked.
        if (mContext.assetExists && !mContext.assetExists(path))
            Fail(where, FieldAt(field) + ": missing asset " + Quote(path));
    }

    // The sections are read in a fixed order. Links to a later section, such as a character's say
    // dialog, have to wait until the end of the method.
    void ReadContent(const Members& top) {
        ReadNamed(top, "characters", mDoc.characters,
                  {"name", "nameText", "nameColor", "portraitsFace", "portraits", "soundEffect", "sayDialog"},
                  [&](const Members& item, SceneDocument::Character& c, const std::string& where) {
                      // Without its own nameText a character shows the name it is referred to by.
                      c.nameText = item.Text("nameText", false, c.name);
                      c.nameColor = item.Text("nameColor", false, c.nameColor);
                      if (!IsColor(c.nameColor))
                          Fail(where, FieldAt("nameColor") + ": expected \"#rrggbb\" or \"#rrggbbaa\"");
                      c.portraitsFace = item.Text("portraitsFace", false, c.portraitsFace);
                      if (c.portraitsFace != "Left" && c.portraitsFace != "Right" && c.portraitsFace != "Front")
                          Fail(where, FieldAt("portraitsFace") + ": expected Left, Right or Front");
                      c.soundEffect = item.Text("soundEffect", false);
                      CheckAsset(At(where), "soundEffect", c.soundEffect);
                      c.sayDialog = item.Text("sayDialog", false);
                      std::unordered_set<std::string_view> portraitNames;
                      ForItems(mTree, item.Array("portraits"), [&](std::size_t p, std::uint32_t at) {
                          const Members portrait(mTree, at, At(where + ", portraits[" + std::to_string(p) + "]"),
                                                 {"name", "layers"});
                          SceneDocument::Portrait entry;
                          const std::string_view name = portrait.TextView("name", true);
                          entry.name = std::string(name);
                          if (!portraitNames.insert(name).second)
                              Fail(portrait.GetWhere(), "duplicate portrait " + Quote(entry.name));
                          ForItems(mTree, portrait.Array("layers"), [&](std::size_t, std::uint32_t layer) {
                              if (!mTree.At(layer).IsString())
                                  Fail(portrait.GetWhere(), FieldAt("layers") + ": expected content paths");
                              // Kept in file order, which is the order the layers are drawn in.
                              entry.layers.emplace_back(mTree.At(layer).Text());
                              CheckAsset(portrait.GetWhere(), "layers", entry.layers.back());
                          });
                          // Covers both an empty list and a missing one, because ForItems treats
                          // them alike.
                          if (entry.layers.empty())
                              Fail(portrait.GetWhere(), FieldAt("layers") + ": a portrait needs at least one layer");
                          c.portraits.push_back(std::move(entry));
                      });
                  });
        ReadNamed(
            top, "stages", mDoc.stages, {"name", "positions", "dimPortraits", "fadeDuration", "moveDuration"},
            [&](const Members& item, SceneDocument::Stage& s, const std::string& where) {
                s.dimPortraits = item.Bool("dimPortraits", false);
                s.fadeDuration = item.Float("fadeDuration", s.fadeDuration);
                s.moveDuration = item.Float("moveDuration", s.moveDuration);
                std::unordered_set<std::string_view> names;
                ForItems(mTree, item.Array("positions"), [&](std::size_t p, std::uint32_t at) {
                    const Members position(mTree, at, At(where + ", positions[" + std::to_string(p) + "]"),
                                           {"name", "x", "y"});
                    const std::string_view name = position.TextView("name", true);
                    // Unlike the name, x and y may be left out and are then 0.
                    SceneDocument::Position entry{std::string(name), position.Float("x", 0), position.Float("y", 0)};
                    if (!names.insert(name).second)
                        Fail(position.GetWhere(), "duplicate position " + Quote(entry.name));
                    s.positions.push_back(std::move(entry));
                });
            });
        ReadNamed(top, "views", mDoc.views, {"name", "x", "y", "viewSize", "sprite"},
                  [&](const Members& item, SceneDocument::View& v, const std::string& where) {
                      v.x = item.Float("x", 0);
                      v.y = item.Float("y", 0);
                      v.viewSize = item.Float("viewSize", v.viewSize);
                      // Tested after the default is applied, but the default of 0.5 passes, so
                      // only a given value can fail.
                      if (v.viewSize <= 0)
                          Fail(where, FieldAt("viewSize") + ": must be above 0");
                      v.sprite = item.Text("sprite", false);
                      CheckAsset(At(where), "sprite", v.sprite);
                  });
        ReadNamed(top, "sayDialogs", mDoc.sayDialogs,
                  {"name", "writingSpeed", "punctuationPause", "fitTextWithImage", "closeOtherDialogs"},
                  [](const Members& item, SceneDocument::Dialog& d, const std::string&) {
                      d.writingSpeed = item.Float("writingSpeed", d.writingSpeed);
                      d.punctuationPause = item.Float("punctuationPause", d.punctuationPause);
                      d.fitTextWithImage = item.Bool("fitTextWithImage", d.fitTextWithImage);
                      d.closeOtherDialogs = item.Bool("closeOtherDialogs", d.closeOtherDialogs);
                  });
        ReadNamed(top, "menuDialogs", mDoc.menuDialogs, {"name", "buttons", "timer"},
                  [&](const Members& item, SceneDocument::Dialog& d, const std::string& where) {
                      d.buttons = item.Int("buttons", false, d.buttons);
                      // Both ends are allowed: 1 and 12 pass, 0 and 13 fail.
                      if (d.buttons < 1 || d.buttons > 12)
                          Fail(where, FieldAt("buttons") + ": expected 1 to 12");
                      d.timer = item.Bool("timer", true);
                  });
        ReadNamed(top, "objects", mDoc.objects,
                  {"name",   "kind", "active", "tag",   "sprite",      "x",          "y",        "order",
                   "parent", "text", "color",  "isOn",  "value",       "minValue",   "maxValue", "clip",
                   "volume", "loop", "size",   "depth", "clickable2D", "draggable2D"},
                  [&](const Members& item, SceneDocument::Object& o, const std::string& where) {
                      ReadObject(item, o, where);
                  });
        // Say dialogs are read after the characters, so this link can be checked only now. An
        // empty name means the character has no dialog of its own.
        for (const auto& character : mDoc.characters) {
            if (!character.sayDialog.empty() && !FindNamed(mDoc.sayDialogs, character.sayDialog))
                Fail("characters " + Quote(character.name),
                     FieldAt("sayDialog") + ": unknown say dialog " + Quote(character.sayDialog));
        }
    }

    // The fields each object kind reads besides the common ones; any other is refused, so a
    // field that would do nothing never goes unnoticed.
    static std::vector<std::string_view> ObjectKindFields(std::string_view kind) {
        // Relies on ReadObject having checked the kind: whatever matches no branch gets the
        // AudioSource fields. A new kind therefore needs a branch here as well as its entry in
        // kKinds.
        if (kind == "Sprite" || kind == "Image")
            return {"sprite", "color"};
        if (kind == "Text" || kind == "InputField")
            return {"text", "color"};
        if (kind == "Button")
            return {"sprite", "color", "text"};
        if (kind == "Toggle")
            return {"sprite", "color", "text", "isOn"};
        if (kind == "Slider")
            return {"sprite", "color", "value", "minValue", "maxValue"};
        if (kind == "Camera")
            return {"size", "depth"};
        return {"clip", "volume", "loop"}; // AudioSource
    }

    void ReadObject(const Members& item, SceneDocument::Object& o, const std::string& where) {
        static constexpr std::string_view kKinds[] = {"Sprite", "Image",      "Text",        "Button", "Toggle",
                                                      "Slider", "InputField", "AudioSource", "Camera"};
        // The kind is settled first because it decides which other members are allowed.
        o.kind = item.Text("kind", false, o.kind);
        if (std::find(std::begin(kKinds), std::end(kKinds), o.kind) == std::end(kKinds))
            Fail(where, FieldAt("kind") + ": expected Sprite, Image, Text, Button, Toggle, Slider, InputField, "
                                          "AudioSource or Camera");
        const std::vector<std::string_view> own = ObjectKindFields(o.kind);
        // The union of the fields that belong to particular kinds. A field added to Members' list
        // but not here would be accepted for every kind. As it stands, a Text with a "sprite" is
        // refused even if the path is good.
        for (std::string_view field : {"sprite", "color", "text", "isOn", "value", "minValue", "maxValue", "clip",
                                       "volume", "loop", "size", "depth"}) {
            if (item.Find(field) && std::find(own.begin(), own.end(), field) == own.end())
                Fail(where, FieldAt(field) + ": not used by a " + o.kind + " object");
        }
        o.active = item.Bool("active", true);
        o.tag = item.Text("tag", false);
        o.sprite = item.Text("sprite", false);
        CheckAsset(At(where), "sprite", o.sprite);
        o.x = item.Float("x", 0);
        o.y = item.Float("y", 0);
        // Left unset when absent, because an order of 0 is a value of its own and differs from
        // having no order.
        if (item.Find("order"))
            o.order = item.Int("order", false);
        o.parent = item.Text("parent", false);
        // Only objects already read are in the list, so a parent must come earlier. This also
        // rules out an object being its own parent and any circle of parents.
        if (!o.parent.empty() && !FindNamed(mDoc.objects, o.parent))
            Fail(where, FieldAt("parent") + ": unknown object " + Quote(o.parent) + " (a parent is listed first)");
        o.text = item.Text("text", false);
        o.color = item.Text("color", false, o.color);
        if (!IsColor(o.color))
            Fail(where, FieldAt("color") + ": expected \"#rrggbb\" or \"#rrggbbaa\"");
        o.isOn = item.Bool("isOn", false);
        o.minValue = item.Float("minValue", o.minValue);
        o.maxValue = item.Float("maxValue", o.maxValue);
        // Compares after defaults: a slider that gives only minValue 2 keeps the default maxValue
        // of 1 and fails here.
        if (o.minValue > o.maxValue)
            Fail(where, FieldAt("maxValue") + ": must not be below minValue");
        // Defaults to the low end and not to 0, so minValue 2 and maxValue 5 without a value start
        // at 2 and pass the range test.
        o.value = item.Float("value", o.minValue);
        if (o.value < o.minValue || o.value > o.maxValue)
            Fail(where, FieldAt("value") + ": must be from minValue to maxValue");
        o.clip = item.Text("clip", false);
        CheckAsset(At(where), "clip", o.clip);
        o.volume = item.Float("volume", o.volume);
        if (o.volume < 0 || o.volume > 1)
            Fail(where, FieldAt("volume") + ": expected 0 to 1");
        o.loop = item.Bool("loop", false);
        o.size = item.Float("size", o.size);
        if (o.size <= 0)
            Fail(where, FieldAt("size") + ": expected more than 0");
        o.depth = item.Float("depth", o.depth);
        // Presence alone adds the component: an empty {} gives one with the defaults. The index is
        // needed, not the node, because Members works from an index.
        if (const std::uint32_t at = item.FindIndex("clickable2D")) {
            const Members c(mTree, at, At(where + ", clickable2D"), {"clickEnabled", "hoverCursor", "useEventSystem"});
            // Created with its defaults first, so that they serve as the fallbacks on the lines
            // below.
            SceneDocument::Clickable2D& click = o.clickable2D.emplace();
            click.clickEnabled = c.Bool("clickEnabled", click.clickEnabled);
            click.hoverCursor = c.Text("hoverCursor", false);
            CheckAsset(c.GetWhere(), "hoverCursor", click.hoverCursor);
            click.useEventSystem = c.Bool("useEventSystem", click.useEventSystem);
        }
        if (const std::uint32_t at = item.FindIndex("draggable2D")) {
            const Members d(mTree, at, At(where + ", draggable2D"),
                            {"dragEnabled", "returnOnCancelled", "returnOnCompleted", "returnDuration", "hoverCursor",
                             "useEventSystem"});
            SceneDocument::Draggable2D& drag = o.draggable2D.emplace();
            drag.dragEnabled = d.Bool("dragEnabled", drag.dragEnabled);
            drag.returnOnCancelled = d.Bool("returnOnCancelled", drag.returnOnCancelled);
            drag.returnOnCompleted = d.Bool("returnOnCompleted", drag.returnOnCompleted);
            drag.returnDuration = d.Float("returnDuration", drag.returnDuration);
            // 0 is allowed; only a negative duration is refused.
            if (drag.returnDuration < 0)
                Fail(d.GetWhere(), FieldAt("returnDuration") + ": must not be below 0");
            drag.hoverCursor = d.Text("hoverCursor", false);
            CheckAsset(d.GetWhere(), "hoverCursor", drag.hoverCursor);
            drag.useEventSystem = d.Bool("useEventSystem", drag.useEventSystem);
        }
    }

    // The scene's custom tags and story components, after its objects (a title card names one).
    void ReadSceneParts(const Members& top) {
        // Reading through ReadNamed also adds the tags' and components' names to mObjects.
        ReadNamed(top, "customTags", mDoc.customTags,
                  {"name", "tagStartSymbol", "tagEndSymbol", "replaceTagStartWith", "replaceTagEndWith", "enabled"},
                  [](const Members& item, SceneDocument::CustomTag& t, const std::string& where) {
                      t.tagStartSymbol = item.Text("tagStartSymbol", true);
                      // Needed besides `required`, which is content with an empty text.
                      if (t.tagStartSymbol.empty())
                          Fail(where, FieldAt("tagStartSymbol") + ": must not be empty");
                      t.tagEndSymbol = item.Text("tagEndSymbol", false);
                      t.replaceTagStartWith = item.Text("replaceTagStartWith", false);
                      t.replaceTagEndWith = item.Text("replaceTagEndWith", false);
                      t.enabled = item.Bool("enabled", true);
                  });
        ReadNamed(top, "components", mDoc.components, {"name", "type", "titleCardBtn"},
                  [&](const Members& item, SceneDocument::Component& c, const std::string& where) {
                      c.type = item.Text("type", true);
                      if (c.type != "TitleCard" && c.type != "NoWhereView" && c.type != "StoryBackButtonEnabler")
                          Fail(where, FieldAt("type") + ": expected TitleCard, NoWhereView or StoryBackButtonEnabler");
                      c.titleCardBtn = item.Text("titleCardBtn", false);
                      // Refused on the other types so that a member that would do nothing does not
                      // go unnoticed.
                      if (!c.titleCardBtn.empty() && c.type != "TitleCard")
                          Fail(where, FieldAt("titleCardBtn") + ": only a TitleCard has a button");
                      // A title card without a button is allowed; the lookups below are for a
                      // named one.
                      if (c.titleCardBtn.empty())
                          return;
                      // Looks in "objects" alone and not in mObjects, because the kind has to be
                      // read as well.
                      const SceneDocument::Object* button = FindNamed(mDoc.objects, c.titleCardBtn);
                      if (!button)
                          Fail(where, FieldAt("titleCardBtn") + ": unknown object " + Quote(c.titleCardBtn));
                      if (button->kind != "Button")
                          Fail(where, FieldAt("titleCardBtn") + ": " + Quote(c.titleCardBtn) + " is not a Button");
                  });
    }

    template <class T>
    static const T* FindNamed(const std::vector<T>& list, std::string_view name) {
        // Gives the first match, or null. The pointer goes into the vector, so it must not be kept
        // while entries can still be added.
        for (const T& entry : list) {
            if (Same(entry.name, name))
                return &entry;
        }
        return nullptr;
    }

    // Turns a node into a value that no longer depends on the tree. It does not judge the kind:
    // callers test with KindFits before or ValueFits after.
    SceneValue ToValue(std::uint32_t at) {
        const Node& node = mTree.At(at);
        switch (node.kind) {
        case Kind::False: return SceneValue::Bool(false);
        case Kind::True: return SceneValue::Bool(true);
        case Kind::Integer: return SceneValue::Int(node.integer);
        case Kind::Number: return SceneValue::Number(node.number);
        // Always copied, also when the caller lends its text, because the tree may have been
        // parsed from ParseRest's temporary string.
        case Kind::String: return SceneValue::Text(mDoc.store->Keep(node.Text()));
        case Kind::Array: {
            const std::span<SceneValue> items = mDoc.store->Make<SceneValue>(node.size);
            // Calls itself for each item, so lists within lists, as in a Curve, come out with the
            // same nesting.
            ForItems(mTree, at, [&](std::size_t i, std::uint32_t item) { items[i] = ToValue(item); });
            return SceneValue::List(items);
        }
        // A null or an object becomes a null value.
        default: return {};
        }
    }

    void ReadVariables(std::uint32_t list) {
        // Needs mObjects filled, since a variable of type Object may name one of the scene's
        // objects.
        ForItems(mTree, list, [&](std::size_t i, std::uint32_t at) {
            const Members item(mTree, at, At("variables[" + std::to_string(i) + "]"),
                               {"key", "scope", "type", "value"});
            SceneDocument::Variable v;
            const std::string_view key = item.TextView("key", true);
            v.key = std::string(key);
            const std::string where = "variable " + Quote(v.key);
            if (v.key.empty())
                Fail(item.GetWhere(), FieldAt("key") + ": must not be empty");
            // mVariables grows as the list is read, so the later of two equal keys is the one
            // reported.
            if (mVariables.Contains(key))
                Fail(where, "duplicate key");
            v.scope = item.Text("scope", false, "Private");
            if (v.scope != "Private" && v.scope != "Public" && v.scope != "Global")
                Fail(where, FieldAt("scope") + ": expected Private, Public or Global");
            // From here on the type is the constant's own view, which is what mVariables keeps.
            const std::string_view type = VariableType(item.TextView("type", true));
            if (type.empty()) {
                std::string names;
                for (std::string_view known : kVariableTypes)
                    names += (names.empty() ? "" : known == kObject ? " or " : ", ") + std::string(known);
                Fail(where, FieldAt("type") + ": expected " + names);
            }
            v.type = std::string(type);
            if (const std::uint32_t value = item.FindIndex("value")) {
                v.value = ToValue(value);
                if (!ValueFits(type, v.value))
                    Fail(where, FieldAt("value") + ": expected " + TypeWord(type));
                // Follows ValueFits, which has made sure that asset and object values are text.
                CheckNamedValue(At(where), "value", type, v.value);
            } else if (type == kBoolean || type == kInteger || type == kFloat || type == kString) {
                // Defaults for the four plain types: false, empty text, and 0 for both number
                // types. A variable of another type without a value keeps a null one.
                v.value = type == kBoolean  ? SceneValue::Bool(false)
                          : type == kString ? SceneValue::Text({})
                                            : SceneValue::Int(0);
            }
            mVariables.Insert(key, type);
            mDoc.variables.push_back(std::move(v));
        });
        // Each scene has to declare these three with exactly these types, whether or not its own
        // commands use them.
        const std::pair<const char*, std::string_view> required[] = {
            {"nombre", kString}, {"pronoun", kInteger}, {"upright", kBoolean}};
        for (const auto& [key, type] : required) {
            const std::string_view* found = mVariables.Find(key);
            if (!found)
                Fail("flowchart", "missing variable " + Quote(key) + " (" + std::string(type) + ")");
            if (*found != type)
                Fail("variable " + Quote(key), FieldAt("type") + ": must be " + std::string(type));
        }
    }

    // An asset path or object name a variable's value or a command's literal names.
    void CheckNamedValue(const Where& where, std::string_view field, std::string_view type, const SceneValue& value) {
        // Expects a value that already fits the type. Other types name nothing and pass, and so do
        // an empty path and an empty object name.
        if (IsAssetType(type))
            CheckAsset(where, field, value.AsText());
        else if (type == kObject && !value.AsText().empty() && !mObjects.count(value.AsText()))
            Fail(where, FieldAt(field) + ": unknown object " + Quote(value.AsText()));
    }

    // A variable field whose spec names the types it takes.
    void CheckVariableType(const Where& where, const SceneFieldSpec& field, std::string_view key) {
        // An unknown key passes here; callers report it first. A field without names takes a
        // variable of any type.
        const std::string_view* type = mVariables.Find(key);
        if (!type || field.names.empty())
            return;
        // Collected while searching, so the list is ready for the message if no name matches.
        std::string names;
        for (std::string_view name : field.names) {
            if (name == *type)
                return;
            names += (names.empty() ? "" : " or ") + std::string(name);
        }
        Fail(where,
             FieldAt(field.name) + ": variable " + Quote(key) + " is " + std::string(*type) + ", expected " + names);
    }

    // A literal of the field's type, or the key of a variable of that type.
    void CheckData(const Where& where, const SceneFieldSpec& field, const SceneValue& value) {
        // The first name is the type of a literal; a field without names takes a number.
        const std::string_view type = field.names.empty() ? kFloat : field.names.front();
        // Text is always read as a variable key and never as a literal. For a Float field, 2.5 is
        // the number itself, while "speed" must be the key of a Float variable.
        if (value.IsText()) {
            if (!mVariables.Contains(value.AsText()))
                Fail(where, FieldAt(field.name) + ": unknown variable " + Quote(value.AsText()));
            CheckVariableType(where, field, value.AsText());
        } else if (!ValueFits(type, value)) {
            Fail(where,
                 FieldAt(field.name) + ": expected " + TypeWord(type) + " or a " + std::string(type) + " variable");
        }
    }

    // One set of ids serves blocks and commands alike, so an id names a single thing in the whole
    // scene.
    void UseId(std::int32_t id, const Where& where) {
        if (id < 0)
            Fail(where, FieldAt("itemId") + ": ids are 0 or more");
        // Ids are mostly small and dense: a bitmap for those, a set past it.
        constexpr std::int32_t kDense = 1 << 22;
        bool fresh = false;
        if (id < kDense) {
            // Grows at least to double, so ids that rise one by one do not resize it each time: at
            // size 8, id 8 gives the larger of 9 and 16.
            if (std::size_t(id) >= mDenseIds.size())
                mDenseIds.resize(std::max(std::size_t(id) + 1, mDenseIds.size() * 2), false);
            fresh = !mDenseIds[std::size_t(id)];
            mDenseIds[std::size_t(id)] = true;
        } else {
            // insert tells through its flag whether the id was new.
            fresh = mSparseIds.insert(id).second;
        }
        if (!fresh)
            Fail(where, FieldAt("itemId") + ": duplicate id " + std::to_string(id));
    }

    void ReadBlocks(std::uint32_t list) {
        // A flowchart without a blocks list passes this step and is then refused by CheckStart.
        if (list) {
            mDoc.blocks.reserve(mTree.At(list).size);
            mBlockNames.Reserve(mTree.At(list).size);
        }
        ForItems(mTree, list, [&](std::size_t b, std::uint32_t at) {
            // Used until the block's name and id are read; after that `where` names the block
            // properly.
            Where itemWhere;
            itemWhere.list = "blocks";
            itemWhere.listIndex = b;
            const Members item(mTree, at, itemWhere, {"itemId", "blockName", "description", "handler", "commands"});
            SceneDocument::Block block;
            const std::string_view name = item.TextView("blockName", true);
            block.blockName = std::string(name);
            block.itemId = item.Int("itemId", true);
            Where where;
            where.block = name;
            where.blockId = block.itemId;
            if (block.blockName.empty())
                Fail(where, FieldAt("blockName") + ": must not be empty");
            // The stored number equals the block's index in mDoc.blocks, since one block is pushed
            // for each name.
            if (!mBlockNames.Insert(name, std::uint32_t(mDoc.blocks.size())))
                Fail(where, "duplicate block name");
            UseId(block.itemId, where);
            block.description = item.Text("description", false);
            if (const std::uint32_t handler = item.FindIndex("handler"))
                block.handler = ReadHandler(handler, where);
            const std::uint32_t commands = item.Array("commands");
            // The tree knows the number of commands, so they are read straight into their final
            // place, with no scratch list.
            if (commands)
                block.commands = mDoc.store->Make<SceneDocument::Command>(mTree.At(commands).size);
            ForItems(mTree, commands,
                     [&](std::size_t c, std::uint32_t command) { block.commands[c] = ReadCommand(command, where, c); });
            mDoc.blocks.push_back(std::move(block));
        });
    }

    SceneDocument::Handler ReadHandler(std::uint32_t at, const Where& blockWhere) {
        // Copies the block's place and adds to it, so that the message names both the block and
        // its handler.
        Where where = blockWhere;
        where.handler = true;
        const Node& value = mTree.At(at);
        if (!value.IsObject())
            Fail(where, "expected an object");
        SceneDocument::Handler handler;
        // The type is looked up by itself because the other members can be judged only against its
        // schema.
        const std::uint32_t type = mTree.Member(at, "type");
        if (!type || !mTree.At(type).IsString())
            Fail(where, "missing " + FieldAt("type"));
        handler.type = std::string(mTree.At(type).Text());
        const SceneTypeSpec* spec = SceneCommandSchema::FindHandler(handler.type);
        if (!spec) {
            // Tells a type that is known but refused from one nobody knows, so the writer of the
            // scene learns which it is.
            const std::string_view reason = SceneCommandSchema::RefusalReason(handler.type);
            Fail(where, reason.empty()
                            ? "unknown handler type " + Quote(handler.type)
                            : "handler type " + Quote(handler.type) + " is not supported: " + std::string(reason));
        }
        // The stray-member check happens here against the schema; Members is not used, as its list
        // of names is fixed.
        handler.fields = ReadFields(at, *spec, where, {"type"});
        return handler;
    }

    SceneDocument::Command ReadCommand(std::uint32_t at, const Where& blockWhere, std::size_t index) {
        SceneDocument::Command command;
        Where where = blockWhere;
        where.command = true;
        where.index = index;
        const Node& value = mTree.At(at);
        if (!value.IsObject())
            Fail(where, "expected an object");
        // Node indices of the three fixed members, 0 while not found. One walk finds them all, and
        // a later member of the same name replaces an earlier one.
        std::uint32_t type = 0, id = 0, enabled = 0;
        {
            std::uint32_t member = at + 1;
            for (std::uint32_t m = 0; m < value.size; ++m) {
                const std::string_view key = mTree.At(member).Text();
                if (Same(key, "type"))
                    type = member + 1;
                else if (Same(key, "itemId"))
                    id = member + 1;
                else if (Same(key, "enabled"))
                    enabled = member + 1;
                member = mTree.Next(member + 1);
            }
        }
        // The place is filled in as far as the file allows before the first test, so even a fault
        // about a missing id can show the type, and the other way round.
        if (type && mTree.At(type).IsString())
            where.type = mTree.At(type).Text();
        if (id && IsInt32(mTree.At(id)))
            where.itemId = std::int32_t(mTree.At(id).integer);
        command.itemId = where.itemId;
        // Covers a missing type, an empty one and one that is not text.
        if (where.type.empty())
            Fail(where, "missing " + FieldAt("type"));
        // The three tests go from absent to wrong kind to negative or duplicate, so each gets its
        // own message; the later ones rely on the earlier.
        if (!id)
            Fail(where, "missing " + FieldAt("itemId"));
        if (!IsInt32(mTree.At(id)))
            Fail(where, FieldAt("itemId") + ": expected a 32-bit integer");
        UseId(command.itemId, where);
        // The same shortcut as in StreamFields; FindCommand is asked only when the type changes.
        const SceneTypeSpec* spec =
            mLastSpec && Same(mLastSpec->type, where.type) ? mLastSpec : SceneCommandSchema::FindCommand(where.type);
        mLastSpec = spec;
        if (!spec) {
            const std::string_view reason = SceneCommandSchema::RefusalReason(where.type);
            Fail(where, reason.empty()
                            ? "unknown command type " + Quote(where.type)
                            : "command type " + Quote(where.type) + " is not supported: " + std::string(reason));
        }
        command.type = spec->type;
        // One entry per command in file order. Read hands each block its stretch by counting
        // commands, so a command added without its entry would shift the types of all that follow.
        mSpecs.push_back(spec);
        if (enabled) {
            if (!mTree.At(enabled).IsBool())
                Fail(where, FieldAt("enabled") + ": expected a boolean");
            command.enabled = mTree.At(enabled).kind == Kind::True;
        }
        command.fields = ReadFields(at, *spec, where, {"type", "itemId", "enabled"});
        return command;
    }

    // Names and value types; references are resolved once every block is known.
    SceneFields ReadFields(std::uint32_t at, const SceneTypeSpec& spec, const Where& where,
                           std::initializer_list<std::string_view> reserved) {
        const Node& object = mTree.At(at);
        const auto isReserved = [&](std::string_view key) {
            for (std::string_view name : reserved) {
                if (Same(name, key))
                    return true;
            }
            return false;
        };
        // Counts the members that become fields, to size the room in the store. Repeated fields
        // count too, so the room can be larger than what is used.
        std::size_t fieldCount = 0;
        for (std::uint32_t m = 0, member = at + 1; m < object.size; ++m, member = mTree.Next(member + 1))
            fieldCount += isReserved(mTree.At(member).Text()) ? 0 : 1;
        const std::span<SceneFields::Field> room = mDoc.store->Make<SceneFields::Field>(fieldCount);
        std::size_t count = 0;
        std::uint32_t member = at + 1;
        for (std::uint32_t m = 0; m < object.size; ++m) {
            const std::string_view key = mTree.At(member).Text();
            const std::uint32_t value = member + 1;
            // Moved on before the `continue` below, so a reserved member is stepped over as well.
            member = mTree.Next(value);
            if (isReserved(key))
                continue;
            const SceneFieldSpec* field = spec.Field(key);
            if (!field)
                Fail(where, "unknown " + FieldAt(key));
            if (!KindFits(*field, mTree.At(value), value))
                Fail(where, FieldAt(key) + ": expected " + KindWord(*field));
            // A later member of the same name replaces the earlier one.
            std::size_t slot = 0;
            // Finds the field's earlier slot or the first free one. For a, b, a the third member
            // lands in slot 0 and the count stays 2, so the later value replaces the first and
            // keeps its place.
            while (slot < count && room[slot].spec != field)
                ++slot;
            room[slot] = {field, ToValue(value)};
            count = std::max(count, slot + 1);
        }
        // Only the used part of the room, leaving out slots that repeats did not need.
        const SceneFields fields(room.first(count));
        // Runs over the schema and not the file, because it looks for what is absent.
        for (const SceneFieldSpec& field : spec.fields) {
            if (field.required && !fields.Contains(field.name))
                Fail(where, "missing " + FieldAt(field.name));
        }
        return fields;
    }

    // Judges the form only; names are looked up in CheckReferences. ValueFitsField answers the
    // same question for streamed values, so a new field kind has to be added to both.
    bool KindFits(const SceneFieldSpec& field, const Node& value, std::uint32_t at) const {
        switch (field.kind) {
        case SceneFieldKind::Int: return IsInt32(value);
        case SceneFieldKind::Float: return value.IsNumber();
        case SceneFieldKind::Bool: return value.IsBool();
        case SceneFieldKind::Vector2:
            // The items are at + 1 and at + 2 only if the first takes a single node. The tests run
            // left to right, so a first item that is itself a list stops them before the second is
            // read.
            return value.IsArray() && value.size == 2 && mTree.At(at + 1).IsNumber() && mTree.At(at + 2).IsNumber();
        case SceneFieldKind::Color: return value.IsString() && IsColor(value.Text());
        case SceneFieldKind::Enum:
            if (!value.IsString())
                return false;
            for (std::string_view name : field.names) {
                if (Same(name, value.Text()))
                    return true;
            }
            return false;
        case SceneFieldKind::Value:
        case SceneFieldKind::Data: return value.IsBool() || value.IsNumber() || value.IsString() || value.IsArray();
        case SceneFieldKind::Curve: {
            if (!value.IsArray())
                return false;
            bool keys = true;
            ForItems(mTree, at, [&](std::size_t, std::uint32_t item) {
                // Each key is a list of exactly two numbers, found the same way as a Vector2's. An
                // empty curve passes.
                keys = keys && mTree.At(item).IsArray() && mTree.At(item).size == 2 && mTree.At(item + 1).IsNumber() &&
                       mTree.At(item + 2).IsNumber();
            });
            return keys;
        }
        case SceneFieldKind::Portraits:
        case SceneFieldKind::ObjectList:
        case SceneFieldKind::AssetList: {
            if (!value.IsArray())
                return false;
            bool texts = true;
            ForItems(mTree, at, [&](std::size_t, std::uint32_t item) { texts = texts && mTree.At(item).IsString(); });
            return texts;
        }
        default: return value.IsString();
        }
    }

    // Completes "expected ..." for a value that KindFits refused, so its cases follow the same
    // order.
    static std::string KindWord(const SceneFieldSpec& field) {
        switch (field.kind) {
        case SceneFieldKind::Int: return "a 32-bit integer";
        case SceneFieldKind::Float: return "a number";
        case SceneFieldKind::Bool: return "a boolean";
        case SceneFieldKind::Vector2: return "[x, y]";
        case SceneFieldKind::Color: return "\"#rrggbb\" or \"#rrggbbaa\"";
        case SceneFieldKind::Enum: {
            std::string names;
            for (std::string_view name : field.names)
                names += (names.empty() ? "" : ", ") + std::string(name);
            return "one of " + names;
        }
        case SceneFieldKind::Value: return "a boolean, number, text or list of numbers";
        case SceneFieldKind::Data:
            return TypeWord(field.names.empty() ? kFloat : field.names.front()) + " or a variable key";
        case SceneFieldKind::Curve: return "a list of [time, value] keys";
        case SceneFieldKind::Portraits:
        case SceneFieldKind::ObjectList:
        case SceneFieldKind::AssetList: return "a list of names";
        default: return "text";
        }
    }

    // `specs`: the type of each of the block's commands, as ReadCommand found it.
    void CheckBlock(SceneDocument::Block& block, const SceneTypeSpec* const* specs) {
        Where blockWhere;
        blockWhere.block = block.blockName;
        blockWhere.blockId = block.itemId;
        // Scratch kept across blocks: a scene has thousands of them.
        std::vector<std::string_view>& labels = mLabels;
        labels.clear();
        // Labels are collected before anything is checked, so a command may name a label that
        // stands further down in the block.
        for (std::size_t i = 0; i < block.commands.size(); ++i) {
            if (Same(specs[i]->type, "Label"))
                labels.push_back(block.commands[i].fields["key"].AsText());
        }
        // The sections open at the present command, innermost last; its size is the nesting depth.
        // For If, a command, Else, a command, End the indents come out as 0, 1, 0, 1, 0.
        std::vector<Open>& open = mOpen;
        open.clear();
        // The index of the block's priced choice, negative while there is none.
        std::int32_t pricedIndex = -1;
        for (std::size_t i = 0; i < block.commands.size(); ++i) {
            SceneDocument::Command& command = block.commands[i];
            const SceneTypeSpec& spec = *specs[i];
            Where where = blockWhere;
            where.command = true;
            where.index = i;
            where.itemId = command.itemId;
            where.type = command.type;
            // Nesting, and the indent of every command.
            if (spec.nesting == SceneTypeSpec::Nesting::Continues) {
                // Only the innermost section counts: an Else directly inside a While is refused
                // even if an If is open around it.
                if (open.empty() || !Same(open.back().type, "If"))
                    Fail(where, std::string(command.type) + " outside an If section");
                if (open.back().sawElse)
                    Fail(where, std::string(command.type) + " after the Else of its section");
                // For ElseIf this writes false, which it already was, or the test above would have
                // failed.
                open.back().sawElse = Same(command.type, "Else");
                // One less than the depth, so ElseIf and Else line up with their If; the section
                // stays open.
                command.indentLevel = std::int32_t(open.size()) - 1;
            } else if (spec.nesting == SceneTypeSpec::Nesting::Closes) {
                if (open.empty())
                    Fail(where, "End without an open If or While");
                // Popped before the indent is taken, so End lines up with the command that opened
                // its section.
                open.pop_back();
                command.indentLevel = std::int32_t(open.size());
            } else {
                // Taken before the section is pushed: the opening command has the outer indent and
                // what follows has one more.
                command.indentLevel = std::int32_t(open.size());
                if (spec.nesting == SceneTypeSpec::Nesting::Opens)
                    open.push_back({spec.type});
            }
            if (Same(spec.type, "Break")) {
                bool inLoop = false;
                // Looks through all open sections, because a Break usually stands in an If inside
                // its loop.
                for (const Open& section : open)
                    inLoop = inLoop || Same(section.type, "While");
                if (!inLoop)
                    Fail(where, "Break outside a While loop");
            }
            if (spec.isChoice && !command.fields.Contains("targetBlock"))
                Fail(where, "missing " + FieldAt("targetBlock") + ": a choice needs a target block");
            if (spec.isPriced) {
                // Counts the whole block, so two priced choices in different branches of an If are
                // refused too.
                if (pricedIndex >= 0)
                    Fail(where, "a second priced choice in this block (command " + std::to_string(pricedIndex) +
                                    " is one); a block holds one paid choice");
                pricedIndex = std::int32_t(i);
                const std::int64_t tier = command.fields["pricingTier"].AsInt();
                // A negative count in the context means the table is not known, and then only
                // negative tiers fail. With a count of 3, tiers 0 to 2 pass.
                if (tier < 0 || (mContext.pricingTierCount >= 0 && tier >= mContext.pricingTierCount))
                    Fail(where, FieldAt("pricingTier") + ": tier " + std::to_string(tier) +
                                    " is outside the price table" +
                                    (mContext.pricingTierCount >= 0
                                         ? " (0 to " + std::to_string(mContext.pricingTierCount - 1) + ")"
                                         : std::string()));
            }
            if (spec.isChoice && command.fields.Contains("URPointWeightTier") && mContext.pointTierCount >= 0) {
                const std::string_view tier = command.fields["URPointWeightTier"].AsText();
                // Any name other than Low or Medium counts as the third tier, so a point table of
                // two tiers refuses it.
                const std::int32_t index = tier == "Low" ? 0 : tier == "Medium" ? 1 : 2;
                if (index >= mContext.pointTierCount)
                    Fail(where, FieldAt("URPointWeightTier") + ": tier " + Quote(tier) +
                                    " is outside the point table (" + std::to_string(mContext.pointTierCount) +
                                    " tiers)");
            }
            // After the nesting tests, so a command that is out of place is reported as such
            // before its fields are looked at.
            CheckReferences(command.fields, spec, where, labels);
        }
        if (block.handler) {
            Where where = blockWhere;
            where.handler = true;
            // Looked up again because mSpecs holds command types only. A handler's label fields
            // are resolved within its own block.
            if (const SceneTypeSpec* spec = SceneCommandSchema::FindHandler(block.handler->type))
                CheckReferences(block.handler->fields, *spec, where, labels);
        }
        // Can be told only after the last command. It names the innermost section still open.
        if (!open.empty())
            Fail(blockWhere, "the " + std::string(open.back().type) + " section is not closed by End");
    }

    static bool HasLabel(const std::vector<std::string_view>& labels, std::string_view key) {
        for (std::string_view label : labels) {
            if (label == key)
                return true;
        }
        return false;
    }

    // A field that names its object kinds takes only those.
    void CheckNamedKind(const Where& where, const SceneFieldSpec& field, std::string_view name) const {
        // Most often there is nothing to compare: without names the field takes a thing of any
        // kind.
        if (field.names.empty())
            return;
        // Names in mObjects may belong to other sections and so have no kind. This text stands in
        // for it, matches no expected name and reads well in the message.
        std::string_view kind = "not in objects";
        if (const SceneDocument::Object* object = FindNamed(mDoc.objects, name))
            kind = object->kind;
        std::string kinds;
        for (std::size_t i = 0; i < field.names.size(); ++i) {
            if (field.names[i] == kind)
                return;
            // Joins with commas and a final "or": three names come out as A, B or C.
            kinds += (i == 0 ? "" : i + 1 == field.names.size() ? " or " : ", ") + std::string(field.names[i]);
        }
        Fail(where,
             FieldAt(field.name) + ": object " + Quote(name) + " is " + std::string(kind) + ", expected " + kinds);
    }

    // A command's fields, or a handler's.
    void CheckReferences(const SceneFields& f, const SceneTypeSpec& spec, const Where& where,
                         const std::vector<std::string_view>& labels) {
        // Counted over all fields and judged after the loop, because the two may stand in any
        // order.
        int operands = 0; // `value` and `valueVariable`, of the commands that have them
        for (const SceneFields::Field& entry : f.All()) {
            const SceneFieldSpec& field = *entry.spec;
            const std::string_view key = field.name;
            const SceneValue& value = entry.value;
            const std::string_view text = value.AsText();
            // Throws, so the lines after a call can rely on the name having been found.
            const auto unknown = [&](const char* what, std::string_view name) {
                Fail(where, FieldAt(key) + ": unknown " + what + " " + Quote(name));
            };
            switch (field.kind) {
            case SceneFieldKind::Block:
                // Most name a block read already; the others wait for the end, when all are known.
                if (!Resolve(value)) {
                    // While blocks are still being read, an unknown name may belong to a later
                    // block, so the value's address is kept for CheckDeferred. Once all are read
                    // it is a fault.
                    if (mDeferBlocks)
                        mDeferredBlocks.push_back(&value);
                    else
                        unknown("block", text);
                }
                break;
            case SceneFieldKind::Label:
                // An empty label passes as "none given".
                if (!text.empty() && !HasLabel(labels, text))
                    unknown("label", text);
                break;
            case SceneFieldKind::Character:
                // Writes the character's index in mDoc.characters into the value, like Resolve
                // does for blocks. The index holds because the list is complete by then.
                if (const auto* character = FindNamed(mDoc.characters, text))
                    Own(value).SetPlace(std::uint32_t(character - mDoc.characters.data()));
                else
                    unknown("character", text);
                break;
            case SceneFieldKind::View:
                if (!FindNamed(mDoc.views, text))
                    unknown("view", text);
                break;
            case SceneFieldKind::Stage:
                if (!FindNamed(mDoc.stages, text))
                    unknown("stage", text);
                break;
            case SceneFieldKind::SayDialog:
                if (!FindNamed(mDoc.sayDialogs, text))
                    unknown("say dialog", text);
                break;
            case SceneFieldKind::MenuDialog:
                if (!FindNamed(mDoc.menuDialogs, text))
                    unknown("menu dialog", text);
                break;
            case SceneFieldKind::Variable:
                if (!mVariables.Contains(text))
                    unknown("variable", text);
                CheckVariableType(where, field, text);
                break;
            case SceneFieldKind::Data: CheckData(where, field, value); break;
            case SceneFieldKind::Object:
                if (!mObjects.count(text))
                    unknown("object", text);
                // First that the name exists anywhere in the scene, then that it is of a kind the
                // field takes.
                CheckNamedKind(where, field, text);
                break;
            case SceneFieldKind::ObjectList:
                for (const SceneValue& item : value.Items()) {
                    if (!mObjects.count(item.AsText()))
                        unknown("object", item.AsText());
                    CheckNamedKind(where, field, item.AsText());
                }
                break;
            case SceneFieldKind::Asset: CheckAsset(where, key, text); break;
            case SceneFieldKind::AssetList:
                for (const SceneValue& item : value.Items())
                    CheckAsset(where, key, item.AsText());
                break;
            case SceneFieldKind::Scene:
                // Not checked when the context has no such callback.
                if (mContext.sceneExists && !mContext.sceneExists(text))
                    unknown("scene", text);
                break;
            case SceneFieldKind::Position: {
                // Positions belong to a stage: the one the command names, or else the first stage
                // of the scene.
                const SceneDocument::Stage* stage = f.Contains("stage")
                                                        ? FindNamed(mDoc.stages, f["stage"].AsText())
                                                        : (mDoc.stages.empty() ? nullptr : &mDoc.stages.front());
                if (!stage)
                    Fail(where, FieldAt(key) + ": the scene has no stage");
                if (!FindNamed(stage->positions, text))
                    Fail(where, FieldAt(key) + ": stage " + Quote(stage->name) + " has no position " + Quote(text));
                break;
            }
            case SceneFieldKind::Portraits: {
                if (!f.Contains("character"))
                    Fail(where, FieldAt(key) + ": portraits need a character");
                const auto* character = FindNamed(mDoc.characters, f["character"].AsText());
                for (const SceneValue& item : value.Items()) {
                    // Portrait names are looked up in the command's own character, so the same
                    // portrait name may serve several characters.
                    if (!FindNamed(character->portraits, item.AsText()))
                        Fail(where, FieldAt(key) + ": character " + Quote(character->name) + " has no portrait " +
                                        Quote(item.AsText()));
                }
                break;
            }
            case SceneFieldKind::Value: {
                // The literal has no type of its own: it must fit the variable the command works
                // on. When that variable is unknown there is nothing to compare with and the
                // literal passes here.
                const std::string_view variable = f["variable"].AsText();
                const std::string_view* type = mVariables.Find(variable);
                if (type && !ValueFits(*type, value))
                    Fail(where, FieldAt(key) + ": expected " + TypeWord(*type) + " for variable " + Quote(variable));
                if (type)
                    CheckNamedValue(where, key, *type, value);
                ++operands;
                break;
            }
            case SceneFieldKind::ValueVariable: {
                if (!mVariables.Contains(text))
                    unknown("variable", text);
                const std::string_view variable = f["variable"].AsText();
                const std::string_view* type = mVariables.Find(variable);
                const std::string_view* operandType = mVariables.Find(text);
                // No conversion between types: an Integer variable is refused where the command's
                // variable is a Float.
                if (type && operandType && *operandType != *type)
                    Fail(where, FieldAt(key) + ": variable " + Quote(text) + " is " + std::string(*operandType) +
                                    ", expected " + std::string(*type) + " as variable " + Quote(variable));
                ++operands;
                break;
            }
            default: break;
            }
        }
        // One operand, a literal or a variable; a condition needs it, SetVariable's Negate does not.
        if (operands > 1)
            Fail(where, FieldAt("valueVariable") + ": give a value or a valueVariable, not both");
        // The condition types are told by their nesting and by having a valueVariable field in the
        // schema, so commands that have no operand are not asked for one.
        if (operands == 0 && spec.nesting != SceneTypeSpec::Nesting::None && spec.Field("valueVariable"))
            Fail(where, "missing " + FieldAt("value") + " (or " + FieldAt("valueVariable") + ")");
        if (Same(spec.type, "Call") && f.Contains("startLabel")) {
            if (mDeferBlocks) {
                // The target may not have been read yet, and the label is looked for in the target
                // block, so both names wait for CheckDeferred.
                mDeferredLabels.emplace_back(f["targetBlock"].AsText(), f["startLabel"].AsText());
            } else {
                // Without deferring, all blocks are in the document already, so the target may
                // stand before or after this command.
                const SceneDocument::Block* target = mDoc.FindBlock(f["targetBlock"].AsText());
                bool found = false;
                for (const auto& other : target->commands)
                    found =
                        found || (other.type == "Label" && other.fields["key"].AsText() == f["startLabel"].AsText());
                if (!found)
                    Fail(where, FieldAt("startLabel") + ": block " + Quote(target->blockName) + " has no label " +
                                    Quote(f["startLabel"].AsText()));
            }
        }
        if (Same(spec.type, "OpenURL")) {
            const std::string_view url = f["url"].AsText();
            // The address must begin with one of these as written here.
            if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0 && url.rfind("mailto:", 0) != 0)
                Fail(where, FieldAt("url") + ": only http, https and mailto addresses open");
        }
    }

    // A block reference, marked with the block's place so that a builder need not look it up
    // again; false when no block has that name. The value lies in the document's own store.
    bool Resolve(const SceneValue& value) {
        // The table gives the block's index in mDoc.blocks, which is the place stored in the
        // value.
        const std::uint32_t* index = mBlockNames.Find(value.AsText());
        if (index)
            Own(value).SetPlace(*index);
        return index != nullptr;
    }
    // A value of the document being read, which lies in its own store.
    static SceneValue& Own(const SceneValue& value) { return const_cast<SceneValue&>(value); }

    // The block references of blocks checked as they were read; only the quick reading defers
    // them, and it words no fault (the long way does).
    void CheckDeferred() {
        // Goes over what was unknown when its block was checked. A fault here only makes the quick
        // way give up, so the message needs no exact place.
        for (const SceneValue* value : mDeferredBlocks) {
            if (!Resolve(*value))
                Fail("flowchart", "unknown block " + Quote(value->AsText()));
        }
        // Each pair is a Call's target block and start label.
        for (const auto& [name, label] : mDeferredLabels) {
            const SceneDocument::Block* target = mDoc.FindBlock(name);
            bool found = false;
            if (!target)
                Fail("flowchart", "unknown block " + Quote(name));
            for (const auto& other : target->commands)
                found = found || (other.type == "Label" && other.fields["key"].AsText() == label);
            if (!found)
                Fail("flowchart", "no label " + Quote(label));
        }
    }

    void CheckStart() {
        // One such block is enough. This runs last, so faults inside the blocks are found before
        // it.
        for (const auto& block : mDoc.blocks) {
            if (block.handler && (block.handler->type == "GameStarted" || block.handler->type == "FlowchartEnabled"))
                return;
        }
        Fail("flowchart", "no block has a start handler (GameStarted or FlowchartEnabled)");
    }

    // Names and keys below point into the parsed text, which outlives the reader.
    const JsonTree& mTree;
    std::string mFile;
    // By reference: the caller's context must live until the reading is done.
    const SceneCheckContext& mContext;
    // Filled step by step and moved out by Read.
    SceneDocument mDoc;
    // Filled by ReadVariables; the types are views of the constants above, not of the file.
    SceneNameTable<std::string_view> mVariables; // key -> type
    // Names from all the sections read by ReadNamed, in one set.
    std::unordered_set<std::string_view> mObjects;
    SceneNameTable<std::uint32_t> mBlockNames; // name -> place in the file
    std::vector<const SceneTypeSpec*> mSpecs;  // of every command not yet checked, in file order
    // The type of the latest command looked up, kept from one block to the next.
    const SceneTypeSpec* mLastSpec = nullptr;
    // One flag per small id, grown by UseId when needed.
    std::vector<bool> mDenseIds;
    std::unordered_set<std::int32_t> mSparseIds;
    // The blocks read straight from the text (StreamBlocks).
    bool mStreamed = false;
    bool mBorrowText = false; // field texts point into the file's text
    const char* mAt = nullptr;
    const char* mEnd = nullptr;
    // A streamed field before its type is known; StreamFields turns it into a SceneFields::Field.
    struct Member {
        std::string_view name; // as the file spells it
        SceneValue value;
    };
    struct Open {
        std::string_view type; // an If or While section not yet closed
        // Once set, a further ElseIf or Else in the section is refused.
        bool sawElse = false;
    };
    // Refilled for each block; the views point to the text of the block's Label commands.
    std::vector<std::string_view> mLabels;
    std::vector<Open> mOpen;
    bool mHeadRead = false;
    std::uint32_t mBlockList = 0;   // the tree's blocks list
    std::size_t mCheckedBlocks = 0; // blocks checked as they were read
    // True only while StreamBlock checks a block, when later blocks are still unknown.
    bool mDeferBlocks = false;
    // Point at values in the store, not into mDoc.blocks, so they stay good when that vector
    // grows.
    std::vector<const SceneValue*> mDeferredBlocks;
    std::vector<std::pair<std::string_view, std::string_view>> mDeferredLabels; // block, label
    // The three scratch lists keep their room between uses, which saves an allocation per command,
    // block and list.
    std::vector<Member> mFieldScratch;
    std::vector<SceneDocument::Command> mCommandScratch;
    std::vector<SceneValue> mListScratch;
};

// Skips one JSON value of a text the tree checks later: only its extent matters here.
const char* SkipValue(const char* at, const char* end) {
    // Gives the position just past the value, or null when the text ends inside it. Kinds of
    // brackets are not matched with each other: [} would count as closed, and parsing the rest
    // rejects it.
    int depth = 0;
    while (at != end) {
        const char c = *at;
        if (c == '"') {
            // Strings are stepped over whole, so brackets and commas inside them do not count. A
            // backslash takes the next character with it, or \" would seem to end the string.
            for (++at; at != end && *at != '"'; ++at) {
                if (*at == '\\' && at + 1 != end)
                    ++at;
            }
            if (at == end)
                return nullptr;
            ++at;
            // Outside brackets the string was the whole value.
            if (depth == 0)
                return at;
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0)
                return at; // the end of a plain value that closes its object or list
            // For {"a":[1]} the depth goes 1, 2, 1, 0 and the position returned is the one after
            // the last brace.
            if (--depth == 0)
                return at + 1;
        } else if (depth == 0 && (c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t')) {
            // The end of a number or a word such as true. The separator is not consumed, since the
            // caller tests it.
            return at;
        }
        ++at;
    }
    // A plain value may run to the end of the text; an open bracket may not.
    return depth == 0 ? at : nullptr;
}

// Where the flowchart's "blocks" list begins: the one member of that name in the one
// "flowchart" member of the top object. None when the text is not laid out so plainly.
const char* FindBlocks(const char* at, const char* end) {
    // All three helpers move the same `at`, so each goes on where the one before it stopped.
    const auto space = [&] {
        while (at != end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t'))
            ++at;
    };
    const auto key = [&](std::string_view& name) {
        space();
        if (at == end || *at != '"')
            return false;
        // A key with an escape is not taken, since its raw text could not be compared with the
        // name sought.
        const char* close = JsonTree::PlainStringEnd(at + 1, end);
        if (!close)
            return false;
        name = {at + 1, std::size_t(close - at - 1)};
        at = close + 1;
        space();
        if (at == end || *at != ':')
            return false;
        ++at;
        space();
        return true;
    };
    // Walks the members of the object at `at` until `want`; false when it is not there.
    const auto member = [&](std::string_view want) {
        space();
        if (at == end || *at != '{')
            return false;
        ++at;
        while (true) {
            std::string_view name;
            if (!key(name))
                return false;
            if (name == want)
                return true;
            // The values before the wanted member are only skipped here; the tree checks them
            // later.
            at = SkipValue(at, end);
            if (!at)
                return false;
            space();
            if (at == end || *at != ',')
                return false;
            ++at;
        }
    };
    // The second search starts at the value the first one found, so "blocks" is looked for inside
    // the flowchart. Repeated members are not noticed here; ParseRest counts them.
    if (!member("flowchart") || !member("blocks") || at == end || *at != '[')
        return nullptr;
    return at;
}

// The members of an object's node named `key`.
std::size_t MemberCount(const JsonTree& tree, std::uint32_t object, std::string_view key) {
    // Counts repeats, which tree.Member cannot show because it gives a single index.
    std::size_t count = 0;
    std::uint32_t at = object + 1;
    for (std::uint32_t m = 0; m < tree.At(object).size; ++m) {
        count += tree.At(at).Text() == key ? 1 : 0;
        at = tree.Next(at + 1);
    }
    return count;
}

// The "]" of a blocks list that ends the flowchart and the file ("]}}" but for spaces), as the
// content build and the exporter write it; a guess the caller confirms. None when the file
// does not end so.
const char* BlocksEndGuess(const char* blocks, const char* end) {
    // Walks back from the end: for text ending in ]}} and a newline it skips the newline, takes
    // the two braces and returns the place of the bracket.
    const char* at = end;
    for (const char expected : {'}', '}', ']'}) {
        while (at != blocks && (at[-1] == ' ' || at[-1] == '\n' || at[-1] == '\r' || at[-1] == '\t'))
            --at;
        // Testing for `blocks` first keeps the walk inside the list's own stretch of text.
        if (at == blocks || at[-1] != expected)
            return nullptr;
        --at;
    }
    return at;
}

// The text without the blocks list (from its "[" at `blocks` to `after`), parsed; false when the
// rest is not one object with one flowchart holding one blocks list.
bool ParseRest(JsonTree& tree, std::string& rest, std::string_view text, const char* blocks, const char* after) {
    // The blocks list is replaced by an empty one: {"flowchart":{"blocks":[...]}} becomes
    // {"flowchart":{"blocks":[]}}. `rest` belongs to the caller because the tree's texts may point
    // into it.
    const char* begin = text.data();
    const char* end = begin + text.size();
    rest.reserve(text.size() - std::size_t(after - blocks) + 2);
    rest.append(begin, blocks).append("[]").append(after, end);
    // Exactly one flowchart, and below exactly one blocks list: with a repeat, the streamed list
    // and the one the tree would choose could be different ones.
    if (!tree.Parse(rest) || !tree.At(0).IsObject() || MemberCount(tree, 0, "flowchart") != 1)
        return false;
    const std::uint32_t flowchart = tree.Member(0, "flowchart");
    return tree.At(flowchart).IsObject() && MemberCount(tree, flowchart, "blocks") == 1;
}

// The document is assigned only when Read succeeds, so a failed attempt leaves the result as it
// was.
bool Finish(Reader& reader, SceneReadResult& result) {
    try {
        result.document = reader.Read();
    } catch (const SceneFault&) {
        return false;
    }
    return true;
}

// The rest of the file read first, so each block is checked right after it is read; true when
// the guessed end of the blocks list was theirs and nothing is amiss.
bool ReadHeadFirst(std::string_view text, const char* blocks, const char* close, std::string_view file,
                   const SceneCheckContext& context, SceneFileReader::TextUse use, SceneReadResult& result) {
    JsonTree tree;
    std::string rest;
    // close + 1 is just past the guessed "]". A wrong guess can still parse, so the comparison
    // below is what confirms it.
    if (!ParseRest(tree, rest, text, blocks, close + 1))
        return false;
    Reader reader(tree, file, context);
    try {
        // Fills the tables first, which is what lets StreamBlock check each block at once.
        reader.ReadHead();
    } catch (const SceneFault&) {
        return false;
    }
    const char* end = text.data() + text.size();
    // Gets the end of the whole text, not the guess, so that it finds the list's true end. If
    // "variables":[] came last in the flowchart, the guess would be that list's bracket and the
    // two ends would differ.
    if (reader.StreamBlocks(blocks, end, use == SceneFileReader::TextUse::Borrowed) != close + 1)
        return false;
    return Finish(reader, result);
}

// The common case in one pass: the blocks, nearly all of a scene, read and checked straight
// from the text, and the rest through a tree of the text without them. False (nothing kept)
// when the file must go the long way.
bool ReadStreamed(std::string_view text, std::string_view file, const SceneCheckContext& context,
                  SceneFileReader::TextUse use, SceneReadResult& result) {
    const char* end = text.data() + text.size();
    // Null when the layout is unusual; the file then goes the long way at once.
    const char* blocks = FindBlocks(text.data(), end);
    if (!blocks)
        return false;
    // Tried first because checking blocks as they are read is quicker. When it fails, the blocks
    // are streamed once more below with a fresh Reader.
    if (const char* close = BlocksEndGuess(blocks, end)) {
        if (ReadHeadFirst(text, blocks, close, file, context, use, result))
            return true;
    }
    // The blocks first, then the rest once their end is known.
    JsonTree tree;
    // The tree is still empty here. The Reader holds it by reference and does not look into it
    // until Read, after ParseRest has filled it.
    Reader reader(tree, file, context);
    const char* after = reader.StreamBlocks(blocks, end, use == SceneFileReader::TextUse::Borrowed);
    std::string rest;
    // The order is needed: the list's end comes from the streaming, the tree from the parse, and
    // the checks in Finish need both.
    return after && ParseRest(tree, rest, text, blocks, after) && Finish(reader, result);
}

} // namespace

SceneReadResult SceneFileReader::Read(std::string_view text, std::string_view file, const SceneCheckContext& context,
                                      TextUse use) {
    // Faults in the scene are reported through result.error, not thrown. The quick way leaves no
    // message, so on a faulty file the long way does the reading again and words it.
    SceneReadResult result;
    if (ReadStreamed(text, file, context, use, result))
        return result;
    const std::string prefix = std::string(file) + ": ";
    JsonTree tree;
    if (!tree.Parse(text)) {
        result.error =
            prefix + "malformed JSON at " + JsonTextPosition(text, tree.ErrorOffset() + 1) + ": " + tree.Error();
        return result;
    }
    try {
        // A fresh Reader over the complete tree: nothing was streamed, so Read takes the head and
        // the blocks from the tree and checks them all at the end.
        result.document = Reader(tree, file, context).Read();
    } catch (const SceneFault& fault) {
        result.error = prefix + fault.what();
    }
    return result;
}

} // namespace Engine
