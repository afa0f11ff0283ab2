#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Content {

// One bundle as content/bundles.json declares it.
struct BundleSpec {
    std::string name;
    std::uint32_t flags = 0;
    std::vector<std::string> dependencies; // bundle names
    std::vector<std::string> sources;      // folders relative to the content root
    std::vector<std::string> templates;    // content paths of code-built templates
};

// The bundle list of one content build: version, build number, segment and bundles.
// Loading validates names, dependencies (known, no cycles) and duplicates.
class BundleCatalog {
public:
    static constexpr const char* kFileName = "bundles.json";

    static BundleCatalog Load(const std::filesystem::path& sourceRoot);

    int Version() const { return mVersion; }
    int Build() const { return mBuild; }
    const std::string& Segment() const { return mSegment; }
    // Content paths the game's code provides itself (built-in scenes): valid targets of
    // asset references, never packed.
    const std::vector<std::string>& Builtin() const { return mBuiltin; }
    // Sorted by name: the manifest's order.
    const std::vector<BundleSpec>& Bundles() const { return mBundles; }
    // Position of a bundle in Bundles(); -1 when unknown.
    int IndexOf(const std::string& name) const;

    static bool IsValidName(const std::string& name);

private:
    void CheckDependencies(const std::string& file) const;

    int mVersion = 0;
    int mBuild = 0;
    std::string mSegment;
    std::vector<std::string> mBuiltin;
    std::vector<BundleSpec> mBundles;
};

} // namespace Content
