#pragma once
// A small map that keeps insertion order; setting a present key replaces its value in place.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Talvorin {

template <class V>
class AnalyticsTable {
public:
    using Entry = std::pair<std::string, V>;

    void Set(std::string_view key, V value) {
        for (auto& entry : mEntries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        mEntries.emplace_back(std::string(key), std::move(value));
    }

    // Adds only when the key is absent.
    void AddIfAbsent(std::string_view key, const V& value) {
        if (!Find(key)) {
            mEntries.emplace_back(std::string(key), value);
        }
    }

    const V* Find(std::string_view key) const {
        for (const auto& entry : mEntries) {
            if (entry.first == key) {
                return &entry.second;
            }
        }
        return nullptr;
    }

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t Count() const { return mEntries.size(); }
    void Clear() { mEntries.clear(); }
    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }

private:
    std::vector<Entry> mEntries;
};

} // namespace Talvorin
