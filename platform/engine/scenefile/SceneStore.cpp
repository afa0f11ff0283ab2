#include "engine/scenefile/SceneStore.h"

#include <cstdint>
#include <cstring>

namespace Engine {

void* SceneStore::Allocate(std::size_t bytes, std::size_t alignment) {
    const std::size_t pad = (alignment - reinterpret_cast<std::uintptr_t>(mAt) % alignment) % alignment;
    if (!mAt || bytes + pad > mLeft) {
        if (bytes > kChunk / 4) {
            // A large piece gets a chunk of its own; the current chunk stays in use.
            mChunks.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
            mBytes += bytes;
            return mChunks.back().get();
        }
        mChunks.push_back(std::make_unique_for_overwrite<std::byte[]>(kChunk));
        mAt = mChunks.back().get();
        mLeft = kChunk;
        mBytes += kChunk;
        return Allocate(bytes, alignment);
    }
    std::byte* at = mAt + pad;
    mAt = at + bytes;
    mLeft -= bytes + pad;
    return at;
}

std::string_view SceneStore::Keep(std::string_view text) {
    if (text.empty())
        return {};
    char* kept = static_cast<char*>(Allocate(text.size(), 1));
    std::memcpy(kept, text.data(), text.size());
    return {kept, text.size()};
}

} // namespace Engine
