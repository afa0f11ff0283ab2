#pragma once

#include "core/localization/DataBase.h"
#include "engine/core/Component.h"

namespace Talvorin {

// Localizes the text on its object once, when the object starts: the text is a key of
// `dataBase`; a text that is no key stays as it is.
class LocalizeUIText : public Engine::Cloneable<LocalizeUIText> {
public:
    void Start() override;

    DataBase dataBase = DataBase::Common;
};

} // namespace Talvorin
