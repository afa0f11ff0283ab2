/*
 * Opens a zip archive as a bundle, checks its index against the entries present, and serves the
 * listed assets by path. LoadFromFile() fills lower-case lookup tables once; LoadBytes() then
 * finds an entry there and has ReadEntry() unpack it, and the text, JSON and image loads build on
 * those bytes. Templates have no bytes here: the bundle lists their paths and the Templates
 * registry supplies the objects. The open archive handle is the state that loading depends on, and
 * Unload() closes it before it tells the process-wide hooks.
 */
#include "engine/io/AssetBundle.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Templates.h"
#include "runtime/ContentFormat.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <map>

namespace Engine {
namespace {

using Index = Runtime::ContentFormat::BundleIndex;
// Compared with entry names in exact case, unlike asset paths, which are lower-cased first.
const std::string kIndexName = Index::kFileName;
// No asset of ours comes near this; a larger claim is a broken or hostile archive.
constexpr std::uint64_t kMaxEntrySize = 512ull * 1024 * 1024;

// The unload hooks shared by all bundles. The map is ordered by id, so hooks run in the order they
// were added.
struct HookState {
    std::map<int, AssetBundle::UnloadHook> hooks;
    int nextId = 1;
};

// A function-local static is built on first use, so code that runs during static initialization
// can call this whatever the order of the source files.
HookState& Hooks() {
    static HookState state;
    return state;
}

// Puts back the starting state: no hooks, and ids counting from 1 again.
ResetRegistration sReset{"Engine::AssetBundle", [] { Hooks() = HookState{}; }};

// Unpacks one entry whole, or gives an error that names `what`. Bytes are returned only when the
// length matches the archive's claim and the closing checks pass.
IoResult<std::vector<std::uint8_t>> ReadEntry(zip_t* archive, std::uint64_t index, std::string_view what) {
    using Bytes = IoResult<std::vector<std::uint8_t>>;
    zip_stat_t st;
    zip_stat_init(&st);
    // The size field means something only when its bit in `valid` is set, so an entry of unknown
    // size is refused too.
    if (zip_stat_index(archive, index, 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0) {
        return Bytes::Failure(std::string("cannot read ") + std::string(what) + ": " + zip_strerror(archive));
    }
    // This must come before the buffer is allocated, because the size is the archive's own claim.
    // An entry of exactly 536870912 bytes passes; one byte more fails.
    if (st.size > kMaxEntrySize) {
        return Bytes::Failure(std::string("cannot read ") + std::string(what) + ": entry too large");
    }
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr) {
        return Bytes::Failure(std::string("cannot read ") + std::string(what) + ": " + zip_strerror(archive));
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.size));
    std::size_t got = 0;
    // zip_fread may deliver less than was asked for, so reading goes on until the buffer is full,
    // or stops at the end of the data (0) or an error (negative).
    while (got < bytes.size()) {
        zip_int64_t n = zip_fread(file, bytes.data() + got, bytes.size() - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    // A short read or a failed checksum shows up here or on close.
    std::string error;
    if (got != bytes.size()) {
        error = zip_file_strerror(file);
    } else {
        // The buffer is full, so one more byte is asked for. 0 means a proper end; 1 means the
        // entry is longer than claimed, and a negative value is a read error. Reaching the end is
        // also what makes libzip compare the checksum.
        std::uint8_t extra;
        if (zip_fread(file, &extra, 1) != 0) {
            error = zip_file_strerror(file);
        }
    }
    // The file is closed whatever happened above, and an error already found is kept over the one
    // from closing.
    if (zip_fclose(file) != 0 && error.empty()) {
        error = "checksum or data error";
    }
    if (!error.empty()) {
        return Bytes::Failure(std::string("cannot read ") + std::string(what) + ": " + error);
    }
    return bytes;
}

// Appends the texts under `key` to `out`. A missing list is an error only when `required`;
// otherwise it leaves `out` as it was and succeeds. On a bad item, the items before it are already
// in `out`, so the caller must discard the result.
bool ReadStringList(const nlohmann::json& index, const char* key, bool required, std::vector<std::string>& out,
                    std::string& error) {
    auto it = index.find(key);
    if (it == index.end()) {
        if (required) {
            error = kIndexName + " has no \"" + key + "\" list";
        }
        return !required;
    }
    if (!it->is_array()) {
        error = kIndexName + " \"" + key + "\" is not a list";
        return false;
    }
    for (const auto& item : *it) {
        if (!item.is_string()) {
            error = kIndexName + " \"" + key + "\" holds a value that is not a text";
            return false;
        }
        out.push_back(item.get<std::string>());
    }
    return true;
}

} // namespace

// Folds only A to Z, independent of the locale: "Assets/Foo.JSON" becomes "assets/foo.json", and
// the bytes of non-ASCII letters stay as they are. Table keys and lookups must both go through
// here, or they will not match.
std::string AssetBundle::ToLowerPath(std::string_view path) {
    std::string lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); });
    return lower;
}

