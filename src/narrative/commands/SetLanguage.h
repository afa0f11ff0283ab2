#pragma once

#include <string>
#include <string_view>

#include "narrative/Command.h"
#include "narrative/IExecuteFast.h"

namespace Tessel {

// Switches the localization tables to a language (a code such as "de-de") and remembers it as
// the most recent language; continues.
class SetLanguage : public Command, public IExecuteFast {
public:
    std::string_view _languageCode; // kept by the scene (see Command)

    // The language last set by this command; empty until one is.
    static const std::string& MostRecentLanguage();

    void OnEnter() override;
    void ExecuteFast() override;
    IExecuteFast* AsExecuteFast() override { return this; }
};

} // namespace Tessel
