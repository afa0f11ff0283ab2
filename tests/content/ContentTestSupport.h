#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/JsonFile.h"

namespace ContentTest {

// A fresh folder under the system temp folder, removed when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

std::string ReadText(const std::filesystem::path& path);
void WriteText(const std::filesystem::path& path, const std::string& text);

// A bundle archive read back with libzip, the way the engine reads it.
struct ArchiveContents {
    std::vector<std::string> names; // in archive order
    std::vector<std::string> bytes;
    std::vector<unsigned> dosDates;
    std::vector<unsigned> dosTimes;

    const std::string* Find(const std::string& name) const;
};
ArchiveContents ReadArchive(const std::filesystem::path& file);

std::uint32_t Crc32Of(const std::string& bytes);

} // namespace ContentTest
