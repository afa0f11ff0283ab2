#include "save/StorySaveJson.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/Serializer.h"

namespace Talvorin {
namespace {

// Raised inside the fast reader or writer when the generic front must take over.
struct NotPlain {};

// ---- writing

void WriteString(std::string& out, std::string_view text) {
    out += '"';
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            throw NotPlain{}; // UTF-8 validation and its errors stay with the front
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

void WriteInt(std::string& out, std::int64_t value) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

void WriteFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        throw NotPlain{};
    }
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos) {
        out += ".0"; // a whole double is written with its fraction
    }
}

template <class E>
void WriteEnum(std::string& out, E value) {
    const std::string name = Runtime::EnumToString(value);
    if (!name.empty() && (Runtime::Ascii::IsDigit(name[0]) || name[0] == '-')) {
        WriteInt(out, static_cast<std::int64_t>(value));
    } else {
        WriteString(out, name);
    }
}

void Key(std::string& out, const char* name, bool first = false) {
    if (!first) {
        out += ',';
    }
    out += '"';
    out += name;
    out += "\":";
}

void WriteSlot(std::string& out, const SaveFileData& slot) {
    out += '{';
    Key(out, "version", true);
    WriteInt(out, slot.version);
    Key(out, "mStoryPosition");
    WriteInt(out, slot.mStoryPosition);
    Key(out, "mName");
    WriteString(out, slot.mName);
    Key(out, "mPronounSet");
    WriteEnum(out, slot.mPronounSet);
    Key(out, "mCurrentPosition");
    WriteInt(out, slot.mCurrentPosition);
    Key(out, "mInventory");
    out += '[';
    for (std::size_t i = 0; i < slot.mInventory.size(); ++i) {
        const auto& item = slot.mInventory[i];
        out += i ? ",{" : "{";
        Key(out, "mName", true);
        WriteString(out, item.mName);
        Key(out, "mType");
        WriteEnum(out, item.mType);
        Key(out, "mValue");
        WriteInt(out, item.mValue);
        Key(out, "mStrValue");
        WriteString(out, item.mStrValue);
        Key(out, "mFloatValue");
        WriteFloat(out, item.mFloatValue);
        out += '}';
    }
    out += ']';
    Key(out, "mBlockId");
    WriteInt(out, slot.mBlockId);
    Key(out, "mChapterSaveData");
    out += '[';
    for (std::size_t i = 0; i < slot.mChapterSaveData.size(); ++i) {
        out += i ? ",{\"mKey\":" : "{\"mKey\":";
        WriteInt(out, slot.mChapterSaveData[i].mKey);
        out += ",\"mChoiceVal\":";
        WriteInt(out, slot.mChapterSaveData[i].mChoiceVal);
        out += '}';
    }
    out += ']';
    Key(out, "mCommandIds");
    out += '[';
    for (std::size_t i = 0; i < slot.mCommandIds.size(); ++i) {
        if (i) {
            out += ',';
        }
        WriteInt(out, slot.mCommandIds[i]);
    }
    out += ']';
    Key(out, "mbUnlockedReverseEnding");
    out += slot.mbUnlockedReverseEnding ? "true" : "false";
    Key(out, "mbUnlockedUprightEnding");
    out += slot.mbUnlockedUprightEnding ? "true" : "false";
    Key(out, "mUprightPosition");
    WriteInt(out, slot.mUprightPosition);
    Key(out, "mReversePosition");
    WriteInt(out, slot.mReversePosition);
    out += '}';
}

// ---- reading

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The JSON number grammar, which the standard conversions are looser than.
bool IsJsonNumber(std::string_view t) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    if (i < n && t[i] == '-') {
        ++i;
    }
    if (i >= n) {
        return false;
    }
    if (t[i] == '0') {
        ++i;
    } else if (IsDigit(t[i])) {
        while (i < n && IsDigit(t[i])) {
            ++i;
        }
    } else {
        return false;
    }
    if (i < n && t[i] == '.') {
        ++i;
        if (i >= n || !IsDigit(t[i])) {
            return false;
        }
        while (i < n && IsDigit(t[i])) {
            ++i;
        }
    }
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            ++i;
        }
        if (i >= n || !IsDigit(t[i])) {
            return false;
        }
        while (i < n && IsDigit(t[i])) {
            ++i;
        }
    }
    return i == n;
}

