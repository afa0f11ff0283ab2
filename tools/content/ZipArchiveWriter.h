#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Content {

struct ArchiveEntry {
    std::string path; // content path inside the archive
    std::string bytes;
};

// Writes a bundle archive the way docs/bundles.md fixes it: entries in the order
// given (callers sort by path), every time stamp 1980-01-01 00:00, Unix file mode
// 0644, fixed compression (already-compressed formats stored, the rest deflated at
// level 6), so equal entries always give a byte-identical file.
class ZipArchiveWriter {
public:
    static void Write(const std::filesystem::path& file, const std::vector<ArchiveEntry>& entries);
    static bool IsStoredUncompressed(const std::string& path);
};

} // namespace Content
