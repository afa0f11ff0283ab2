#pragma once
// The registry of debug entries, in registration order. Only a --debug run creates one
// (ApplicationManager::DebugMan); every registrar checks for it first. Entries are never
// removed, and a label that is already taken is refused (logged) with the first entry kept.

#include "core/debug/DebugButton.h"
#include "core/debug/DebugCustom.h"
#include "core/debug/DebugItem.h"
#include "core/debug/DebugLabel.h"

#include <memory>
#include <string>
#include <vector>

namespace Talvorin {

class DebugManager {
public:
    template <class T>
    void CreateDebugItem(const std::string& label, T initVal, typename DebugItem<T>::Callback callback) {
        if (!DebugItemExists(label))
            mDebugItems.push_back(std::make_unique<DebugItem<T>>(label, std::move(initVal), std::move(callback)));
    }
    template <class T>
    void CreateDebugItem(const std::string& label, typename DebugItem<T>::Getter initValCallback,
                         typename DebugItem<T>::Callback callback) {
        if (!DebugItemExists(label))
            mDebugItems.push_back(
                std::make_unique<DebugItem<T>>(label, std::move(initValCallback), std::move(callback)));
    }
    void CreateDebugButtonItem(const std::string& label, const std::string& buttonText, std::function<void()> callback);
    void CreateDebugLabelItem(const std::string& label, std::function<void(Engine::TextLabel&)> callback,
                              int refreshRate = -1);
    void CreateCustomDebugItem(const std::string& label, DebugCustom::Callback callback, float refreshRate = -1);

    // True (and the error logged) when an entry already has this label.
    bool DebugItemExists(const std::string& label) const;
    IDebugItem* GetDebugItem(const std::string& label) const;
    const std::vector<std::unique_ptr<IDebugItem>>& Items() const { return mDebugItems; }

private:
    std::vector<std::unique_ptr<IDebugItem>> mDebugItems;
};

} // namespace Talvorin
