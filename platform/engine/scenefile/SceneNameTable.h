#pragma once
// Names looked up by the thousand (blocks, variables), in one open-addressed table: a node per
// name would cost an allocation each and leave tens of thousands of small blocks for the
// allocator to sort out once the table goes. The names are views: their text must outlive it.

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scenefile/SceneName.h"

namespace Engine {

template <class T>
class SceneNameTable {
public:
    void Reserve(std::size_t count) {
        if (count * 2 <= mSlots.size())
            return;
        std::size_t size = 16;
        while (size < count * 2)
            size *= 2;
        Rehash(size);
    }
    // False, keeping the first value, when the name is in already.
    bool Insert(std::string_view name, T value) {
        if ((mCount + 1) * 2 > mSlots.size())
            Rehash(std::max<std::size_t>(mSlots.size() * 2, 16));
        Entry& slot = Slot(name);
        if (slot.name.data())
            return false;
        slot = {name.data() ? name : std::string_view("", 0), std::move(value)};
        ++mCount;
        return true;
    }
    const T* Find(std::string_view name) const {
        if (mSlots.empty())
            return nullptr;
        const Entry& slot = const_cast<SceneNameTable*>(this)->Slot(name);
        return slot.name.data() ? &slot.value : nullptr;
    }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    std::size_t Size() const { return mCount; }

private:
    struct Entry {
        std::string_view name; // an empty slot has no data pointer
        T value{};
    };

    Entry& Slot(std::string_view name) {
        const std::size_t mask = mSlots.size() - 1;
        std::size_t at = SceneNameHash{}(name)&mask;
        while (mSlots[at].name.data() && !SameName(mSlots[at].name, name))
            at = (at + 1) & mask;
        return mSlots[at];
    }
    void Rehash(std::size_t size) {
        std::vector<Entry> old = std::move(mSlots);
        mSlots.assign(size, Entry{});
        mCount = 0;
        for (Entry& entry : old) {
            if (entry.name.data())
                Insert(entry.name, std::move(entry.value));
        }
    }

    std::vector<Entry> mSlots;
    std::size_t mCount = 0;
};

} // namespace Engine
