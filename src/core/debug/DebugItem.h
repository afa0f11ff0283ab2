#pragma once
// An editable value entry of the debug registry: the row's input field shows the value
// (DebugValueText) and an ended edit reads it back and tells the callback.

#include "core/debug/DebugValueText.h"
#include "core/debug/IDebugItem.h"

#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace Talvorin {

// Tells the menu's row builder which of the six value types an entry holds.
class IDebugValueItem : public IDebugItem {
public:
    virtual std::string ValueText() const = 0;
    // Reads the text back (an unparsable number keeps the value) and tells the callback.
    virtual void EndEdit(const std::string& text) = 0;
    // Only `int` entries keep their field and re-read their getter on each opening.
    virtual bool RefreshesOnOpen() const = 0;
    virtual void RefreshFromGetter() = 0;
    virtual void SetInputUI(Engine::InputField* field) = 0;
};

template <class T>
class DebugItem final : public IDebugValueItem {
public:
    using Callback = std::function<void(T)>;
    using Getter = std::function<T()>;

    DebugItem() = default;
    DebugItem(std::string label, T initValue, Callback callback)
        : mLabel(std::move(label)), mValue(std::move(initValue)), mCallback(std::move(callback)) {}
    DebugItem(std::string label, Getter initValCallback, Callback callback)
        : mLabel(std::move(label)), mCallback(std::move(callback)), mInitValCallback(std::move(initValCallback)) {
        if (mInitValCallback)
            mValue = mInitValCallback();
    }

    const std::string& Label() const override { return mLabel; }
    void SetLabel(std::string label) override { mLabel = std::move(label); }
    const T& Value() const { return mValue; }
    void SetValue(T value) { mValue = std::move(value); }
    const Callback& GetCallback() const { return mCallback; }
    const Getter& OpenInit() const { return mInitValCallback; }
    Engine::InputField* InputUI() const { return mInputUI.Get(); }

    std::string ValueText() const override { return DebugValueText::ToText(mValue); }
    void EndEdit(const std::string& text) override {
        T parsed = mValue;
        if (DebugValueText::FromText(text, parsed))
            mValue = std::move(parsed);
        if (mCallback)
            mCallback(mValue);
    }
    bool RefreshesOnOpen() const override { return std::is_same_v<T, int> && mInitValCallback != nullptr; }
    void RefreshFromGetter() override {
        if (!RefreshesOnOpen())
            return;
        mValue = mInitValCallback();
        if (mInputUI)
            mInputUI->SetTextWithoutNotify(ValueText());
    }
    void SetInputUI(Engine::InputField* field) override {
        if constexpr (std::is_same_v<T, int>)
            mInputUI = field;
    }

private:
    std::string mLabel;
    T mValue{};
    Callback mCallback;
    Getter mInitValCallback;
    Engine::Ref<Engine::InputField> mInputUI;
};

} // namespace Talvorin