bool EndsNumber(const char* p, const char* end) {
    return p == end || !(IsDigit(*p) || *p == '.' || *p == 'e' || *p == 'E' || *p == '+' || *p == '-');
}

class Reader {
public:
    explicit Reader(std::string_view text) : mText(text) {}

    void SkipWs() {
        while (mPos < mText.size()) {
            char c = mText[mPos];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
                return;
            }
            ++mPos;
        }
    }
    char Peek() {
        SkipWs();
        if (mPos >= mText.size()) {
            throw NotPlain{};
        }
        return mText[mPos];
    }
    void Expect(char c) {
        if (Peek() != c) {
            throw NotPlain{};
        }
        ++mPos;
    }
    bool Consume(char c) {
        if (Peek() == c) {
            ++mPos;
            return true;
        }
        return false;
    }
    bool AtEnd() {
        SkipWs();
        return mPos == mText.size();
    }

    // Plain texts only: escapes other than the simple ones, and non-ASCII, go to the front.
    std::string String() {
        Expect('"');
        std::string out;
        while (true) {
            if (mPos >= mText.size()) {
                throw NotPlain{};
            }
            char c = mText[mPos++];
            auto u = static_cast<unsigned char>(c);
            if (c == '"') {
                return out;
            }
            if (u < 0x20 || u >= 0x80) {
                throw NotPlain{};
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (mPos >= mText.size()) {
                throw NotPlain{};
            }
            switch (mText[mPos++]) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            default:
                throw NotPlain{};
            }
        }
    }

    std::int32_t Int32() {
        SkipWs();
        std::int64_t value = 0;
        const char* begin = mText.data() + mPos;
        const char* end = mText.data() + mText.size();
        auto [p, ec] = std::from_chars(begin, end, value);
        if (ec != std::errc() || !EndsNumber(p, end) ||
            !IsJsonNumber(std::string_view(begin, static_cast<std::size_t>(p - begin))) ||
            value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
            throw NotPlain{};
        }
        mPos += static_cast<std::size_t>(p - begin);
        return static_cast<std::int32_t>(value);
    }

    float Float() {
        SkipWs();
        double value = 0;
        const char* begin = mText.data() + mPos;
        const char* end = mText.data() + mText.size();
        if (begin == end || !(IsDigit(*begin) || *begin == '-')) {
            throw NotPlain{};
        }
        auto [p, ec] = std::from_chars(begin, end, value);
        if (ec != std::errc() || !EndsNumber(p, end) ||
            !IsJsonNumber(std::string_view(begin, static_cast<std::size_t>(p - begin)))) {
            throw NotPlain{};
        }
        mPos += static_cast<std::size_t>(p - begin);
        return static_cast<float>(value);
    }

    bool Bool() {
        SkipWs();
        if (mText.substr(mPos, 4) == "true") {
            mPos += 4;
            return true;
        }
        if (mText.substr(mPos, 5) == "false") {
            mPos += 5;
            return false;
        }
        throw NotPlain{};
    }

    template <class E>
    E Enum() {
        E value{};
        if (!Runtime::TryParseEnum(String(), value, true)) {
            throw NotPlain{}; // the front substitutes and logs
        }
        return value;
    }

    // Any value of a member this record does not have.
    void Skip(int depth = 0) {
        if (depth > 64) {
            throw NotPlain{};
        }
        char c = Peek();
        if (c == '"') {
            String();
        } else if (c == '{') {
            ++mPos;
            if (Consume('}')) {
                return;
            }
            do {
                String();
                Expect(':');
                Skip(depth + 1);
            } while (Consume(','));
            Expect('}');
        } else if (c == '[') {
            ++mPos;
            if (Consume(']')) {
                return;
            }
            do {
                Skip(depth + 1);
            } while (Consume(','));
            Expect(']');
        } else if (c == 't' || c == 'f') {
            Bool();
        } else {
            Float();
        }
    }

    template <class Fn>
    void Object(Fn&& member) {
        Expect('{');
        if (Consume('}')) {
            return;
        }
        do {
            std::string key = String();
            Expect(':');
            member(key);
        } while (Consume(','));
        Expect('}');
    }

    template <class Fn>
    void Array(Fn&& element) {
        Expect('[');
        if (Consume(']')) {
            return;
        }
        do {
            element();
        } while (Consume(','));
        Expect(']');
    }

