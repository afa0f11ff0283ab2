#pragma once

#include <string>

#include "core/bundles/BaseWrapper.h"

namespace Talvorin {

// A story scene by its asset path; Name() (file name without folder and extension) is the
// identity every catalogue lookup compares.
class SceneWrapper : public BaseWrapper {
public:
    // The stored path without "Assets/" and without the extension: what the scene loader takes.
    std::string NameWithPath() const;
};

} // namespace Talvorin
