/*
 * Translates between content paths and resource names, in both directions, returning an empty
 * string when nothing matches.
 */
#include "core/bundles/ResourceWrapper.h"

namespace Talvorin {

std::string ResourceNameOf(const std::string& path) {
    std::string lower = Engine::AssetBundle::ToLowerPath(path);
    auto at = lower.rfind("resources/");
    if (at == std::string::npos)
        return {};
    // Skips the 10 characters of "resources/" in the original path, which keeps its letter case:
    // "Assets/Resources/Icons/Gem.png" gives "Icons/Gem".
    std::string rest = path.substr(at + 10);
    auto dot = rest.find_last_of('.');
    if (dot != std::string::npos && dot != 0)
        rest = rest.substr(0, dot);
    return rest;
}

std::string FindResourcePath(const std::string& name) {
    if (name.empty())
        return {};
    std::string prefix = "assets/resources/" + Engine::AssetBundle::ToLowerPath(name) + ".";
    const auto& map = AssetBundleMan::AssetMap();
    // The first key not below the prefix is the only candidate needed, since keys sharing a prefix
    // are adjacent. With several extensions, the first in key order wins.
    auto it = map.lower_bound(prefix);
    if (it != map.end() && it->first.compare(0, prefix.size(), prefix) == 0 &&
        it->first.find('/', prefix.size()) == std::string::npos)
        return it->first;
    return {};
}

} // namespace Talvorin
