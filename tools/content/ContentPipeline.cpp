/*
 * Turns a source folder into a finished output folder: Build picks a staging folder, Produce fills
 * it and Swap moves it into place. Inside Produce, several workers turn sources into assets, the
 * assets are sorted and checked as a whole, and only then are bundles packed, hashed and listed in
 * the manifest. The manifest must come before the server folder and the title data, because its
 * hash names the one and its text goes into the other. Faults travel as exceptions up to Build,
 * which returns them as the error text of the outcome.
 */
#include "tools/content/ContentPipeline.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

#include <zlib.h>

#include "runtime/ContentFormat.h"
#include "tools/content/AssetCollector.h"
#include "tools/content/BoardGameAvatarCheck.h"
#include "tools/content/BundleCatalog.h"
#include "tools/content/CommunityCheck.h"
#include "tools/content/ContentError.h"
#include "tools/content/ManifestBuilder.h"
#include "tools/content/Md5.h"
#include "tools/content/PileCheck.h"
#include "tools/content/PostcardSetCheck.h"
#include "tools/content/SceneCheck.h"
#include "tools/content/ServerMedia.h"
#include "tools/content/WheelCheck.h"
#include "tools/content/ZipArchiveWriter.h"

namespace Content {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTitleDataSource = "title-data.json";
constexpr const char* kNewsSource = "news.json";
using Index = Runtime::ContentFormat::BundleIndex;

// Paths are compared in this form wherever letter case must not matter. The lambda takes an
// unsigned char because tolower is undefined for negative values other than EOF.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool IsScene(const std::string& path) {
    return path.rfind("Assets/Scenes/", 0) == 0 && path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0;
}

// A failed open is caught by the test after the write too, since the stream stays in its failed
// state.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        throw ContentError(path.string(), "cannot write file");
}

// Runs work(i) for every i on a few workers (the machine is shared); a throw from
// work(i) lands in errors[i]. The calling thread is one of the workers, so a machine
// that cannot start another thread still finishes the work instead of aborting the
// build with running threads left unjoined.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work, std::vector<std::string>& errors) {
    // The atomic increment hands out each index once, so no two workers touch the same slot of
    // errors, or of the results that work(i) fills, and no lock is needed. The caller must size
    // errors to count beforehand.
    std::atomic<std::size_t> next{0};
    const auto drain = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (const std::exception& error) {
                errors[i] = error.what();
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown, which the clamp turns into 1.
    // With 8 cores the result is 4: three helpers plus the calling thread, which is why the loop
    // below starts at 1.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    try {
        for (unsigned w = 1; w < workers; ++w)
            threads.emplace_back(drain);
    } catch (const std::system_error&) {
        // Fewer helpers than hoped: the ones started and this thread share the queue.
    }
    drain();
    // The helpers hold next, work and errors by reference, so they must all end before this
    // function returns.
    for (std::thread& thread : threads)
        thread.join();
}

struct BuiltBundle {
    std::string fileName;
    fs::path file;
    ManifestEntry entry;
};

// Every "mName" in a JSON data asset is an asset reference: it must name an asset or a
// template of this build (in any letter case, as the engine looks them up).
void CheckReferences(const Json& value, const std::string& pointer, const std::set<std::string>& known,
                     const std::string& file) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            const std::string at = pointer + "/" + key;
            // An empty name passes as no reference, and an mName that is not a string is searched
            // like any other member. The pointer grows by one step per level, so a fault reads
            // like "/items/0/mName".
            if (key == "mName" && member.is_string()) {
                const std::string target = member.get<std::string>();
                if (!target.empty() && !known.count(Lower(target))) {
                    throw ContentError(file, "field \"" + at + "\": missing referenced asset \"" + target + "\"");
                }
            } else {
                CheckReferences(member, at, known, file);
            }
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            CheckReferences(value[i], pointer + "/" + std::to_string(i), known, file);
        }
    }
}

