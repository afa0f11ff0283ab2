#pragma once

#include <cstdint>
#include <string>

#include "liveops/news/NewsEnums.h"

namespace Talvorin {

// One parsed "button{n}_..." entry of a news body.
struct MireloNewsButtonDTO {
    std::string Text;
    ButtonAction Action = ButtonAction::None;
    std::string URL;
    std::string ParentId;
    std::int32_t Index = 0;
};

} // namespace Talvorin
