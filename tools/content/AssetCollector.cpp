/*
 * Turns the source folders of a bundle into packable assets in two steps. List walks the folders
 * and gives each file its content path, its display name and its location on disk. Process then
 * takes one of these files and either runs its recipe through AddRecipeOutputs or copies its
 * bytes, parsing JSON data on the way so that later checks can read it. No state is kept between
 * calls, and bad input ends in a ContentError that names the source file.
 */
#include "tools/content/AssetCollector.h"

#include <algorithm>

#include "tools/content/ArtGenerator.h"
#include "tools/content/ContentError.h"
#include "tools/content/SoundGenerator.h"

namespace Content {

namespace fs = std::filesystem;

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The text must already end with the suffix, since the length is subtracted without a test.
// Callers check with EndsWith first.
std::string WithoutSuffix(const std::string& text, const std::string& suffix) {
    return text.substr(0, text.size() - suffix.size());
}

bool IsJsonData(const std::string& path) { return EndsWith(path, ".json") || EndsWith(path, ".asset"); }

// Reads the recipe and appends what it produces, choosing the generator by suffix. The last branch
// takes whatever is neither art nor sound as a font, so a new recipe kind added to Process needs
// its own branch here.
void AddRecipeOutputs(const fs::path& sourceRoot, const std::string& contentPath, const std::string& display,
                      std::vector<BundleAsset>& out) {
    const Json recipe = JsonFile::Read(sourceRoot / display, display);
    if (EndsWith(contentPath, ".art.json")) {
        const std::string base = WithoutSuffix(contentPath, ".art.json");
        GeneratedArt art = ArtGenerator::Generate(recipe, display);
        if (!art.sidecar.is_null()) {
            art.sidecar["texture"] = base + ".png";
            art.sidecar["pixelsPerUnit"] = 100;
            // The record is stored twice, as text for packing and as parsed JSON, because
            // BoardGameAvatarCheck looks up sheet frames in the parsed form. The texture path and
            // scale must be set before this point to be in both.
            out.push_back({base + ".sprite.json", art.sidecar.dump(2) + "\n", display, art.sidecar});
        }
        out.push_back({base + ".png", std::move(art.png), display, nullptr});
    } else if (EndsWith(contentPath, ".sfx.json")) {
        out.push_back({WithoutSuffix(contentPath, ".sfx.json") + ".wav", SoundGenerator::Generate(recipe, display),
                       display, nullptr});
    } else {
        fs::path font = JsonFile::String(recipe, "source", display);
        // A relative font path counts from the content root, not from the recipe's folder; an
        // absolute one is used as it stands.
        if (font.is_relative())
            font = sourceRoot / font;
        if (!fs::is_regular_file(font)) {
            throw ContentError(display, "field \"source\": missing referenced asset " + font.string());
        }
        // The output keeps the extension of the font file: "X.font.json" naming "a.otf" gives
        // "X.otf".
        const std::string extension = font.extension().string();
        out.push_back(
            {WithoutSuffix(contentPath, ".font.json") + extension, ReadFileBytes(font, display), display, nullptr});
    }
}

} // namespace

// Language codes are compared exactly, so "en-US" in a sheet is rejected. Adding a code here also
// makes it mandatory in the common sheet.
const std::vector<std::string>& AssetCollector::SupportedLanguages() {
    static const std::vector<std::string> kLanguages = {"en-us", "de-de", "ja-jp"};
    return kLanguages;
}

// Throws at the first problem found. A text may be an empty string, as its type is tested but not
// its length, and an empty sheet passes.
void AssetCollector::CheckLocalizationSheet(const Json& sheet, const std::string& file, bool everyLanguage) {
    if (!sheet.is_object())
        throw ContentError(file, "a localization sheet must be an object of keys");
    const auto& languages = SupportedLanguages();
    for (const auto& [key, texts] : sheet.items()) {
        if (key.empty())
            throw ContentError(file, "a localization key is empty");
        if (!texts.is_object())
            throw ContentError(file, "field \"" + key + "\" must map languages to texts");
        for (const auto& [language, text] : texts.items()) {
            if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
                throw ContentError(file, "field \"" + key + "." + language + "\": unsupported language");
            }
            if (!text.is_string())
                throw ContentError(file, "field \"" + key + "." + language + "\" must be a string");
        }
        if (!everyLanguage)
            continue;
        for (const auto& language : languages) {
            if (!texts.contains(language))
                throw ContentError(file, "field \"" + key + "\": no " + language + " text");
        }
    }
}

std::vector<SourceFile> AssetCollector::List(const fs::path& sourceRoot, const BundleSpec& bundle) {
    std::vector<SourceFile> sources;
    for (const std::string& source : bundle.sources) {
        const fs::path folder = sourceRoot / source;
        if (!fs::is_directory(folder)) {
            throw ContentError(BundleCatalog::kFileName, "bundle \"" + bundle.name + "\" field \"sources\": folder \"" +
                                                             source + "\" does not exist");
        }
        std::vector<fs::path> files;
        // Files whose names start with a dot are skipped, but folders with such names are still
        // entered.
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                files.push_back(entry.path());
        }
        // Directory iteration has no defined order, so sorting keeps the result the same on each
        // machine. The order holds within one source folder; the folders themselves follow the
        // order in the bundle's list.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const fs::path relative = fs::relative(file, folder);
            // For source "bundles/ui" and file "bundles/ui/Assets/A.png" below the root, the
            // content path is "Assets/A.png" and the display name is "bundles/ui/Assets/A.png".
            SourceFile item{relative.generic_string(), (fs::path(source) / relative).generic_string(), file};
            if (item.contentPath.rfind("Assets/", 0) != 0) {
                throw ContentError(item.display, "asset paths must begin with \"Assets/\"");
            }
            sources.push_back(std::move(item));
        }
    }
    return sources;
}

std::vector<BundleAsset> AssetCollector::Process(const fs::path& sourceRoot, const SourceFile& source) {
    std::vector<BundleAsset> assets;
    const std::string& contentPath = source.contentPath;
    if (EndsWith(contentPath, ".art.json") || EndsWith(contentPath, ".sfx.json") ||
        EndsWith(contentPath, ".font.json")) {
        AddRecipeOutputs(sourceRoot, contentPath, source.display, assets);
        return assets;
    }
    BundleAsset asset{contentPath, ReadFileBytes(source.file, source.display), source.display, nullptr};
    if (IsJsonData(contentPath)) {
        // Parsing rejects malformed JSON, while the bytes that get packed stay exactly as read.
        asset.json = JsonFile::Parse(asset.bytes, source.display);
        if (EndsWith(contentPath, "Localization.json")) {
            // The common sheet's texts have no fallback in the fatal-error dialog: every language needs each.
            CheckLocalizationSheet(asset.json, source.display, EndsWith(contentPath, "/CommonLocalization.json"));
        }
    }
    assets.push_back(std::move(asset));
    return assets;
}

// Compares paths by character value, so upper case sorts before lower case. Assets with equal
// paths end up in no particular order, and duplicates are not removed.
void AssetCollector::SortByPath(std::vector<BundleAsset>& assets) {
    std::sort(assets.begin(), assets.end(), [](const BundleAsset& a, const BundleAsset& b) { return a.path < b.path; });
}

} // namespace Content
