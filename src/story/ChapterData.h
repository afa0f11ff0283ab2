#pragma once

#include <cstdint>
#include <string>

#include "foundation/Fields.h"
#include "story/SceneWrapper.h"

namespace Talvorin {

class ChapterData {
public:
    std::string title; // key in the Titles table
    SceneWrapper scene;
    // A slot whose version is lower resets this chapter when it is in progress.
    std::int32_t version = 0;
    std::string achievementId; // empty: none
    MIRELO_FIELDS(title, scene, version, achievementId)
};

} // namespace Talvorin
