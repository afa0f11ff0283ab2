#pragma once
// Named scenes, loaded one at a time (single mode).
//
// A load runs at the end of the frame in which it was asked for: the new scene is built
// aside (its objects not yet awake), then the previous scene is unloaded (OnDisable and
// OnDestroy of its objects; the persistent scene's objects stay), then the new scene
// becomes active (Awake and OnEnable of its objects), sceneLoaded is raised and the
// operation completes. Routines awaiting it resume the next frame.
//
// Built-in scenes are registered builders; scene files (story scenes inside bundles)
// come from a scene source that a higher layer adds.

#include "engine/core/AsyncOperation.h"
#include "engine/core/Delegate.h"
#include "engine/core/Scene.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene& scene)>;

    // A later registration of the same name replaces the builder. Objects the builder
    // creates with GameObject::Create land in the scene being built.
    static void RegisterScene(const std::string& name, SceneBuilder builder, std::string path = {});
    static bool IsRegistered(std::string_view name);
    // A registered scene or one a scene source has right now.
    static bool IsKnown(std::string_view name);

    struct SceneSource {
        // Whether this source has a scene of that name (asked when the load is requested).
        std::function<bool(std::string_view name)> contains;
        // Builds it into `scene`; false (with the reason logged) when it could not.
        std::function<bool(std::string_view name, Scene& scene)> build;
        // The scene's content path, for Scene::path(); may be empty.
        std::function<std::string(std::string_view name)> path;
    };
    static int AddSceneSource(SceneSource source);
    static void RemoveSceneSource(int id);

    // An unknown name logs an error and gives an operation that is already done and failed.
    static AsyncOperation LoadSceneAsync(const std::string& name);
    static void LoadScene(const std::string& name) { LoadSceneAsync(name); }

    static Scene& GetActiveScene();
    static const std::string& ActiveSceneName() { return GetActiveScene().name(); }
    // The scene DontDestroyOnLoad moves objects into.
    static Scene& PersistentScene();
    static Event<Scene&>& sceneLoaded();

    // The frame loop: runs the loads asked for so far.
    static void ProcessPendingLoads();
    static bool HasPendingLoads();
};

} // namespace Engine
