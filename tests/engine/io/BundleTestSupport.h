/*
 * Turns a BundleSpec into a zip file through libzip. WriteBundle puts in bundle.json first, from
 * IndexOf or from a caller's own text when the index should be wrong, and then the files; one
 * failed entry discards the archive. Scenes, templates and dependencies reach the index only.
 */
#pragma once
// Writes small bundle archives the way the content pipeline does (docs/bundles.md).

#include <zip.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace IoTest {

struct BundleSpec {
    std::string name = "misc";
    std::map<std::string, std::string> files; // content path -> bytes
    std::vector<std::string> scenes;
    std::vector<std::string> templates;
    std::vector<std::string> dependencies;
    bool writeIndex = true;
    bool store = false; // no compression, so a test can find and damage an entry's bytes
};

inline std::string IndexOf(const BundleSpec& spec) {
    nlohmann::json index;
    index["name"] = spec.name;
    // Set up front so that a spec without files gives [] and not null.
    index["assets"] = nlohmann::json::array();
    for (const auto& [path, bytes] : spec.files) {
        index["assets"].push_back(path);
    }
    index["scenes"] = spec.scenes;
    index["templates"] = spec.templates;
    index["dependencies"] = spec.dependencies;
    return index.dump();
}

// Returns false when libzip could not write the archive.
inline bool WriteBundle(const std::string& path, const BundleSpec& spec, const std::string* rawIndex = nullptr) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        return false;
    }
    auto add = [archive, &spec](const std::string& name, const std::string& bytes) {
        // libzip reads the data no sooner than zip_close, when the index text, a temporary, is
        // gone, so each entry gets its own copy. The extra byte keeps the request above zero for
        // an empty entry.
        void* copy = std::malloc(bytes.size() + 1);
        std::memcpy(copy, bytes.data(), bytes.size());
        // The final 1 makes libzip free the copy.
        zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
        if (source == nullptr) {
            return false;
        }
        zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source belongs to the archive only once it has been added.
            zip_source_free(source);
            return false;
        }
        return !spec.store || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) == 0;
    };
    bool ok = true;
    if (spec.writeIndex) {
        ok = add("bundle.json", rawIndex != nullptr ? *rawIndex : IndexOf(spec));
    }
    for (const auto& [name, bytes] : spec.files) {
        ok = ok && add(name, bytes);
    }
    if (!ok) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

} // namespace IoTest
