/*
 * Adds entries to the debug registry and finds them by label. Each create method first asks
 * DebugItemExists, so a taken label leaves the list unchanged and the new callback unused.
 */
#include "core/debug/DebugManager.h"

#include "foundation/Logger.h"

namespace Talvorin {

void DebugManager::CreateDebugButtonItem(const std::string& label, const std::string& buttonText,
                                         std::function<void()> callback) {
    if (!DebugItemExists(label))
        mDebugItems.push_back(std::make_unique<DebugButton>(label, buttonText, std::move(callback)));
}

void DebugManager::CreateDebugLabelItem(const std::string& label, std::function<void(Engine::TextLabel&)> callback,
                                        int refreshRate) {
    if (!DebugItemExists(label))
        mDebugItems.push_back(std::make_unique<DebugLabel>(label, std::move(callback), refreshRate));
}

void DebugManager::CreateCustomDebugItem(const std::string& label, DebugCustom::Callback callback, float refreshRate) {
    if (!DebugItemExists(label))
        mDebugItems.push_back(std::make_unique<DebugCustom>(label, std::move(callback), refreshRate));
}

// Logs an error on a match, so it suits registration; GetDebugItem does the same lookup silently.
bool DebugManager::DebugItemExists(const std::string& label) const {
    if (!GetDebugItem(label))
        return false;
    Logger::LogError("Debug item with name: " + label + " already exists!");
    return true;
}

// Searches in registration order for an exact label, and returns null if there is none. The
// registry keeps ownership, and the pointer stays valid as the list grows because each entry is
// allocated separately.
IDebugItem* DebugManager::GetDebugItem(const std::string& label) const {
    for (const auto& item : mDebugItems)
        if (item->Label() == label)
            return item.get();
    return nullptr;
}

} // namespace Talvorin
