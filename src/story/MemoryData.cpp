/*
 * Loads the memory gallery data through the shared StoryAsset helper, finds a character's record,
 * and derives from a picture's name the bundle that holds it.
 */
#include "story/MemoryData.h"

#include "story/StoryAsset.h"

namespace Talvorin {

std::optional<MemoryData> MemoryData::FromJson(std::string_view text) {
    return StoryAsset<MemoryData>::FromJson(text, "memory gallery data");
}

const MemoryData& MemoryData::Shipped() {
    return StoryAsset<MemoryData>::Shipped(kAssetPath, "memory gallery data", [] { return MemoryData(); });
}

const MemoryData::CharacterMemoryData* MemoryData::GetData(Characters c) const {
    for (const auto& entry : data) {
        if (entry.character == c)
            return &entry;
    }
    return nullptr;
}

// Traced for "art/kesh_bk12.png": dropping folder and extension gives "kesh_bk12", the part after
// the first underscore is "bk12", its digits are "12", and the result is "book12".
std::optional<std::string> MemoryData::IllustrationBundle(std::string_view illustrationName) {
    std::string_view name = illustrationName;
    if (auto slash = name.find_last_of('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    // Done after the folder is gone, so a dot in a folder name cannot cut the file name short.
    if (auto dot = name.find_last_of('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    const auto first = name.find('_');
    if (first == std::string_view::npos)
        return std::nullopt;
    std::string_view part = name.substr(first + 1);
    if (auto next = part.find('_'); next != std::string_view::npos)
        part = part.substr(0, next);
    // Only digits after the two letters: anything else would name no bundle of ours.
    if (part.size() < 3)
        return std::nullopt;
    // The length check leaves at least one character here, so a bare "book" is never returned. The
    // digits stay text, which keeps a leading zero.
    const std::string_view number = part.substr(2);
    for (char ch : number) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
    }
    return "book" + std::string(number);
}

} // namespace Talvorin
