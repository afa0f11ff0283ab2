#pragma once

#include <optional>
#include <string>

#include "engine/scenefile/SceneDocument.h"

namespace Engine {

// A scene file read whole, or the one fault that refused it (naming file, block, command and field).
struct SceneReadResult {
    std::optional<SceneDocument> document;
    std::string error;

    explicit operator bool() const { return document.has_value(); }
};

} // namespace Engine
