/*
 * Queues scene loads by name and carries them out when ProcessPendingLoads is called.
 * LoadSceneAsync checks that a name is known and queues it; the later call builds the scene aside
 * with a registered builder or, if there is none, a scene source, and only then swaps it with the
 * active one. A build that reports failure leaves the active scene in place. Builders, sources and
 * the queue live in one shared SceneState.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <map>
#include <vector>

namespace Engine {
namespace {

struct Registered {
    SceneManager::SceneBuilder builder;
    std::string path;
};

struct PendingLoad {
    std::string name;
    AsyncOperation operation;
};

struct SceneState {
    std::map<std::string, Registered, std::less<>> registered;
    std::vector<std::pair<int, SceneManager::SceneSource>> sources;
    int nextSourceId = 1;
    std::vector<PendingLoad> pending;
    Event<Scene&> sceneLoaded;
};

SceneState& S() {
    // Never destroyed: objects may still be alive at exit, and nothing may run on them then.
    static SceneState* state = new SceneState();
    return *state;
}

// Asks the sources in the order they were added; the first that has the name wins. The pointer
// goes into the vector, so it must not be kept across an add or remove.
const SceneManager::SceneSource* SourceFor(std::string_view name) {
    for (auto& [id, source] : S().sources) {
        if (source.contains && source.contains(name)) {
            return &source;
        }
    }
    return nullptr;
}

// The loop ends only because DestroyTree takes the object out of the scene's roots, so each turn
// asks again for the last one.
void DiscardScene(Scene& scene) {
    while (!scene.GetRootGameObjects().empty()) {
        World::DestroyTree(*scene.GetRootGameObjects().back());
    }
}

bool Build(const std::string& name, Scene& scene) {
    // Objects the builder creates land in this scene; the earlier target is put back below, after
    // a std::exception too.
    Scene* previous = World::SwapBuildTarget(&scene);
    bool ok = false;
    try {
        auto it = S().registered.find(name);
        if (it != S().registered.end()) {
            it->second.builder(scene);
            ok = true;
        } else if (const auto* source = SourceFor(name)) {
            ok = source->build && source->build(name, scene);
        } else {
            // Reached when the source that had the name at the request has since been removed or
            // no longer has it.
            Debug::LogError("Scene '" + name + "' is no longer available to load");
        }
    } catch (const std::exception& e) {
        Debug::LogException("Building scene '" + name + "' failed: " + e.what());
        ok = false;
    }
    World::SwapBuildTarget(previous);
    return ok;
}

} // namespace

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder, std::string path) {
    S().registered[name] = Registered{std::move(builder), path.empty() ? name : std::move(path)};
}

bool SceneManager::IsRegistered(std::string_view name) { return S().registered.find(name) != S().registered.end(); }

bool SceneManager::IsKnown(std::string_view name) { return IsRegistered(name) || SourceFor(name); }

int SceneManager::AddSceneSource(SceneSource source) {
    int id = S().nextSourceId++;
    S().sources.emplace_back(id, std::move(source));
    return id;
}

void SceneManager::RemoveSceneSource(int id) {
    std::erase_if(S().sources, [id](const auto& p) { return p.first == id; });
}

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name) {
    AsyncOperation operation;
    if (!IsRegistered(name) && !SourceFor(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it is not a registered scene nor in a loaded bundle");
        operation.Finish(false);
        return operation;
    }
    S().pending.push_back({name, operation});
    return operation;
}

Scene& SceneManager::GetActiveScene() { return World::ActiveScene(); }

Scene& SceneManager::PersistentScene() { return World::PersistentScene(); }

Event<Scene&>& SceneManager::sceneLoaded() { return S().sceneLoaded; }

bool SceneManager::HasPendingLoads() { return !S().pending.empty(); }

void SceneManager::ProcessPendingLoads() {
    auto& s = S();
    if (s.pending.empty()) {
        return;
    }
    // Loads asked for by a builder or a sceneLoaded listener go into the emptied queue and run at
    // the next call. With A and B in one batch, A becomes active and is announced before B
    // replaces it.
    auto loads = std::move(s.pending);
    s.pending.clear();
    for (auto& load : loads) {
        std::string path = load.name;
        if (auto it = s.registered.find(load.name); it != s.registered.end()) {
            path = it->second.path;
        } else if (const auto* source = SourceFor(load.name); source && source->path) {
            std::string p = source->path(load.name);
            if (!p.empty()) {
                path = std::move(p);
            }
        }
        auto scene = std::make_unique<Scene>(load.name, path);
        load.operation.SetProgress(0.9f);
        if (!Build(load.name, *scene)) {
            Debug::LogError("Scene '" + load.name + "' could not be loaded; the current scene stays");
            // A builder can fail halfway, so the objects it already made are destroyed.
            DiscardScene(*scene);
            load.operation.Finish(false);
            continue;
        }
        // The old scene's objects are destroyed after the swap, when the new scene is already the
        // active one but not yet live.
        std::unique_ptr<Scene> old = World::ReplaceActiveScene(std::move(scene));
        if (old) {
            DiscardScene(*old);
        }
        Scene& active = World::ActiveScene();
        World::SetSceneLive(active);
        // Listeners run before the operation is finished, so whoever waits for it finds their work
        // done.
        s.sceneLoaded.Invoke(active);
        load.operation.Finish(true);
    }
}

namespace Detail {

// nextSourceId is kept, so an id from before the reset can't remove a source added later.
void ResetScenes() {
    auto& s = S();
    s.registered.clear();
    s.sources.clear();
    s.pending.clear();
    s.sceneLoaded.Clear();
}

} // namespace Detail

} // namespace Engine
