#pragma once

#include <string>

#include "core/analytics/CustomAnalytic.h"

namespace Talvorin {

// "read_tale": a tale's button was pressed, before its ownership is tested.
class ReadTale : public CustomAnalytic {
public:
    ReadTale(const std::string& character, const std::string& sceneName) : CustomAnalytic("read_tale") {
        AddAttribute("character_id", character);
        AddAttribute("scene_id", sceneName);
    }
};

} // namespace Talvorin
