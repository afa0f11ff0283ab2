/*
 * Keeps an index into a list of texts and sends each change of it through SetCurrentOptionIndex,
 * whether it comes from the two buttons or from a caller. That method brings the index into range,
 * shows the text and then tells the callback. Initialize connects the buttons, AddOption fills the
 * list, and a call to SetCurrentOptionIndex is needed before the first text appears. Clear also
 * drops the callback and the listeners, so the picker needs Initialize again afterwards.
 */
#include "debug/DebugOptionPickerUI.h"

#include "core/app/UITemplateKit.h"
#include "ui/UIAssetPaths.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

void DebugOptionPickerUI::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(prevButton, nextButton, currentOptionText, optionsTitle);
}

void DebugOptionPickerUI::Initialize(std::function<void(int)> cb, bool wrap, const std::string& title) {
    optionChangeCB = std::move(cb);
    doWrap = wrap;
    if (optionsTitle)
        optionsTitle->SetText(title);
    // A repeated call replaces the callback, the wrapping and the title but adds no second pair of
    // listeners, which would make one press step twice.
    if (mListening)
        return;
    if (prevButton)
        mPrevToken = prevButton->onClick.AddListener([this] { SetCurrentOptionIndex(optionIndex - 1); });
    if (nextButton)
        mNextToken = nextButton->onClick.AddListener([this] { SetCurrentOptionIndex(optionIndex + 1); });
    mListening = true;
}

void DebugOptionPickerUI::AddOption(const std::string& text) {
    optionlist.push_back(text);
    // The first option becomes the current one silently: no text is set and no callback runs.
    if (optionIndex < 0)
        optionIndex = 0;
}

void DebugOptionPickerUI::SetCurrentOptionIndex(int i) {
    if (optionlist.empty())
        return;
    EnableButtons(true);
    const int last = Num() - 1;
    // With three options, index 3 becomes 0 when wrapping. Without it the index stays 2, the next
    // button is disabled and the callback hears 2 again. The button is disabled by the step past
    // the end, not by arriving at 2.
    if (i > last) {
        if (doWrap) {
            i = 0;
        } else {
            i = last;
            if (nextButton)
                nextButton->SetInteractable(false);
        }
    } else if (i < 0) {
        if (doWrap) {
            i = last;
        } else {
            i = 0;
            if (prevButton)
                prevButton->SetInteractable(false);
        }
    }
    optionIndex = i;
    if (currentOptionText)
        currentOptionText->SetText(optionlist[static_cast<std::size_t>(i)]);
    if (optionChangeCB)
        optionChangeCB(i);
}

void DebugOptionPickerUI::Clear() {
    optionlist.clear();
    optionIndex = -1;
    if (currentOptionText)
        currentOptionText->SetText("");
    optionChangeCB = nullptr;
    // This removes every listener on both buttons, whoever added it.
    for (auto* button : {prevButton.Get(), nextButton.Get()})
        if (button)
            button->onClick.RemoveAllListeners();
    mListening = false;
    EnableButtons(false);
}

std::string DebugOptionPickerUI::CurOptionString() const {
    return optionIndex >= 0 && optionIndex < Num() ? optionlist[static_cast<std::size_t>(optionIndex)] : std::string();
}

void DebugOptionPickerUI::EnableButtons(bool on) {
    for (auto* button : {prevButton.Get(), nextButton.Get()})
        if (button)
            button->SetInteractable(on);
}

DebugOptionPickerUI& DebugOptionPickerUI::Build(Engine::GameObject& parent, const std::string& name) {
    using namespace UITemplateKit;
    auto* root = Node(name, &parent, {480, 150});
    PreferredSize(*root, 480, 150);
    auto& picker = root->AddComponent<DebugOptionPickerUI>();
    picker.optionsTitle = &AddLabel(*Node("Title", root, {480, 50}, {0, 45}), "", 34);
    picker.prevButton = &AddButton(*Node("Prev", root, {90, 80}, {-190, -25}), UIAssetPaths::kButtonPurple, "<", 44);
    picker.nextButton = &AddButton(*Node("Next", root, {90, 80}, {190, -25}), UIAssetPaths::kButtonPurple, ">", 44);
    picker.currentOptionText = &AddLabel(*Node("Option", root, {280, 80}, {0, -25}), "", 36);
    return picker;
}

} // namespace Talvorin
