/*
 * Reads the bundle list from bundles.json and refuses it unless names, flags and dependencies hold
 * together. Load parses the entries in file order, sorts them by name and then calls
 * CheckDependencies. The sort has to come first, because IndexOf finds bundles by binary search
 * and the dependency check relies on it. Errors are thrown as ContentError with the path of the
 * field, and no catalog is returned in that case.
 */
#include "tools/content/BundleCatalog.h"

#include <algorithm>
#include <functional>
#include <map>

#include "tools/content/ContentError.h"
#include "tools/content/JsonFile.h"

namespace Content {

namespace {

// A missing key gives an empty list, while a key of the wrong type throws. The field argument is
// the prefix for messages: "bundles[2]" and "sources" give "bundles[2].sources[0]" for a bad first
// entry.
std::vector<std::string> StringList(const Json& object, const char* name, const std::string& field,
                                    const std::string& file) {
    std::vector<std::string> result;
    if (!object.contains(name))
        return result;
    const Json& list = object.at(name);
    const std::string at = field.empty() ? std::string(name) : field + "." + name;
    if (!list.is_array())
        throw ContentError(file, "field \"" + at + "\" must be an array of strings");
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) {
            throw ContentError(file, "field \"" + at + "[" + std::to_string(i) + "]\" must be a string");
        }
        result.push_back(list[i].get<std::string>());
    }
    return result;
}

} // namespace

// Compares against plain ASCII ranges, so the result does not depend on the locale.
bool BundleCatalog::IsValidName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

BundleCatalog BundleCatalog::Load(const std::filesystem::path& sourceRoot) {
    const std::string file = kFileName;
    const Json root = JsonFile::Read(sourceRoot / kFileName, file);
    BundleCatalog catalog;
    catalog.mVersion = int(JsonFile::Integer(root, "version", file));
    catalog.mBuild = int(JsonFile::Integer(root, "build", file));
    catalog.mSegment = JsonFile::StringOr(root, "segment", "", file);
    catalog.mBuiltin = StringList(root, "builtin", "", file);

    const Json& bundles = JsonFile::Member(root, "bundles", file);
    if (!bundles.is_array())
        throw ContentError(file, "field \"bundles\" must be an array");
    // Catches repeated names while the index still matches the position in the file; after the
    // sort below, messages could no longer point to the right entry.
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < bundles.size(); ++i) {
        const std::string field = "bundles[" + std::to_string(i) + "]";
        const Json& item = bundles[i];
        if (!item.is_object())
            throw ContentError(file, "field \"" + field + "\" must be an object");
        BundleSpec spec;
        spec.name = JsonFile::String(item, "name", file);
        if (!IsValidName(spec.name)) {
            throw ContentError(file, "field \"" + field + ".name\": bundle name \"" + spec.name +
                                         "\" must be lower-case letters, digits and '-' only");
        }
        if (!seen.emplace(spec.name, i).second) {
            throw ContentError(file, "field \"" + field + ".name\": bundle \"" + spec.name + "\" is declared twice");
        }
        const long long flags = JsonFile::IntegerOr(item, "flags", 0, file);
        // Tested before the cast, which would otherwise wrap without notice: 4294967296 would turn
        // into 0.
        if (flags < 0 || flags > 0xffffffffll)
            throw ContentError(file, "field \"" + field + ".flags\" out of range");
        spec.flags = std::uint32_t(flags);
        spec.dependencies = StringList(item, "dependencies", field, file);
        spec.sources = StringList(item, "sources", field, file);
        // The default folder applies only when the key is absent. An explicit empty list stays
        // empty and gives a bundle with no source files.
        if (!item.contains("sources"))
            spec.sources.push_back("bundles/" + spec.name);
        spec.templates = StringList(item, "templates", field, file);
        catalog.mBundles.push_back(std::move(spec));
    }
    // IndexOf needs this order, and CheckDependencies calls IndexOf, so neither may run earlier.
    // Positions in the list are final from here on.
    std::sort(catalog.mBundles.begin(), catalog.mBundles.end(),
              [](const BundleSpec& a, const BundleSpec& b) { return a.name < b.name; });
    catalog.CheckDependencies(file);
    return catalog;
}

// The binary search stops at the first name not less than the one sought, which may be a different
// bundle or the end, hence the second comparison.
int BundleCatalog::IndexOf(const std::string& name) const {
    const auto it = std::lower_bound(mBundles.begin(), mBundles.end(), name,
                                     [](const BundleSpec& spec, const std::string& n) { return spec.name < n; });
    return it != mBundles.end() && it->name == name ? int(it - mBundles.begin()) : -1;
}

// The first pass proves that each dependency exists, so the search below can use the result of
// IndexOf as an index without testing for -1. A bundle naming itself is caught here too, with a
// plainer message than a cycle.
void BundleCatalog::CheckDependencies(const std::string& file) const {
    for (const BundleSpec& spec : mBundles) {
        for (const std::string& dependency : spec.dependencies) {
            if (IndexOf(dependency) < 0) {
                throw ContentError(file, "bundle \"" + spec.name + "\" field \"dependencies\": unknown bundle \"" +
                                             dependency + "\"");
            }
            if (dependency == spec.name) {
                throw ContentError(file, "bundle \"" + spec.name + "\" field \"dependencies\": depends on itself");
            }
        }
    }
    // Depth-first search; a bundle met again while on the stack closes a cycle.
    enum class Mark { None, Active, Done };
    std::vector<Mark> marks(mBundles.size(), Mark::None);
    // Names on the path from the starting bundle to the current one, kept in step with the Active
    // marks so that a cycle can be printed.
    std::vector<std::string> stack;
    // A std::function is used because the lambda has to call itself by name. Recursion goes as
    // deep as the longest dependency chain.
    std::function<void(int)> visit = [&](int index) {
        marks[std::size_t(index)] = Mark::Active;
        stack.push_back(mBundles[std::size_t(index)].name);
        for (const std::string& dependency : mBundles[std::size_t(index)].dependencies) {
            const int next = IndexOf(dependency);
            if (marks[std::size_t(next)] == Mark::Active) {
                std::string cycle;
                // Starts at the repeated bundle, leaving out what led to it: with a -> b -> c -> b
                // the message shows "b -> c -> b".
                const auto from = std::find(stack.begin(), stack.end(), dependency);
                for (auto it = from; it != stack.end(); ++it)
                    cycle += *it + " -> ";
                throw ContentError(file, "field \"dependencies\": dependency cycle " + cycle + dependency);
            }
            if (marks[std::size_t(next)] == Mark::None)
                visit(next);
        }
        stack.pop_back();
        // Done means that everything below this bundle is free of cycles, so a dependency shared
        // by several bundles is searched once.
        marks[std::size_t(index)] = Mark::Done;
    };
    // Starting from each unmarked bundle also reaches groups that no other bundle depends on.
    for (std::size_t i = 0; i < mBundles.size(); ++i) {
        if (marks[i] == Mark::None)
            visit(int(i));
    }
}

} // namespace Content
