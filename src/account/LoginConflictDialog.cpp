/*
 * Fills the dialog that compares two accounts and reports the player's choice. Create makes and
 * shows the object; Setup or SetupAsync must follow to add the rows, texts and button listeners. A
 * press runs Pick, which calls the stored callback and then Shutdown, and that drops the listeners
 * and destroys the object. RowShown and RowText both look fields up through CountedRow, so a
 * counted row's visibility and its text come from the same number.
 */
#include "account/LoginConflictDialog.h"

#include "account/LoginConflictCell.h"
#include "core/localization/LocalizationManager.h"
#include "runtime/Format.h"
#include "ui/UIHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Tasks.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"

#include <optional>

namespace Talvorin {

namespace {

using IconType = LoginConflictDialog::IconType;

// Without a localization manager the key itself is shown behind "::", for example
// "::app.linkconflict.title".
std::string Text(std::string_view key) {
    const auto* localization = LocalizationManager::Instance();
    return localization ? localization->GetText(key) : "::" + std::string(key);
}

struct Counted {
    const char* key;
    std::int32_t PeekData::*field;
};

// An empty result means the row is not a plain number; RowText and SkippedWhenBothNone rely on
// that to tell the two kinds apart.
std::optional<Counted> CountedRow(IconType type) {
    switch (type) {
    case IconType::Coins: return Counted{"app.linkconflict.compare.coins", &PeekData::coins};
    case IconType::Keys: return Counted{"app.linkconflict.compare.keys", &PeekData::keys};
    case IconType::ChaptersRead: return Counted{"app.linkconflict.compare.chaptersread", &PeekData::chapters_read};
    case IconType::PaidChoice:
        return Counted{"app.linkconflict.compare.juicychoices", &PeekData::juicy_choices_purchased};
    case IconType::Tale: return Counted{"app.linkconflict.compare.tales", &PeekData::tales_purchased};
    case IconType::Illustration: return Counted{"app.linkconflict.compare.illustrations", &PeekData::illus_unlocked};
    case IconType::PostCard: return Counted{"app.linkconflict.compare.postcards", &PeekData::postcards};
    case IconType::Trinket: return Counted{"app.linkconflict.compare.trinkets", &PeekData::trinkets};
    case IconType::Book: return Counted{"app.linkconflict.compare.books", &PeekData::books_purchased};
    case IconType::SpecialScenes:
        return Counted{"app.linkconflict.compare.specialscenes", &PeekData::special_scenes_unlocked};
    default: return std::nullopt;
    }
}

// Coins and keys stay visible even at zero on both sides. Rows without a count also give false
// here, so last login, name and the player row are not skipped.
bool SkippedWhenBothNone(IconType type) {
    return CountedRow(type) && type != IconType::Coins && type != IconType::Keys;
}

void SetLabel(Engine::Ref<Engine::TextLabel>& label, const std::string& text) {
    if (label)
        label->SetText(text);
}

} // namespace

LoginConflictDialog* LoginConflictDialog::Create() {
    // Has to come before Instantiate, which looks the path up; it also registers the cell template
    // that Setup uses by default.
    RegisterTemplates();
    Engine::GameObject* object = Engine::Templates::Instantiate(kTemplatePath, UIHost::Get()->DialogParent());
    LoginConflictDialog* dialog = object ? object->GetComponent<LoginConflictDialog>() : nullptr;
    if (!dialog)
        return nullptr;
    object->SetAsLastSibling();
    dialog->Initialize();
    dialog->UIBase::Show();
    return dialog;
}

void LoginConflictDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(pickCurrentButton, pickOtherButton, cancelButton);
    visitor.Visit(titleText, instructionText, descriptionText, btnCurrentText, btnOtherText, colHeaderCurrentText,
                  colHeaderOtherText);
    visitor.Visit(contentParent);
}

// Arms Shutdown, which returns at once while the flag is false.
void LoginConflictDialog::Initialize() { mbInit = true; }

std::string LoginConflictDialog::RowText(IconType type, const PeekData& data, bool currentSide) {
    if (type == IconType::LastLogin) {
        if (currentSide)
            return Text("app.linkconflict.compare.lastlogindefault");
        if (!data.last_login)
            return "Unknown";
        // The localized text serves as the date format; if it formats to nothing, the default
        // format is used instead.
        const std::string shown = data.last_login->ToString(Text("app.linkconflict.compare.lastlogin"));
        return shown.empty() ? data.last_login->ToString() : shown;
    }
    if (type == IconType::Name)
        return data.name.empty() ? "-" : data.name;
    if (type == IconType::TovanePlayer)
        return data.IsTovanePlayer ? Text("app.linkconflict.compare.tovaneplayer") : "-";
    if (const auto counted = CountedRow(type)) {
        const std::int32_t value = data.*(counted->field);
        // Zero becomes a dash on its own side only: counts of 5 and 0 give the formatted 5 beside
        // "-".
        return value == 0 ? "-" : Runtime::Format(Text(counted->key), value);
    }
    return "-";
}

