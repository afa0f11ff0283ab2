/*
 * Keeps decoded textures in one process-wide state: a list in order of use, plus an index from key
 * to list position. A load looks in the index first, decodes on a miss, then stores the result at
 * the front and trims from the back. Unloading a bundle drops its entries through a hook. List,
 * index and byte total change together under the one mutex, which the functions ending in Locked
 * expect to be held already.
 */
#include "engine/ui/TextureCache.h"

#include "engine/core/ResetRegistry.h"
#include "engine/io/AssetBundle.h"
#include "engine/ui/Texture2D.h"

#include <cstdint>
#include <iterator>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace Engine {
namespace {

struct Entry {
    std::string key;
    std::uint64_t bundle = 0;
    std::shared_ptr<Texture2D> texture;
    std::size_t bytes = 0;
};

struct CacheState {
    std::mutex mutex;
    std::list<Entry> entries; // most recently used first
    // List iterators survive a splice and the erasing of other entries, so a hit can move its
    // entry to the front without touching the index.
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
    std::size_t bytes = 0;
    std::size_t capacity = TextureCache::kDefaultCapacityBytes;
    int unloadHook = 0;
};

CacheState& S() {
    static CacheState state;
    return state;
}

// The line break ends the serial, so serial 1 with path "2a" cannot collide with serial 12 and
// path "a".
std::string KeyOf(std::uint64_t bundle, std::string_view contentPath) {
    return std::to_string(bundle) + '\n' + AssetBundle::ToLowerPath(contentPath);
}

// The index goes first because the key it is erased by lives inside the list node.
void EraseLocked(CacheState& s, std::list<Entry>::iterator it) {
    s.bytes -= it->bytes;
    s.index.erase(it->key);
    s.entries.erase(it);
}

// Walks from the oldest entry to the newest and steps over textures still held elsewhere. With
// capacity 100 and sizes 40, 50, 30 from newest to oldest, the last one held, it skips the 30,
// drops the 50 and stops at 70. If all are held, the total stays above capacity.
void TrimLocked(CacheState& s) {
    auto it = s.entries.end();
    while (s.bytes > s.capacity && it != s.entries.begin()) {
        auto candidate = std::prev(it);
        // The cache's own reference is the only one: nothing draws with it.
        if (candidate->texture.use_count() == 1)
            EraseLocked(s, candidate);
        else
            it = candidate;
    }
}

void DropBundleLocked(CacheState& s, std::uint64_t bundle) {
    for (auto it = s.entries.begin(); it != s.entries.end();) {
        // Taken before the erase, which invalidates the current iterator.
        auto next = std::next(it);
        if (it->bundle == bundle)
            EraseLocked(s, it);
        it = next;
    }
}

void EnsureUnloadHookLocked(CacheState& s) {
    // Zero means no hook is registered yet, so repeated loads add just one.
    if (s.unloadHook != 0)
        return;
    s.unloadHook = AssetBundle::AddUnloadHook([](const AssetBundle& bundle, bool) {
        CacheState& state = S();
        std::lock_guard lock(state.mutex);
        DropBundleLocked(state, bundle.serial());
    });
}

ResetRegistration sReset{"Engine::TextureCache", [] {
                             CacheState& s = S();
                             std::lock_guard lock(s.mutex);
                             s.entries.clear();
                             s.index.clear();
                             s.bytes = 0;
                             s.capacity = TextureCache::kDefaultCapacityBytes;
                             // The bundle hooks are reset beside us.
                             s.unloadHook = 0;
                         }};

} // namespace

IoResult<std::shared_ptr<Texture2D>> TextureCache::Load(const AssetBundle& bundle, std::string_view contentPath) {
    using Loaded = IoResult<std::shared_ptr<Texture2D>>;
    CacheState& s = S();
    const std::string key = KeyOf(bundle.serial(), contentPath);
    // An unloaded bundle skips the cache and goes on to LoadImage, which reports the error.
    if (bundle.isLoaded()) {
        std::lock_guard lock(s.mutex);
        if (auto found = s.index.find(key); found != s.index.end()) {
            s.entries.splice(s.entries.begin(), s.entries, found->second);
            return found->second->texture;
        }
    }
    // Decoded outside the lock: it is the slow part, and a second thread decoding the same
    // picture only costs time.
    auto image = bundle.LoadImage(contentPath);
    if (!image)
        return Loaded::Failure(image.error());
    const int width = image->width, height = image->height;
    auto texture = std::make_shared<Texture2D>(width, height, std::move(image->pixels));

    std::lock_guard lock(s.mutex);
    EnsureUnloadHookLocked(s);
    // Another thread may have stored the same key during the decoding. Its texture wins and ours
    // is discarded, so both callers share one.
    if (auto found = s.index.find(key); found != s.index.end()) {
        s.entries.splice(s.entries.begin(), s.entries, found->second);
        return found->second->texture;
    }
    const std::size_t bytes = texture->Pixels().size();
    s.entries.push_front(Entry{key, bundle.serial(), texture, bytes});
    s.index.emplace(key, s.entries.begin());
    s.bytes += bytes;
    // The local pointer is a second reference, so the new entry survives this trim even when it
    // alone exceeds the capacity.
    TrimLocked(s);
    return texture;
}

void TextureCache::SetCapacityBytes(std::size_t bytes) {
    CacheState& s = S();
    std::lock_guard lock(s.mutex);
    s.capacity = bytes;
    TrimLocked(s);
}

std::size_t TextureCache::CapacityBytes() {
    CacheState& s = S();
    std::lock_guard lock(s.mutex);
    return s.capacity;
}

std::size_t TextureCache::SizeBytes() {
    CacheState& s = S();
    std::lock_guard lock(s.mutex);
    return s.bytes;
}

std::size_t TextureCache::Count() {
    CacheState& s = S();
    std::lock_guard lock(s.mutex);
    return s.entries.size();
}

void TextureCache::Clear() {
    CacheState& s = S();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
    s.index.clear();
    s.bytes = 0;
}

} // namespace Engine
