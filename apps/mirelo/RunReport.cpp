/*
 * Prints the active scene and the keys of the open dialogs to standard output. Print takes the
 * keys from OpenDialogKeys, which walks the loaded objects and names modal dialogs through
 * DialogKey, but handles the login conflict and login picker components separately.
 */
#include "RunReport.h"

#include "account/LoginConflictDialog.h"
#include "account/PickLoginDialog.h"
#include "ui/ModalDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <cstdio>

namespace Talvorin {

namespace {

// Text left in a hidden label counts as empty, as does an unset label.
std::string ShownText(const Engine::Ref<Engine::TextLabel>& label) {
    const Engine::TextLabel* text = label.Get();
    return text && text->gameObject().activeInHierarchy() ? text->text() : std::string();
}

} // namespace

std::string RunReport::DialogKey(const ModalDialog& dialog) {
    if (!dialog.titleKey.empty())
        return dialog.titleKey;
    if (!dialog.descriptionKey.empty())
        return dialog.descriptionKey;
    // Reached only when both keys are empty; the result can still be empty if neither label shows
    // text.
    std::string text = ShownText(dialog.title);
    return text.empty() ? ShownText(dialog.desc) : text;
}

std::vector<std::string> RunReport::OpenDialogKeys() {
    std::vector<std::string> keys;
    Engine::GameObject::ForEachLoaded(
        [&keys](Engine::GameObject& object) {
            auto* dialog = object.GetComponent<ModalDialog>();
            // A closing dialog can still be active, so it is ruled out separately.
            if (dialog && dialog->isActiveAndEnabled() && !dialog->IsClosing())
                keys.push_back(DialogKey(*dialog));
            if (auto* conflict = object.GetComponent<LoginConflictDialog>(); conflict && conflict->isActiveAndEnabled())
                keys.push_back(LoginConflictDialog::kTitleKey);
            if (auto* picker = object.GetComponent<PickLoginDialog>(); picker && picker->isActiveAndEnabled())
                keys.push_back(picker->titleKey.empty() ? picker->descriptionKey : picker->titleKey);
        },
        false);
    return keys;
}

void RunReport::Print() {
    std::printf("mirelo: scene %s\n", Engine::SceneManager::ActiveSceneName().c_str());
    for (const std::string& key : OpenDialogKeys())
        std::printf("mirelo: dialog %s\n", key.c_str());
    // Flushed so that a script reading through a pipe gets the lines without waiting for the
    // buffer to fill.
    std::fflush(stdout);
}

} // namespace Talvorin
