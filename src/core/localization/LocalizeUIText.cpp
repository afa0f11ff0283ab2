#include "core/localization/LocalizeUIText.h"

#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

void LocalizeUIText::Start() {
    // The engine has one text component, plain or rich; either way its text is the key.
    auto* label = gameObject().GetComponent<Engine::TextLabel>();
    auto* manager = LocalizationManager::Instance();
    if (label == nullptr || manager == nullptr) {
        return;
    }
    bool found = false;
    std::string text = manager->GetTextExt(label->text(), found, dataBase);
    if (found) {
        label->SetText(std::move(text));
    }
}

} // namespace Talvorin