// This text is packed into the bundle as one more entry, so a changed template or dependency list
// changes the bundle hash even when no asset did.
std::string BundleIndexText(const BundleSpec& spec, const std::vector<BundleAsset>& assets) {
    Json index = Json::object();
    index[Index::kName] = spec.name;
    Json paths = Json::array(), scenes = Json::array();
    for (const BundleAsset& asset : assets) {
        paths.push_back(asset.path);
        if (IsScene(asset.path))
            scenes.push_back(asset.path);
    }
    index[Index::kAssets] = paths;
    index[Index::kScenes] = scenes;
    index[Index::kTemplates] = spec.templates;
    index[Index::kDependencies] = spec.dependencies;
    return index.dump(2) + "\n";
}

BuiltBundle PackBundle(const BundleSpec& spec, const std::vector<BundleAsset>& assets, const BundleCatalog& catalog,
                       const fs::path& bundleFolder) {
    std::vector<ArchiveEntry> entries;
    entries.reserve(assets.size() + 1);
    for (const BundleAsset& asset : assets)
        entries.push_back({asset.path, asset.bytes});
    entries.push_back({Index::kFileName, BundleIndexText(spec, assets)});
    // The hash below depends on entry order; sorting by path makes it independent of where the
    // index entry was appended.
    std::sort(entries.begin(), entries.end(),
              [](const ArchiveEntry& a, const ArchiveEntry& b) { return a.path < b.path; });

    Md5 md5;
    // The hash covers paths and contents, not the archive file. The zero byte and the length mark
    // where a path and its bytes end; without them, path "a" with bytes "bc" and path "ab" with
    // bytes "c" would feed in the same input.
    for (const ArchiveEntry& entry : entries) {
        md5.Update(entry.path);
        md5.Update("\0", 1);
        md5.UpdateU64(entry.bytes.size());
        md5.Update(entry.bytes);
    }
    BuiltBundle built;
    built.entry.name = spec.name;
    built.entry.hash = md5.FinishHex();
    built.entry.flags = spec.flags;
    for (const std::string& dependency : spec.dependencies)
        built.entry.dependencies.push_back(catalog.IndexOf(dependency));
    built.fileName = spec.name + "_" + built.entry.hash;
    built.file = bundleFolder / built.fileName;
    ZipArchiveWriter::Write(built.file, entries);

    // Unlike the hash, the checksum and the length describe the archive file itself, so it is read
    // back after writing. The inner crc32 call with Z_NULL supplies the starting value.
    const std::string archive = ReadFileBytes(built.file, built.fileName);
    built.entry.crc = std::uint32_t(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(archive.data()), uInt(archive.size())));
    built.entry.length = std::int64_t(archive.size());
    return built;
}

