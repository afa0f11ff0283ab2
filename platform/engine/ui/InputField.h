#pragma once
// An editable single-line text: a tap focuses it (and turns the platform's text
// input on), typed text is filtered by the content type and the character limit,
// Return or losing the focus ends the edit.

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace Engine {

class TextLabel;

class InputField : public Cloneable<InputField, Selectable>, public IPointerClickHandler, public ITextInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber, Alphanumeric, Name, EmailAddress, Password };

    Ref<TextLabel> textComponent;
    Ref<Graphic> placeholder; // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0; // 0: no limit; counted in characters, not bytes
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    InputField() = default;
    // A copy is never focused.
    InputField(const InputField& other)
        : Cloneable<InputField, Selectable>(other), IPointerClickHandler(other), ITextInputHandler(other),
          textComponent(other.textComponent), placeholder(other.placeholder), contentType(other.contentType),
          characterLimit(other.characterLimit), mText(other.mText), mCaret(other.mCaret) {}

    const std::string& text() const { return mText; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool isFocused() const { return mFocused; }
    int caretPosition() const { return mCaret; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnEnable() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnTextInput(const char* utf8) override;
    void OnKey(int key) override;
    void OnFocusLost() override;
    void VisitReferences(ReferenceVisitor& visitor) override;

    // The text after the content type's filter and the limit.
    std::string Validate(const std::string& current, const std::string& typed) const {
        return Filter(current, typed, characterLimit);
    }

private:
    std::string Filter(const std::string& current, const std::string& typed, int limit) const;
    void Set(const std::string& text, bool notify);
    void UpdateLabel();
    std::string mText;
    bool mFocused = false;
    int mCaret = 0; // in characters
};

} // namespace Engine
