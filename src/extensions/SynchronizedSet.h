#pragma once
// A set behind a reader-writer lock: readers share it, writers hold it alone.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <shared_mutex>
#include <unordered_set>

namespace Jyr::Plugins {

template <class T>
class SynchronizedSet {
public:
    bool Contains(const T& value) const {
        std::shared_lock lock(_cacheLock);
        return _innerCache.find(value) != _innerCache.end();
    }

    bool Add(const T& value) {
        std::unique_lock lock(_cacheLock);
        bool added = _innerCache.insert(value).second;
        _count.store(_innerCache.size(), std::memory_order_relaxed);
        return added;
    }

    bool Remove(const T& value) {
        std::unique_lock lock(_cacheLock);
        bool removed = _innerCache.erase(value) > 0;
        _count.store(_innerCache.size(), std::memory_order_relaxed);
        return removed;
    }

    void Clear() {
        std::unique_lock lock(_cacheLock);
        _innerCache.clear();
        _count.store(0, std::memory_order_relaxed);
    }

    // Read without the lock; kept in an atomic so the unlocked read is not a data race.
    std::size_t Count() const { return _count.load(std::memory_order_relaxed); }

private:
    mutable std::shared_mutex _cacheLock;
    std::unordered_set<T> _innerCache;
    std::atomic<std::size_t> _count{0};
};

} // namespace Jyr::Plugins