// The title data the backend is seeded with: every value is a string; JSON values
// written as objects or arrays in the source are stored as their compact text.
std::string TitleDataText(const fs::path& source, const std::string& manifestText, int version) {
    Json out = Json::object();
    // These three are set before the source is read, so a source key may replace the version or
    // the force flag. Only abm_android is refused, because it must stay the manifest of this very
    // build.
    out["abm_android"] = manifestText;
    out["ver_android"] = std::to_string(version);
    out["force_update_android"] = "false";
    if (fs::exists(source / kTitleDataSource)) {
        const Json values = JsonFile::Read(source / kTitleDataSource, kTitleDataSource);
        if (!values.is_object())
            throw ContentError(kTitleDataSource, "title data must be an object of keys");
        for (const auto& [key, value] : values.items()) {
            if (key == "abm_android")
                throw ContentError(kTitleDataSource, "field \"abm_android\" is written by the build");
            if (key == CommunityCheck::kKey)
                CommunityCheck::Run(value);
            // Strings are copied as they are, since dump would wrap them in quotes. Other values
            // become text: 5 is stored as "5", and an object as its JSON on one line.
            out[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    }
    return out.dump(2) + "\n";
}

// The title news the backend is seeded with at start: each item with its id, title, time stamp
// and a body object.
std::string NewsText(const fs::path& source) {
    const Json news = JsonFile::Read(source / kNewsSource, kNewsSource);
    if (!news.is_array())
        throw ContentError(kNewsSource, "the news must be an array of items");
    for (const auto& item : news) {
        // The id is checked before the body because the body fault quotes it.
        if (!item.is_object() || !item.contains("newsId") || !item["newsId"].is_string())
            throw ContentError(kNewsSource, "each news item needs a \"newsId\"");
        if (!item.contains("body") || !item["body"].is_object())
            throw ContentError(kNewsSource,
                               "news item " + item["newsId"].get<std::string>() + ": the body must be an object");
    }
    return news.dump(2) + "\n";
}

void Produce(const fs::path& source, const fs::path& staging, BuildOutcome& outcome) {
    const BundleCatalog catalog = BundleCatalog::Load(source);
    const auto& specs = catalog.Bundles();

    // Generating art and sound dominates the build, and every source file stands alone:
    // a few workers take files from one queue across all bundles.
    struct Job {
        std::size_t bundle;
        SourceFile source;
    };
    std::vector<Job> jobs;
    // Jobs are queued in bundle order and results[j] belongs to jobs[j], so the grouping further
    // down does not depend on which worker finishes first.
    for (std::size_t b = 0; b < specs.size(); ++b) {
        for (SourceFile& file : AssetCollector::List(source, specs[b]))
            jobs.push_back({b, std::move(file)});
    }
    std::vector<std::vector<BundleAsset>> results(jobs.size());
    std::vector<std::string> errors(jobs.size());
    ParallelFor(
        jobs.size(), [&](std::size_t j) { results[j] = AssetCollector::Process(source, jobs[j].source); }, errors);
    // The lowest job with a fault is reported, whichever worker failed first in time. The text
    // comes from a caught exception, so the empty file name keeps ContentError from adding a
    // second prefix.
    for (const std::string& error : errors) {
        if (!error.empty())
            throw ContentError("", error);
    }
    std::vector<std::vector<BundleAsset>> assets(specs.size());
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        for (BundleAsset& asset : results[j])
            assets[jobs[j].bundle].push_back(std::move(asset));
    }
    for (auto& bundle : assets)
        AssetCollector::SortByPath(bundle);

    // One map spans all bundles and their templates, so a path made in two bundles clashes, as do
    // "Assets/A.png" and "assets/a.png". A failed emplace leaves the first owner in place, which
    // lets the message name both sides.
    std::map<std::string, std::string> owners; // lower-case path -> source file
    for (std::size_t b = 0; b < specs.size(); ++b) {
        for (const BundleAsset& asset : assets[b]) {
            const auto [it, added] = owners.emplace(Lower(asset.path), asset.sourceFile);
            if (!added) {
                throw ContentError(asset.sourceFile,
                                   "duplicate asset path \"" + asset.path + "\" (also made by " + it->second + ")");
            }
        }
        for (const std::string& path : specs[b].templates) {
            const auto [it, added] = owners.emplace(Lower(path), BundleCatalog::kFileName);
            if (!added) {
                throw ContentError(BundleCatalog::kFileName, "bundle \"" + specs[b].name +
                                                                 "\" field \"templates\": duplicate asset path \"" +
                                                                 path + "\" (also made by " + it->second + ")");
            }
        }
    }
    std::set<std::string> known;
    for (const auto& [path, owner] : owners)
        known.insert(path);
    // Builtin paths count as reference targets but take no part in the duplicate check above.
    for (const std::string& path : catalog.Builtin())
        known.insert(Lower(path));
    // References are checked only once all bundles are collected, since a target may sit in a
    // different bundle from the asset that names it.
    for (const auto& bundle : assets) {
        for (const BundleAsset& asset : bundle) {
            if (!asset.json.is_null())
                CheckReferences(asset.json, "", known, asset.sourceFile);
        }
    }
    std::set<std::string> builtinScenes;
    // Builtin scenes are kept by bare lower-case name. In "Assets/Scenes/Boot.json" the last slash
    // is at 13 and the dot at 18, so four characters from 14 give "boot". The dot must come after
    // the slash, or the length would wrap around.
    for (const std::string& path : catalog.Builtin()) {
        const auto slash = path.find_last_of('/');
        const auto dot = path.find_last_of('.');
        if (path.rfind("Assets/Scenes/", 0) == 0 && dot != std::string::npos && dot > slash)
            builtinScenes.insert(Lower(path.substr(slash + 1, dot - slash - 1)));
    }
    // These checks see the assets of all bundles together and run before any bundle is packed.
    SceneCheck::Run(assets, known, builtinScenes);
    WheelCheck::Run(assets);
    PileCheck::Run(assets);
    PostcardSetCheck::Run(assets);
    BoardGameAvatarCheck::Run(assets);

    const fs::path bundleFolder = staging / "bundles";
    fs::create_directories(bundleFolder);
    std::vector<BuiltBundle> built(specs.size());
    std::vector<std::string> packErrors(specs.size());
    ParallelFor(
        specs.size(), [&](std::size_t b) { built[b] = PackBundle(specs[b], assets[b], catalog, bundleFolder); },
        packErrors);
    for (const std::string& error : packErrors) {
        if (!error.empty())
            throw ContentError("", error);
    }
    ManifestBuilder manifest(catalog.Version(), catalog.Build(), catalog.Segment());
    // Entries are added in catalog order, not in the order the workers finished, so thread timing
    // cannot change the manifest text or its hash.
    for (const BuiltBundle& bundle : built)
        manifest.Add(bundle.entry);
    const std::string manifestText = manifest.Text();
    const std::string manifestHash = manifest.Hash();

    WriteFile(staging / Runtime::ContentFormat::Manifest::kFileName, manifestText);
    const fs::path streaming =
        staging / Runtime::ContentFormat::kStreamingAssetsFolder / ContentPipeline::kPlatformName;
    const fs::path server = staging / "server" / ContentPipeline::kPlatformName / manifestHash;
    fs::create_directories(streaming);
    fs::create_directories(server);
    for (const BuiltBundle& bundle : built) {
        // A flagged bundle goes to both places, while the server folder receives every bundle.
        // copy_file throws when the target file exists, so this relies on Build having emptied the
        // staging folder.
        if (bundle.entry.flags & Runtime::ContentFormat::ManifestFlags::kInStreamingAssetsFolder)
            fs::copy_file(bundle.file, streaming / bundle.fileName);
        fs::copy_file(bundle.file, server / bundle.fileName);
    }
    ServerMedia::Write(source, staging / "server");
    WriteFile(staging / "title-data.json", TitleDataText(source, manifestText, catalog.Version()));
    if (fs::exists(source / kNewsSource))
        WriteFile(staging / kNewsSource, NewsText(source));
    WriteFile(staging / "DefaultManifest.cpp",
              ManifestBuilder::CppSource(manifestText, ContentPipeline::kDefaultManifestNamespace,
                                         ContentPipeline::kDefaultManifestSymbol));
    outcome.manifestHash = manifestHash;
    outcome.bundleCount = built.size();
}

// Puts the finished staging folder in place of `output`; the old output goes only
// once the new one is there.
void Swap(const fs::path& staging, const fs::path& output) {
    if (!fs::exists(output)) {
        fs::rename(staging, output);
        return;
    }
    // A folder cannot be renamed onto one that has content, so the old output steps aside first.
    // With process id 42, "out" becomes "out.old-42"; a leftover of that name is removed so it
    // cannot block the rename.
    fs::path old = output;
    old += ".old-" + std::to_string(::getpid());
    fs::remove_all(old);
    fs::rename(output, old);
    fs::rename(staging, output);
    fs::remove_all(old);
}

} // namespace

