#include "engine/core/ResetRegistry.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {
namespace {

std::vector<std::pair<std::string, std::function<void()>>>& Entries() {
    static std::vector<std::pair<std::string, std::function<void()>>> entries;
    return entries;
}

} // namespace

void ResetRegistry::Register(const std::string& name, std::function<void()> reset) {
    auto& entries = Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == name; });
    if (it != entries.end()) {
        it->second = std::move(reset);
    } else {
        entries.emplace_back(name, std::move(reset));
    }
}

void ResetRegistry::ResetAll() {
    auto entries = Entries(); // a reset may register further holders
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        it->second();
    }
}

} // namespace Engine
