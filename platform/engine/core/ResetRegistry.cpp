/*
 * Keeps two ordered lists of named reset callbacks and runs each from newest to oldest, the normal
 * list before the final one.
 */
#include "engine/core/ResetRegistry.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using Entries = std::vector<std::pair<std::string, std::function<void()>>>;

// Created on first use, so registrations made during static initialisation work in whatever order
// they run.
Entries& Normal() {
    static auto* entries = new Entries(); // never destroyed: holders may reset at exit
    return *entries;
}

Entries& Final() {
    static auto* entries = new Entries();
    return *entries;
}

void Put(Entries& entries, const std::string& name, std::function<void()> reset) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == name; });
    if (it != entries.end()) {
        // A replaced reset keeps its old place: after A, B, then A again, B still runs before A.
        it->second = std::move(reset);
    } else {
        entries.emplace_back(name, std::move(reset));
    }
}

// Without the copy, growing the vector would invalidate the iterators. Holders added to the list
// being run wait for the next ResetAll.
void RunReversed(Entries entries) { // a copy: a reset may register further holders
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        it->second();
    }
}

} // namespace

void ResetRegistry::Register(const std::string& name, std::function<void()> reset) {
    Put(Normal(), name, std::move(reset));
}

void ResetRegistry::RegisterFinal(const std::string& name, std::function<void()> reset) {
    Put(Final(), name, std::move(reset));
}

void ResetRegistry::ResetAll() {
    RunReversed(Normal());
    RunReversed(Final());
}

} // namespace Engine
