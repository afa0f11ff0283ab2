#pragma once
// A map that makes the value of a missing key on read, and stores it in Store mode.

#include <functional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "extensions/DefaultHandlingMode.h"

namespace Jyr::Plugins {

template <class K, class V, class Map = std::map<K, V>>
class DefaultDictionary {
public:
    DefaultDictionary(std::function<V(const K&)> createDefault, DefaultHandlingMode mode)
        : _defaultHandlingMode(mode), CreateDefault(std::move(createDefault)) {}

    DefaultDictionary(std::function<V()> createDefault, DefaultHandlingMode mode)
        : _defaultHandlingMode(mode), CreateDefault([f = std::move(createDefault)](const K&) { return f(); }) {}

    DefaultDictionary(V defaultValue, DefaultHandlingMode mode)
        : _defaultHandlingMode(mode), CreateDefault([v = std::move(defaultValue)](const K&) { return v; }) {}

    // A read: the stored value, else a new default (stored first in Store mode). In DoNotStore
    // mode the default is a value, so changing it changes nothing stored.
    V Get(const K& key) {
        auto it = _dictionary.find(key);
        if (it != _dictionary.end()) {
            return it->second;
        }
        if (_defaultHandlingMode == DefaultHandlingMode::Store) {
            return _dictionary.emplace(key, CreateDefault(key)).first->second;
        }
        return CreateDefault(key);
    }

    // The read form for callers that change the value in place; in DoNotStore mode a missing
    // key hands out a fresh default held only until the next call.
    V& operator[](const K& key) {
        auto it = _dictionary.find(key);
        if (it != _dictionary.end()) {
            return it->second;
        }
        if (_defaultHandlingMode == DefaultHandlingMode::Store) {
            return _dictionary.emplace(key, CreateDefault(key)).first->second;
        }
        _scratch.clear();
        _scratch.push_back(CreateDefault(key));
        return _scratch.back();
    }

    void Set(const K& key, V value) { _dictionary.insert_or_assign(key, std::move(value)); }
    void Add(const K& key, V value) {
        if (!_dictionary.emplace(key, std::move(value)).second) {
            throw std::invalid_argument("An item with the same key has already been added.");
        }
    }
    bool Remove(const K& key) { return _dictionary.erase(key) > 0; }
    void Clear() { _dictionary.clear(); }
    bool ContainsKey(const K& key) const { return _dictionary.find(key) != _dictionary.end(); }
    bool TryGetValue(const K& key, V& value) const {
        auto it = _dictionary.find(key);
        if (it == _dictionary.end()) {
            return false;
        }
        value = it->second;
        return true;
    }
    std::size_t Count() const { return _dictionary.size(); }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (const auto& [k, v] : _dictionary) {
            keys.push_back(k);
        }
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        for (const auto& [k, v] : _dictionary) {
            values.push_back(v);
        }
        return values;
    }
    auto begin() { return _dictionary.begin(); }
    auto end() { return _dictionary.end(); }
    auto begin() const { return _dictionary.begin(); }
    auto end() const { return _dictionary.end(); }

private:
    Map _dictionary;
    DefaultHandlingMode _defaultHandlingMode;
    std::vector<V> _scratch;

public:
    std::function<V(const K&)> CreateDefault;
};

} // namespace Jyr::Plugins
