#include "engine/scenefile/SceneStore.h"

namespace Engine {

void* SceneStore::AllocateInNewChunk(std::size_t bytes, std::size_t alignment) {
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

} // namespace Engine
