#pragma once
// Raised when the first option of a choice menu is added. The narrative engine raises it
// with what it knows of the dialog; listeners in the layers above read no engine types.
#include "engine/core/Delegate.h"

#include <string>
#include <vector>

namespace Talvorin {

struct MenuStartInfo {
    // The story scenes' advanced choice dialog (not the plain one).
    bool advanced = false;
    // The string ids of the menu commands shown, in order ("JUICYMENU.<loc id>.<item id>").
    std::vector<std::string> menuStringIds;
};

class MenuStartSignal {
public:
    static Engine::Event<const MenuStartInfo&>& OnMenuStart();
};

} // namespace Talvorin
