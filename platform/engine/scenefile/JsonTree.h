#pragma once
// A JSON text read in one pass into a flat array of nodes. Strings without escapes point into
// the text itself, so the text must outlive the tree; escaped ones are decoded into the tree.
// A container's children follow it in the array; `end` skips a whole subtree. The array is kept
// in 64 KiB chunks: a scene's nodes come from (and go back to) the ordinary heap, where the
// next load finds them again, instead of one large block mapped and unmapped every time.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonTree {
public:
    enum class Kind : std::uint8_t { Null, False, True, Integer, Number, String, Array, Object };

    struct Node {
        Kind kind = Kind::Null;
        std::uint32_t size = 0; // a string's bytes, an array's items, an object's members
        union {
            const char* text;     // String
            std::int64_t integer; // Integer: a literal without fraction or exponent that fits
            double number;        // Number
            std::uint32_t end;    // Array, Object: the index after the last node inside
        };
        Node() : integer(0) {}

        bool IsString() const { return kind == Kind::String; }
        bool IsBool() const { return kind == Kind::True || kind == Kind::False; }
        bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Number; }
        bool IsArray() const { return kind == Kind::Array; }
        bool IsObject() const { return kind == Kind::Object; }
        std::string_view Text() const { return {text, size}; }
        double AsDouble() const { return kind == Kind::Integer ? double(integer) : number; }
    };

    // False on malformed text, with the byte offset of the fault and what was wrong there.
    bool Parse(std::string_view text);
    std::size_t ErrorOffset() const { return mErrorOffset; }
    const std::string& Error() const { return mError; }

    const Node& At(std::uint32_t index) const { return mChunks[index >> kChunkShift][index & kChunkMask]; }
    // The node after `index` and everything inside it.
    std::uint32_t Next(std::uint32_t index) const {
        const Node& node = At(index);
        return node.kind == Kind::Array || node.kind == Kind::Object ? node.end : index + 1;
    }
    // An object's member value by key (the last of equal keys); 0 (the root) when absent.
    std::uint32_t Member(std::uint32_t object, std::string_view key) const;

    // The closing quote of the string text that starts at `at` (past its opening quote), when
    // that text needs no decoding: no escape, no control character, well-formed UTF-8. Else none.
    static const char* PlainStringEnd(const char* at, const char* end);

private:
    bool Fail(const char* at, const char* message);
    void SkipSpace();
    bool Value(int depth);
    bool String();
    bool Number();
    bool Literal(std::string_view word, Kind kind);

    static constexpr std::uint32_t kChunkShift = 12; // 4,096 nodes of 16 bytes
    static constexpr std::uint32_t kChunkMask = (1u << kChunkShift) - 1;

    Node& Push() {
        if ((mSize >> kChunkShift) == mChunks.size())
            mChunks.push_back(std::make_unique_for_overwrite<Node[]>(std::size_t(1) << kChunkShift));
        Node& node = mChunks[mSize >> kChunkShift][mSize & kChunkMask];
        ++mSize;
        node = Node();
        return node;
    }
    Node& Mutable(std::uint32_t index) { return mChunks[index >> kChunkShift][index & kChunkMask]; }

    std::vector<std::unique_ptr<Node[]>> mChunks;
    std::uint32_t mSize = 0;
    std::deque<std::string> mDecoded;
    const char* mBegin = nullptr;
    const char* mAt = nullptr;
    const char* mEnd = nullptr;
    std::size_t mErrorOffset = 0;
    std::string mError;
};

} // namespace Engine
