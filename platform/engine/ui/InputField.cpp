/*
 * Edits one line of UTF-8 text, with the caret counted in characters rather than bytes. Typed text
 * passes through Filter before it is inserted at the caret, keys edit or move in OnKey, and code
 * sets the text through Set. A change is stored first, then shown by UpdateLabel, and only then
 * announced, so listeners find text and label in agreement. Typing and keys are ignored without
 * focus, which a click gives and Return or a focus loss ends.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

// Character boundaries of UTF-8 text.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The first byte tells the length: 0xC3, which starts "é", shifts to 6 and means 2 bytes.
        // A byte that cannot start a character counts as 1, so the loop always advances, and
        // substr shortens a sequence cut off at the end.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

std::string Join(const std::vector<std::string>& chars) {
    std::string out;
    for (const auto& c : chars)
        out += c;
    return out;
}

// The cast is needed because isalnum is undefined for negative char values.
bool IsAsciiAlnum(const std::string& c) { return c.size() == 1 && std::isalnum(static_cast<unsigned char>(c[0])); }

} // namespace

void InputField::VisitReferences(ReferenceVisitor& visitor) {
    Selectable::VisitReferences(visitor);
    visitor.Visit(textComponent, placeholder);
}

// Returns current plus the accepted part of typed. Only typed is checked, but current counts
// towards limit and serves as the context for rules that look at earlier characters. A limit of 0
// or less means none.
std::string InputField::Filter(const std::string& current, const std::string& typed, int limit) const {
    auto chars = Characters(current);
    for (const std::string& c : Characters(typed)) {
        if (limit > 0 && static_cast<int>(chars.size()) >= limit)
            break;
        if (c == "\n" || c == "\r")
            continue;
        switch (contentType) {
        case ContentType::IntegerNumber:
            // A minus passes only as the very first character: "12-3" becomes "123".
            if (!(c.size() == 1 && (std::isdigit(static_cast<unsigned char>(c[0])) || (c == "-" && chars.empty()))))
                continue;
            break;
        case ContentType::Alphanumeric:
            if (!IsAsciiAlnum(c))
                continue;
            break;
        case ContentType::Name: {
            // isalpha judges single bytes, so a character of several bytes is taken as a letter.
            bool letter = c.size() > 1 || std::isalpha(static_cast<unsigned char>(c[0]));
            if (!letter && c != " " && c != "'" && c != "-")
                continue;
            // No space at the start and no two in a row, which lets the capital rule below look
            // back just one character.
            if (c == " " && (chars.empty() || chars.back() == " "))
                continue;
            // Changed on a copy and appended here, past the shared push at the end of the loop.
            // "mARY ann" becomes "Mary Ann"; characters of several bytes keep their case.
            std::string put = c;
            // Each word starts with a capital letter.
            if (c.size() == 1 && std::isalpha(static_cast<unsigned char>(c[0])))
                put[0] = static_cast<char>(chars.empty() || chars.back() == " "
                                               ? std::toupper(static_cast<unsigned char>(c[0]))
                                               : std::tolower(static_cast<unsigned char>(c[0])));
            chars.push_back(put);
            continue;
        }
        case ContentType::EmailAddress: {
            static const std::string kAllowed = "!#$%&'*+-/=?^_`{|}~.@";
            if (!(IsAsciiAlnum(c) || (c.size() == 1 && kAllowed.find(c[0]) != std::string::npos)))
                continue;
            // A second @ is dropped: "a@b@c" becomes "a@bc".
            if (c == "@" && std::find(chars.begin(), chars.end(), "@") != chars.end())
                continue;
            break;
        }
        case ContentType::Standard:
        case ContentType::Password: break;
        }
        chars.push_back(c);
    }
    return Join(chars);
}

void InputField::SetText(const std::string& text) { Set(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Set(text, false); }

void InputField::Set(const std::string& text, bool notify) {
    std::string value = Validate("", text);
    // An unchanged value leaves the caret in place and fires no event, so a listener that sets the
    // same text again does not loop.
    if (value == mText) {
        UpdateLabel();
        return;
    }
    mText = value;
    mCaret = static_cast<int>(Characters(mText).size());
    UpdateLabel();
    if (notify)
        onValueChanged.Invoke(mText);
}

void InputField::UpdateLabel() {
    if (TextLabel* label = textComponent.Get()) {
        std::string shown = mText;
        // One asterisk per character, not per byte; mText keeps the real text.
        if (contentType == ContentType::Password)
            shown = std::string(Characters(mText).size(), '*');
        // Typed markup has to appear as plain characters.
        label->SetRichText(false);
        label->SetText(shown);
        // -1 stands for no caret while the field is unfocused.
        label->SetCaret(mFocused ? mCaret : -1);
    }
    if (Graphic* p = placeholder.Get())
        p->gameObject().SetActive(mText.empty());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || !isActiveAndEnabled())
        return;
    mFocused = true;
    if (EventSystem* system = EventSystem::current())
        system->SetFocus(&gameObject());
    mCaret = static_cast<int>(Characters(mText).size());
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!mFocused)
        return;
    // Cleared before the focus is released: if that leads back here through OnFocusLost, the check
    // above returns and onEndEdit fires once.
    mFocused = false;
    // Releases the focus only while this object still holds it, so a field that has just taken it
    // keeps it.
    if (EventSystem* system = EventSystem::current(); system && system->focused() == &gameObject())
        system->SetFocus(nullptr);
    UpdateLabel();
    onEndEdit.Invoke(mText);
}

void InputField::OnFocusLost() { DeactivateInputField(); }

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnTextInput(const char* utf8) {
    if (!mFocused)
        return;
    auto chars = Characters(mText);
    // Needs mCaret between 0 and the number of characters.
    auto before = std::vector<std::string>(chars.begin(), chars.begin() + mCaret);
    auto after = std::vector<std::string>(chars.begin() + mCaret, chars.end());
    int room = characterLimit > 0 ? characterLimit - static_cast<int>(chars.size()) : -1;
    if (room == 0)
        return;
    // Filter counts the text before the caret, so the room is added to that. With a limit of 10, 8
    // characters and the caret at 3, the room is 2 and Filter stops at 5.
    std::string inserted = Filter(Join(before), utf8, room < 0 ? 0 : static_cast<int>(before.size()) + room);
    // Counted in characters to suit the caret. Nothing added means all input was refused, and no
    // event follows.
    int added = static_cast<int>(Characters(inserted).size() - before.size());
    if (added <= 0)
        return;
    mText = inserted + Join(after);
    mCaret += added;
    UpdateLabel();
    onValueChanged.Invoke(mText);
}

void InputField::OnKey(int key) {
    if (!mFocused)
        return;
    // Split into characters so that a deletion removes a whole one and never leaves half a UTF-8
    // sequence.
    auto chars = Characters(mText);
    const int count = static_cast<int>(chars.size());
    switch (static_cast<KeyCode>(key)) {
    case KeyCode::Backspace:
        if (mCaret > 0) {
            chars.erase(chars.begin() + (mCaret - 1));
            --mCaret;
            mText = Join(chars);
            UpdateLabel();
            onValueChanged.Invoke(mText);
        }
        break;
    case KeyCode::Delete:
        if (mCaret < count) {
            // The caret stays, since the next character moves into its place; Backspace has to
            // step back as well.
            chars.erase(chars.begin() + mCaret);
            mText = Join(chars);
            UpdateLabel();
            onValueChanged.Invoke(mText);
        }
        break;
    case KeyCode::LeftArrow:
        // Caret moves stop at both ends and refresh the label without a value event.
        mCaret = std::max(0, mCaret - 1);
        UpdateLabel();
        break;
    case KeyCode::RightArrow:
        mCaret = std::min(count, mCaret + 1);
        UpdateLabel();
        break;
    case KeyCode::Home:
        mCaret = 0;
        UpdateLabel();
        break;
    case KeyCode::End:
        mCaret = count;
        UpdateLabel();
        break;
    case KeyCode::Return: DeactivateInputField(); break;
    default: break;
    }
}

} // namespace Engine
