#pragma once
// What a read scene keeps beyond its plain members: field texts, fields and list items, packed
// into large chunks that never move, so the views handed out stay valid while the store lives.
// Everything kept is trivially destructible: the store frees its chunks and nothing else.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class SceneStore {
public:
    std::string_view Keep(std::string_view text) {
        if (text.empty())
            return {};
        char* kept = static_cast<char*>(Allocate(text.size(), 1));
        std::memcpy(kept, text.data(), text.size());
        return {kept, text.size()};
    }

    // Room for `count` default-made objects of a trivially destructible type.
    template <class T>
    std::span<T> Make(std::size_t count) {
        static_assert(std::is_trivially_destructible_v<T>);
        if (count == 0)
            return {};
        T* items = static_cast<T*>(Allocate(sizeof(T) * count, alignof(T)));
        for (std::size_t i = 0; i < count; ++i)
            new (items + i) T();
        return {items, count};
    }

    // Raw room; what is built there must not need its destructor run by the store. Asked for
    // every field list and text of a scene: the common case stays inline.
    void* Allocate(std::size_t bytes, std::size_t alignment) {
        const std::size_t pad = (alignment - reinterpret_cast<std::uintptr_t>(mAt) % alignment) % alignment;
        if (!mAt || bytes + pad > mLeft)
            return AllocateInNewChunk(bytes, alignment);
        std::byte* at = mAt + pad;
        mAt = at + bytes;
        mLeft -= bytes + pad;
        return at;
    }

    std::size_t Bytes() const { return mBytes; }

private:
    static constexpr std::size_t kChunk = 64 * 1024;

    void* AllocateInNewChunk(std::size_t bytes, std::size_t alignment);

    std::vector<std::unique_ptr<std::byte[]>> mChunks;
    std::byte* mAt = nullptr;
    std::size_t mLeft = 0;
    std::size_t mBytes = 0;
};

} // namespace Engine