// Checks everything before handing out the bundle, so a caller gets either a complete one or an
// error, not something half filled.
IoResult<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromFile(const std::string& path) {
    using Loaded = IoResult<std::shared_ptr<AssetBundle>>;
    auto fail = [&path](const std::string& why) { return Loaded::Failure("bundle " + path + ": " + why); };

    int errorCode = 0;
    // ZIP_CHECKCONS makes libzip run extra consistency checks on the archive and refuse to open it
    // if they fail.
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &errorCode);
    if (archive == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return fail(text);
    }
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->mArchive = archive; // closed by the destructor on every way out
    bundle->mPath = path;
    static std::atomic<std::uint64_t> nextSerial{1};
    // Counting starts at 1, so the member's default of 0 is not the serial of an opened bundle. A
    // number is used up even if a later check fails.
    bundle->mSerial = nextSerial.fetch_add(1);

    // Holds the archive's file entries for checking the index. Just the listed ones are copied
    // into the bundle, so an unlisted file cannot be loaded.
    std::unordered_map<std::string, std::uint64_t> entries;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    zip_int64_t indexEntry = -1;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entryName = zip_get_name(archive, static_cast<std::uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (entryName == nullptr) {
            return fail(zip_strerror(archive));
        }
        std::string_view nameView(entryName);
        if (nameView == kIndexName) {
            // Names ending in '/' are folders and are skipped. If two names differ only in case,
            // emplace keeps the first.
            indexEntry = i;
        } else if (!nameView.empty() && nameView.back() != '/') {
            entries.emplace(ToLowerPath(nameView), static_cast<std::uint64_t>(i));
        }
    }
    if (indexEntry < 0) {
        return fail("no " + kIndexName);
    }
    auto indexBytes = ReadEntry(archive, static_cast<std::uint64_t>(indexEntry), kIndexName);
    if (!indexBytes) {
        return fail(indexBytes.error());
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests.
    nlohmann::json index = nlohmann::json::parse(indexBytes->begin(), indexBytes->end(), nullptr, false);
    if (index.is_discarded() || !index.is_object()) {
        return fail(kIndexName + " is not a JSON object");
    }
    auto nameIt = index.find(Index::kName);
    if (nameIt == index.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
        return fail(kIndexName + " has no name");
    }
    bundle->mName = nameIt->get<std::string>();

    std::string error;
    // The || chain stops at the first failure, so `error` describes that one. Only the asset list
    // has to be present, and it may be empty.
    if (!ReadStringList(index, Index::kAssets, true, bundle->mAssets, error) ||
        !ReadStringList(index, Index::kScenes, false, bundle->mScenes, error) ||
        !ReadStringList(index, Index::kTemplates, false, bundle->mTemplates, error) ||
        !ReadStringList(index, Index::kDependencies, false, bundle->mDependencies, error)) {
        return fail(error);
    }
    // A listed asset without its entry fails the whole load, so a gap shows up at opening and not
    // at first use.
    for (const auto& asset : bundle->mAssets) {
        auto it = entries.find(ToLowerPath(asset));
        if (it == entries.end()) {
            return fail(kIndexName + " lists " + asset + ", which the archive lacks");
        }
        bundle->mEntries.emplace(it->first, it->second);
    }
    // Maps to a position in mTemplates: "Assets/Foo/Bar" at position 0 is stored as
    // "assets/foo/bar" -> 0. A repeated path keeps its first position.
    for (std::size_t i = 0; i < bundle->mTemplates.size(); ++i) {
        bundle->mTemplateIndex.emplace(ToLowerPath(bundle->mTemplates[i]), i);
    }
    return bundle;
}

