#pragma once
// A previous/next picker over a list of texts: the shown option, a title, and a callback told
// the chosen index; with wrapping the ends lead round, without it the button at an end stops.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class DebugOptionPickerUI : public Engine::Cloneable<DebugOptionPickerUI> {
public:
    Engine::Ref<Engine::Button> prevButton, nextButton;
    Engine::Ref<Engine::TextLabel> currentOptionText, optionsTitle;
    std::vector<std::string> optionlist;
    int optionIndex = -1;
    std::function<void(int)> optionChangeCB;
    bool doWrap = false;

    void Initialize(std::function<void(int)> cb, bool wrap, const std::string& title);
    void AddOption(const std::string& text);
    void SetCurrentOptionIndex(int i);
    void OnNextOption() { SetCurrentOptionIndex(optionIndex + 1); }
    void OnPrevOption() { SetCurrentOptionIndex(optionIndex - 1); }
    void Clear();
    int Num() const { return static_cast<int>(optionlist.size()); }
    int CurOptionIndex() const { return optionIndex; }
    std::string CurOptionString() const;
    void EnableButtons(bool on);

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    // A picker laid out under `parent`: title, previous, the option, next.
    static DebugOptionPickerUI& Build(Engine::GameObject& parent, const std::string& name);

private:
    std::uint64_t mPrevToken = 0, mNextToken = 0;
    bool mListening = false;
};

} // namespace Talvorin
