#pragma once
// A label entry of the debug registry: the callback fills the row's text, every RefreshRate
// seconds while the menu is open (below 0: never).

#include "core/debug/IDebugItem.h"

#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

#include <functional>
#include <string>
#include <utility>

namespace Talvorin {

class DebugLabel final : public IDebugItem {
public:
    DebugLabel(std::string label, std::function<void(Engine::TextLabel&)> callback, int refreshRate = -1)
        : mLabel(std::move(label)), mCallback(std::move(callback)), mRefreshRate(refreshRate) {}

    const std::string& Label() const override { return mLabel; }
    void SetLabel(std::string label) override { mLabel = std::move(label); }
    const std::function<void(Engine::TextLabel&)>& Callback() const { return mCallback; }
    int RefreshRate() const { return mRefreshRate; }
    void SetRefreshRate(int seconds) { mRefreshRate = seconds; }
    Engine::TextLabel* TextUI() const { return mLabelUI.Get(); }
    void SetTextUI(Engine::TextLabel* text) { mLabelUI = text; }

private:
    std::string mLabel;
    std::function<void(Engine::TextLabel&)> mCallback;
    int mRefreshRate = -1;
    Engine::Ref<Engine::TextLabel> mLabelUI;
};

} // namespace Talvorin