bool LoginConflictDialog::RowShown(IconType type, const PeekData& current, const PeekData& other) {
    if (!SkippedWhenBothNone(type))
        return true;
    // CountedRow has a value here, because SkippedWhenBothNone is true only for counted rows.
    const auto field = CountedRow(type)->field;
    // One side is enough to keep the row: 0 and 3 show it, 0 and 0 leave it out.
    return current.*field != 0 || other.*field != 0;
}

void LoginConflictDialog::Setup(const PeekData& current, const PeekData& other, LoginMethod loginmethod,
                                std::function<void(PickResult)> cbResult) {
    // Meant to run once per dialog: mShownRows is reset below, but cells already under
    // contentParent and listeners already added are not removed.
    mOnResultCallback = std::move(cbResult);
    if (pickCurrentButton)
        pickCurrentButton->onClick.AddListener([this] { Pick(PickResult::Current); });
    if (pickOtherButton)
        pickOtherButton->onClick.AddListener([this] { Pick(PickResult::Other); });
    if (cancelButton)
        cancelButton->onClick.AddListener([this] { Pick(PickResult::Cancel); });

    mShownRows.clear();
    for (const CellIcons& entry : icons) {
        if (!RowShown(entry.type, current, other))
            continue;
        // Recorded before the cell is made, so ShownRows reflects the comparison even when no cell
        // could be created.
        mShownRows.push_back(entry.type);
        Engine::GameObject* row =
            contentParent ? Engine::Templates::Instantiate(cellPrefab, &contentParent->gameObject()) : nullptr;
        auto* cell = row ? row->GetComponent<LoginConflictCell>() : nullptr;
        if (!cell)
            continue;
        if (cell->leftText)
            cell->leftText->SetText(RowText(entry.type, current, true));
        if (cell->rightText)
            cell->rightText->SetText(RowText(entry.type, other, false));
        if (cell->cellImage)
            cell->cellImage->SetSprite(entry.icon);
    }

    SetLabel(titleText, Text(kTitleKey));
    const char* provider = nullptr;
    switch (loginmethod) {
    case LoginMethod::Google: provider = "google"; break;
    case LoginMethod::Facebook: provider = "facebook"; break;
    case LoginMethod::Apple: provider = "apple"; break;
    default: break;
    }
    // Any other login method has no texts of its own, and both labels keep what the template gave
    // them.
    if (provider) {
        SetLabel(descriptionText, Text(std::string("app.linkconflict.desc.") + provider));
        SetLabel(instructionText, Text(std::string("app.linkconflict.instruction.") + provider));
    }
    SetLabel(btnCurrentText, Text("app.linkconflict.btn.current"));
    SetLabel(btnOtherText, Text("app.linkconflict.btn.other"));
    SetLabel(colHeaderCurrentText, Text("app.linkconflict.col.current"));
    SetLabel(colHeaderOtherText, Text("app.linkconflict.col.other"));
}

Engine::Task<LoginConflictDialog::PickResult>
LoginConflictDialog::SetupAsync(const PeekData& current, const PeekData& other, LoginMethod loginmethod) {
    Engine::TaskCompletionSource<PickResult> picked;
    // The callback owns a copy of the completion source, so the pick can still reach the returned
    // task after this function has ended.
    Setup(current, other, loginmethod, [picked](PickResult result) mutable { picked.TrySetResult(result); });
    return picked.GetTask();
}

void LoginConflictDialog::Pick(PickResult result) {
    UIHost::PlayButtonClick();
    // A copy is called because the callback may close the dialog itself, and Shutdown clears the
    // member, which would destroy the function while it runs.
    auto callback = mOnResultCallback;
    if (callback)
        callback(result);
    Shutdown();
}

void LoginConflictDialog::Shutdown() {
    if (!mbInit)
        return;
    // Cleared before the teardown so that a repeated call, such as the one Pick makes after a
    // callback that already closed the dialog, does nothing.
    mbInit = false;
    mOnResultCallback = nullptr;
    // The listeners capture this, so they are removed before the object is destroyed.
    for (auto* button : {pickCurrentButton.Get(), pickOtherButton.Get(), cancelButton.Get()})
        if (button)
            button->onClick.RemoveAllListeners();
    Hide();
    Engine::Object::Destroy(&gameObject());
}

} // namespace Talvorin
