/*
 * Ties a free-form debug entry to the UI row that shows it. Setup finds the row's children by name
 * and stores references to their components, which the accessors then offer to the entry's
 * callback.
 */
#include "core/debug/DebugCustom.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

DebugCustom::DebugCustom(std::string label, Callback callback, float refreshRate)
    : mLabel(std::move(label)), mCallback(std::move(callback)), mRefreshRate(refreshRate) {}

void DebugCustom::Setup(Engine::GameObject& row) {
    auto child = [&row](const char* name) { return row.FindChild(name); };
    // Each child is optional: if one is missing, its reference is left as it was.
    if (auto* text = child("Text"))
        mTextField = text->GetComponent<Engine::TextLabel>();
    if (auto* input = child("InputField"))
        mInput = input->GetComponent<Engine::InputField>();
    if (auto* button = child("Button")) {
        mButton = button->GetComponent<Engine::Button>();
        mButtonText = button->GetComponentInChildren<Engine::TextLabel>(true);
    }
    if (auto* label = child("Label"))
        mLabelField = label->GetComponent<Engine::TextLabel>();
}

} // namespace Talvorin
