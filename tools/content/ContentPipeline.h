#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "runtime/ContentFormat.h"

namespace Content {

// What a build produced, or why it stopped.
struct [[nodiscard]] BuildOutcome {
    bool ok = false;
    std::string error;        // the first fault, naming its source file and field
    std::string manifestHash; // set on success
    std::size_t bundleCount = 0;
};

// `mirelo-content build SRC OUT`: packs the content sources under SRC into OUT
// (layout in docs/content.md). The build happens in a temporary folder beside OUT that
// replaces OUT only when everything succeeded; a failed build leaves OUT as it was.
class ContentPipeline {
public:
    static constexpr const char* kDefaultManifestNamespace = "Talvorin";
    static constexpr const char* kDefaultManifestSymbol = "kDefaultManifestText";
    static constexpr const char* kPlatformName = Runtime::ContentFormat::kPlatformName;

    static BuildOutcome Build(const std::filesystem::path& source, const std::filesystem::path& output);
};

} // namespace Content