// After Unload() the handle is null, so the archive is not closed twice. Destruction alone does
// not run the unload hooks.
AssetBundle::~AssetBundle() {
    if (mArchive != nullptr) {
        zip_discard(mArchive);
    }
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names = mAssets;
    names.insert(names.end(), mTemplates.begin(), mTemplates.end());
    return names;
}

// Answers from the tables, which Unload() leaves in place, so a true result does not mean that
// loading will still work.
bool AssetBundle::Contains(std::string_view contentPath) const {
    std::string key = ToLowerPath(contentPath);
    return mEntries.contains(key) || mTemplateIndex.contains(key);
}

bool AssetBundle::IsTemplate(std::string_view contentPath) const {
    return mTemplateIndex.contains(ToLowerPath(contentPath));
}

IoResult<std::vector<std::uint8_t>> AssetBundle::LoadBytes(std::string_view contentPath) const {
    using Bytes = IoResult<std::vector<std::uint8_t>>;
    if (mArchive == nullptr) {
        return Bytes::Failure("bundle " + mName + " is unloaded");
    }
    auto it = mEntries.find(ToLowerPath(contentPath));
    if (it == mEntries.end()) {
        return Bytes::Failure("bundle " + mName + " has no asset " + std::string(contentPath));
    }
    auto bytes = ReadEntry(mArchive, it->second, contentPath);
    if (!bytes) {
        return Bytes::Failure("bundle " + mName + ": " + bytes.error());
    }
    return bytes;
}

IoResult<std::string> AssetBundle::LoadText(std::string_view contentPath) const {
    auto bytes = LoadBytes(contentPath);
    if (!bytes) {
        return IoResult<std::string>::Failure(bytes.error());
    }
    // The bytes are taken as they are, with no check or conversion of the encoding.
    return std::string(bytes->begin(), bytes->end());
}

IoResult<nlohmann::json> AssetBundle::LoadJson(std::string_view contentPath) const {
    auto bytes = LoadBytes(contentPath);
    if (!bytes) {
        return IoResult<nlohmann::json>::Failure(bytes.error());
    }
    nlohmann::json value = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (value.is_discarded()) {
        return IoResult<nlohmann::json>::Failure("bundle " + mName + ": " + std::string(contentPath) +
                                                 " is not valid JSON");
    }
    return value;
}

IoResult<ImageData> AssetBundle::LoadImage(std::string_view contentPath) const {
    auto bytes = LoadBytes(contentPath);
    if (!bytes) {
        return IoResult<ImageData>::Failure(bytes.error());
    }
    auto image = ImageData::Decode(*bytes);
    if (!image) {
        return IoResult<ImageData>::Failure("bundle " + mName + ": " + std::string(contentPath) + ": " + image.error());
    }
    return image;
}

GameObject* AssetBundle::LoadTemplate(std::string_view contentPath) const {
    // Nothing is read from the archive here, but an unloaded bundle still gives null, in line with
    // the other loads.
    if (mArchive == nullptr || !IsTemplate(contentPath)) {
        return nullptr;
    }
    // The bundle promised this path, so a missing builder is logged, while an unlisted path above
    // is a quiet null.
    if (!Templates::Contains(contentPath)) {
        Debug::LogError("bundle " + mName + " offers the template " + std::string(contentPath) +
                        ", but no builder is registered for it");
        return nullptr;
    }
    return Templates::Find(contentPath);
}

// The hooks run after the handle is cleared, so they see isLoaded() as false and cannot load from
// the bundle. A second call returns early and does not run them again.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (mArchive == nullptr) {
        return;
    }
    zip_discard(mArchive);
    mArchive = nullptr;
    // Copy: a hook may remove itself.
    auto hooks = Hooks().hooks;
    for (auto& [id, hook] : hooks) {
        hook(*this, unloadAllLoadedObjects);
    }
}

// The returned id is what RemoveUnloadHook() takes; removing an unknown id does nothing.
int AssetBundle::AddUnloadHook(UnloadHook hook) {
    int id = Hooks().nextId++;
    Hooks().hooks.emplace(id, std::move(hook));
    return id;
}

void AssetBundle::RemoveUnloadHook(int id) { Hooks().hooks.erase(id); }

} // namespace Engine
