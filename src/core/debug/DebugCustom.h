#pragma once
// A free-form entry of the debug registry: its callback drives the whole row (text, input,
// button and label), told each state of the menu; mData is free storage for it.

#include "core/debug/DebugItemState.h"
#include "core/debug/IDebugItem.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"

#include <any>
#include <functional>
#include <map>
#include <string>

namespace Engine {
class GameObject;
} // namespace Engine

namespace Talvorin {

class DebugCustom final : public IDebugItem {
public:
    using Callback = std::function<void(DebugCustom&, DebugItemState)>;

    DebugCustom(std::string label, Callback callback, float refreshRate = -1);

    const std::string& Label() const override { return mLabel; }
    void SetLabel(std::string label) override { mLabel = std::move(label); }
    const Callback& GetCallback() const { return mCallback; }
    float RefreshRate() const { return mRefreshRate; }
    void SetRefreshRate(float seconds) { mRefreshRate = seconds; }

    // Binds the row's "Text", "InputField", "Button" (and its text) and "Label" children.
    void Setup(Engine::GameObject& row);

    Engine::TextLabel* Description() const { return mTextField.Get(); }
    Engine::TextLabel* TextValue() const { return mLabelField.Get(); }
    Engine::InputField* InputValue() const { return mInput.Get(); }
    Engine::Button* ButtonValue() const { return mButton.Get(); }
    Engine::TextLabel* ButtonTextValue() const { return mButtonText.Get(); }
    std::map<std::string, std::any>& Data() { return mData; }

private:
    std::string mLabel;
    Callback mCallback;
    float mRefreshRate = -1;
    Engine::Ref<Engine::TextLabel> mTextField;
    Engine::Ref<Engine::InputField> mInput;
    Engine::Ref<Engine::Button> mButton;
    Engine::Ref<Engine::TextLabel> mButtonText;
    Engine::Ref<Engine::TextLabel> mLabelField;
    std::map<std::string, std::any> mData;
};

} // namespace Talvorin