BuildOutcome ContentPipeline::Build(const fs::path& source, const fs::path& output) {
    BuildOutcome outcome;
    std::error_code ignored;
    fs::path target = fs::absolute(output, ignored).lexically_normal();
    if (!target.has_filename())
        target = target.parent_path(); // "OUT/" names OUT itself
    // Staging sits beside the target so that Swap can rename it within one parent folder. For
    // "/work/out" and process id 42 it is "/work/.out.tmp-42"; the id keeps builds running at the
    // same time apart.
    fs::path staging = target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()));
    try {
        if (!fs::is_directory(source))
            throw ContentError(source.string(), "content source folder does not exist");
        fs::create_directories(target.parent_path());
        // Leftovers under the same name would otherwise end up in the new output.
        fs::remove_all(staging);
        fs::create_directories(staging);
        Produce(source, staging, outcome);
        Swap(staging, target);
        outcome.ok = true;
    } catch (const std::exception& error) {
        // Produce sets the hash and the count before Swap runs, so a throw from Swap would leave
        // them filled in without this reset.
        outcome = BuildOutcome{};
        outcome.error = error.what();
        // The error_code form keeps a failed cleanup from throwing out of the handler and hiding
        // the first fault.
        fs::remove_all(staging, ignored);
    }
    return outcome;
}

} // namespace Content
