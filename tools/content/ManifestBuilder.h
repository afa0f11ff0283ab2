#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Content {

struct ManifestEntry {
    std::string name;
    std::uint32_t crc = 0;
    std::string hash;
    std::vector<int> dependencies; // positions in the manifest, ascending
    std::uint32_t flags = 0;
    std::int64_t length = 0;
};

// The asset-bundle manifest text: the members of Runtime::ContentFormat::Manifest in their
// order, entries with those of ManifestEntry, compact. The manifest hash is the MD5 of the version,
// build, segment and the compact entry array, so it changes exactly when an entry does.
class ManifestBuilder {
public:
    ManifestBuilder(int version, int build, std::string segment);

    // Entries must come sorted by name with dependency positions into that order.
    void Add(ManifestEntry entry);

    std::string Hash() const;
    std::string Text() const;

    // C++ source defining the built-in manifest text as `symbol` in `nameSpace`.
    static std::string CppSource(const std::string& manifestText, const std::string& nameSpace,
                                 const std::string& symbol);

private:
    std::string EntriesText() const;

    int mVersion;
    int mBuild;
    std::string mSegment;
    std::vector<ManifestEntry> mEntries;
};

} // namespace Content
