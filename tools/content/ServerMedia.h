#pragma once

#include <filesystem>

namespace Content {

// The backend's own files beside the bundles: everything under the source's "server" folder
// as it is (the stream pages), and the pictures and clips its "media.json" lists, generated.
class ServerMedia {
public:
    static constexpr const char* kFolder = "server";
    static constexpr const char* kListName = "media.json";

    // Nothing when the source has no "server" folder; a bad list entry is a ContentError.
    static void Write(const std::filesystem::path& source, const std::filesystem::path& serverOut);
};

} // namespace Content
