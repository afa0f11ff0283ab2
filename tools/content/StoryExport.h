#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/content/JsonFile.h"

namespace Content {

// `mirelo-content export-story MODEL.json OUT.json`: turns the synthetic story model of the
// benchmark material ("synthetic-story/1") into one story scene (docs/scenes.md). Lines become
// Say commands of a say dialog that writes at once, with no punctuation pause and no wait for a
// tap; inner menus split their block (each choice a block that calls the rest); an if holding a
// menu calls one block per branch.
class StoryExport {
public:
    static constexpr const char* kSceneName = "Synthetic_Story";

    // The scene file's text for the model's text. Throws ContentError naming the model's field at fault.
    static std::string Convert(std::string_view model, const std::string& file);
    // Writes OUT atomically (a temporary file beside it, then renamed); false with `error` set.
    static bool Export(const std::filesystem::path& model, const std::filesystem::path& out, std::string& error);
};

} // namespace Content