private:
    std::string_view mText;
    std::size_t mPos = 0;
};

void ReadItem(Reader& r, InventoryItem& item) {
    r.Object([&](const std::string& key) {
        if (key == "mName") {
            item.mName = r.String();
        } else if (key == "mType") {
            item.mType = r.Enum<InventoryItem::InventoryItemType>();
        } else if (key == "mValue") {
            item.mValue = r.Int32();
        } else if (key == "mStrValue") {
            item.mStrValue = r.String();
        } else if (key == "mFloatValue") {
            item.mFloatValue = r.Float();
        } else {
            r.Skip();
        }
    });
}

void ReadSlot(Reader& r, SaveFileData& slot) {
    r.Object([&](const std::string& key) {
        if (key == "version") {
            slot.version = r.Int32();
        } else if (key == "mStoryPosition") {
            slot.mStoryPosition = r.Int32();
        } else if (key == "mName") {
            slot.mName = r.String();
        } else if (key == "mPronounSet") {
            slot.mPronounSet = r.Enum<PronounSet>();
        } else if (key == "mCurrentPosition") {
            slot.mCurrentPosition = r.Int32();
        } else if (key == "mInventory") {
            slot.mInventory.clear();
            r.Array([&] { ReadItem(r, slot.mInventory.emplace_back()); });
        } else if (key == "mBlockId") {
            slot.mBlockId = r.Int32();
        } else if (key == "mChapterSaveData") {
            slot.mChapterSaveData.clear();
            r.Array([&] {
                auto& record = slot.mChapterSaveData.emplace_back();
                r.Object([&](const std::string& k) {
                    if (k == "mKey") {
                        record.mKey = r.Int32();
                    } else if (k == "mChoiceVal") {
                        record.mChoiceVal = r.Int32();
                    } else {
                        r.Skip();
                    }
                });
            });
        } else if (key == "mCommandIds") {
            slot.mCommandIds.clear();
            r.Array([&] { slot.mCommandIds.push_back(r.Int32()); });
        } else if (key == "mbUnlockedReverseEnding") {
            slot.mbUnlockedReverseEnding = r.Bool();
        } else if (key == "mbUnlockedUprightEnding") {
            slot.mbUnlockedUprightEnding = r.Bool();
        } else if (key == "mUprightPosition") {
            slot.mUprightPosition = r.Int32();
        } else if (key == "mReversePosition") {
            slot.mReversePosition = r.Int32();
        } else {
            r.Skip();
        }
    });
}

} // namespace

std::optional<std::string> StorySaveJson::Serialize(const StorySaveFile& record) {
    try {
        std::string out;
        out.reserve(64 + record.mSaveData.size() * 4096);
        out += "{\"mVersion\":";
        WriteInt(out, record.mVersion);
        out += ",\"mSaveData\":[";
        for (std::size_t i = 0; i < record.mSaveData.size(); ++i) {
            if (i) {
                out += ',';
            }
            WriteSlot(out, record.mSaveData[i]);
        }
        out += "],\"mSaveDate\":";
        WriteString(out, record.mSaveDate.ToString("o"));
        out += '}';
        return out;
    } catch (const NotPlain&) {
        return Serializer::Serialize(record, false);
    }
}

std::optional<StorySaveFile> StorySaveJson::Deserialize(std::string_view text) {
    try {
        Reader r(text);
        StorySaveFile record;
        r.Object([&](const std::string& key) {
            if (key == "mVersion") {
                record.mVersion = r.Int32();
            } else if (key == "mSaveData") {
                record.mSaveData.clear();
                r.Array([&] { ReadSlot(r, record.mSaveData.emplace_back()); });
            } else if (key == "mSaveDate") {
                Runtime::DateTime date;
                if (!Runtime::DateTime::TryParse(r.String(), date, Runtime::DateTimeStyles::RoundtripKind)) {
                    throw NotPlain{};
                }
                record.mSaveDate = date;
            } else {
                r.Skip();
            }
        });
        if (!r.AtEnd()) {
            throw NotPlain{};
        }
        record.OnDeserialized();
        return record;
    } catch (const NotPlain&) {
        return Serializer::Deserialize<StorySaveFile>(text);
    }
}

} // namespace Talvorin
