#pragma once
#include <string_view>

#include "runtime/ContentFormat.h"

namespace Talvorin {

// The built-in manifest text the content build compiles in (library mirelo_default_manifest).
extern const char* const kDefaultManifestText;

struct AssetBundleConst {
    static constexpr std::string_view kManifestKey = "kManifestKey";
    static constexpr std::string_view kSceneSuffix = "-scenes";
    static constexpr std::string_view kPlatformName = Runtime::ContentFormat::kPlatformName;
    static std::string_view kDefaultManifest() { return kDefaultManifestText; }
};

} // namespace Talvorin
