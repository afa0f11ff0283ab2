#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/BundleCatalog.h"
#include "tools/content/JsonFile.h"

namespace Content {

// One file of a bundle, ready to pack.
struct BundleAsset {
    std::string path; // content path, "Assets/..."
    std::string bytes;
    std::string sourceFile; // the source it came from, relative to the content root
    Json json;              // parsed form of JSON data assets; null otherwise
};

// Turns a bundle's source folders into its assets. A source file's path below its
// folder is its content path; recipes are expanded on the way:
//   "X.art.json"  -> "X.png" (and "X.sprite.json" for sliced sprites and sheets)
//   "X.sfx.json"  -> "X.wav"
//   "X.font.json" -> "X.ttf" (a copy of the system font the recipe names)
// JSON data (".json", ".asset") is validated and copied byte for byte; localization
// sheets ("*Localization.json") are also checked for their key -> language -> text shape,
// and the common sheet ("CommonLocalization.json") for a text in every language.
// A source file of a bundle, before its recipe (if any) runs.
struct SourceFile {
    std::string contentPath;
    std::string display; // relative to the content root, for messages
    std::filesystem::path file;
};

class AssetCollector {
public:
    // The source files of a bundle, in path order.
    static std::vector<SourceFile> List(const std::filesystem::path& sourceRoot, const BundleSpec& bundle);
    // The assets one source file gives (a recipe may give two).
    static std::vector<BundleAsset> Process(const std::filesystem::path& sourceRoot, const SourceFile& source);
    static void SortByPath(std::vector<BundleAsset>& assets);

    static const std::vector<std::string>& SupportedLanguages();
    // With `everyLanguage`, each key must have a text in every supported language.
    static void CheckLocalizationSheet(const Json& sheet, const std::string& file, bool everyLanguage = false);
};

} // namespace Content
