/*
 * Stores a row's label, the button's text and the function to run. The item never calls that
 * function itself; it hands it out through Callback() to whoever handles the press.
 */
#pragma once
// A button entry of the debug registry: a press runs the callback.

#include "core/debug/IDebugItem.h"

#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

#include <functional>
#include <string>
#include <utility>

namespace Talvorin {

class DebugButton final : public IDebugItem {
public:
    DebugButton(std::string label, std::string buttonText, std::function<void()> callback)
        : mLabel(std::move(label)), mValue(std::move(buttonText)), mCallback(std::move(callback)) {}

    const std::string& Label() const override { return mLabel; }
    void SetLabel(std::string label) override { mLabel = std::move(label); }
    const std::string& Value() const { return mValue; }
    const std::function<void()>& Callback() const { return mCallback; }
    Engine::TextLabel* ButtonTextUI() const { return mButtonTextUI.Get(); }
    void SetButtonTextUI(Engine::TextLabel* text) { mButtonTextUI = text; }

private:
    std::string mLabel;
    std::string mValue;
    std::function<void()> mCallback;
    // Attached through SetButtonTextUI after construction, because the entry is created without
    // any UI object.
    Engine::Ref<Engine::TextLabel> mButtonTextUI;
};

} // namespace Talvorin
