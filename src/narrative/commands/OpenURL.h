#pragma once

#include <string>

#include "narrative/Command.h"

namespace Tessel {

// Opens an http, https or mailto address (any other is refused with an error); continues.
class OpenURL : public Command {
public:
    std::string url;

    void OnEnter() override;
    static bool IsOpenable(const std::string& url);
};

} // namespace Tessel
