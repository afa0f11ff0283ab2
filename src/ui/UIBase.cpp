#include "ui/UIBase.h"

#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

void UIBase::Show() { gameObject().SetActive(true); }

void UIBase::Hide() { gameObject().SetActive(false); }

void UIBase::SetBtnLabel(Engine::Button& btn, const std::string& localId, std::function<void()> call) {
    // Our engine has one text kind, so the plain and the rich-text label are the same search.
    if (btn.gameObject().childCount() > 0) {
        if (auto* label = btn.gameObject().GetComponentInChildren<Engine::TextLabel>(true)) {
            auto* localization = LocalizationManager::Instance();
            label->SetText(localization ? localization->GetText(localId, DataBase::Common) : "::" + localId);
        }
    }
    if (call)
        btn.onClick.AddListener(std::move(call));
}

} // namespace Talvorin
