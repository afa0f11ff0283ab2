#pragma once
// Makes the board game's dialogs from their templates on top of the dialog layer, and tears
// one down: its animations stopped, the object destroyed, then its finish callback.

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "foundation/Logger.h"
#include "ui/UIBaseAnimated.h"
#include "ui/UIHost.h"

namespace Talvorin {

class BoardGameDialogFactory {
public:
    // None (logged) when the template is missing.
    template <class T>
    static T* Make(const char* templatePath) {
        auto* object = Engine::Templates::Instantiate(templatePath, UIHost::Get()->DialogParent());
        auto* dialog = object ? object->GetComponent<T>() : nullptr;
        if (!dialog) {
            Logger::LogError(std::string("BoardGame: no dialog template ") + templatePath);
            if (object) {
                Engine::Object::Destroy(object);
            }
            return nullptr;
        }
        object->SetAsLastSibling();
        return dialog;
    }

    static void Destroy(UIBaseAnimated& dialog, std::function<void()> finish,
                        std::initializer_list<Engine::Button*> buttons = {}) {
        for (auto* button : buttons) {
            if (button) {
                button->onClick.RemoveAllListeners();
            }
        }
        dialog.mbInit = false;
        dialog.UIBaseAnimated::Shutdown();
        Engine::Object::Destroy(&dialog.gameObject());
        if (finish) {
            finish();
        }
    }
};

} // namespace Talvorin
