/*
 * Keeps a map from lower-cased path to a builder and the prototype it produced. Registering only
 * stores the builder; the first Find runs it with the world's build target switched to the
 * prototype scene and caches the root, which Instantiate then copies. Dropping or losing a
 * prototype makes the next Find build it again.
 */
#include "engine/core/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace Engine {
namespace {

// The map key is lower-cased, so path keeps the spelling given at registration for Paths, for
// messages and for the root's name.
struct Entry {
    Templates::Builder builder;
    Ref<GameObject> prototype;
    std::string path;
};

std::map<std::string, Entry, std::less<>>& Entries() {
    static auto* entries = new std::map<std::string, Entry, std::less<>>(); // never destroyed, like the world
    return *entries;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which bytes above 127 can be as plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Cuts at the last slash of either kind, then at the last dot: "UI/a.b.prefab" gives "a.b". A
// leading dot is no extension, so ".toast" stays whole.
std::string RootName(std::string_view path) {
    auto slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    auto dot = file.find_last_of('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

void DropPrototype(Entry& e) {
    if (GameObject* p = e.prototype.Get()) {
        World::DestroyTree(*p);
    }
    e.prototype = nullptr;
}

} // namespace

void Templates::Register(std::string_view path, Builder builder) {
    auto& entry = Entries()[Lower(path)];
    // The old prototype has to go along with the old builder, or Find would keep returning a tree
    // built by the replaced one.
    DropPrototype(entry);
    entry.builder = std::move(builder);
    entry.path = std::string(path);
}

void Templates::Unregister(std::string_view path) {
    auto& entries = Entries();
    auto it = entries.find(Lower(path));
    if (it != entries.end()) {
        DropPrototype(it->second);
        entries.erase(it);
    }
}

bool Templates::Contains(std::string_view path) { return Entries().count(Lower(path)) != 0; }

GameObject* Templates::Find(std::string_view path) {
    auto& entries = Entries();
    auto it = entries.find(Lower(path));
    if (it == entries.end()) {
        Debug::LogError("No template at '" + std::string(path) + "'");
        return nullptr;
    }
    Entry& entry = it->second;
    if (GameObject* p = entry.prototype.Get()) {
        return p;
    }
    // The previous target is kept and put back on both ways out, so a builder that finds another
    // template returns to the prototype scene, not to the active one.
    Scene* previous = World::SwapBuildTarget(&World::PrototypeScene());
    GameObject* root = GameObject::Create(RootName(entry.path));
    try {
        if (entry.builder) {
            entry.builder(*root);
        }
    } catch (const std::exception& e) {
        Debug::LogException("Building template '" + entry.path + "' failed: " + e.what());
        World::SwapBuildTarget(previous);
        World::DestroyTree(*root);
        return nullptr;
    }
    World::SwapBuildTarget(previous);
    // Cached only after the builder succeeds, so a failed build is tried again at the next Find.
    entry.prototype = root;
    return root;
}

GameObject* Templates::Instantiate(std::string_view path, GameObject* parent) {
    GameObject* prototype = Find(path);
    return prototype ? Engine::Instantiate(*prototype, parent) : nullptr;
}

std::vector<std::string> Templates::Paths() {
    std::vector<std::string> out;
    for (const auto& [key, entry] : Entries()) {
        out.push_back(entry.path);
    }
    return out;
}

namespace Detail {

void ResetTemplates() {
    for (auto& [key, entry] : Entries()) {
        entry.prototype = nullptr; // the prototype scene is torn down with the world
    }
    Entries().clear();
}

} // namespace Detail

} // namespace Engine
