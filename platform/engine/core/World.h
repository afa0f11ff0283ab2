#pragma once
// Engine-internal: the live object world behind GameObject, Component, the scenes and
// the frame loop. Not for game code.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <exception>
#include <memory>
#include <vector>

namespace Engine {

struct World {
    // Scenes
    static Scene& ActiveScene();
    static Scene& PersistentScene();
    static Scene& PrototypeScene(); // templates: never live
    // Where GameObject::Create puts new roots: the scene being built, else the active one.
    static Scene& CreationScene();
    static Scene* SwapBuildTarget(Scene* scene);
    static std::unique_ptr<Scene> ReplaceActiveScene(std::unique_ptr<Scene> scene);
    static void SetSceneLive(Scene& scene);

    // Hierarchy
    static void AttachRoot(GameObject& go, Scene& scene);
    static void AttachChild(GameObject& go, GameObject& parent, int index = -1);
    static void Detach(GameObject& go);
    static void SetSceneRecursive(GameObject& go, Scene* scene);
    // Brings activeInHierarchy up to date for the object and its subtree, running
    // Awake/OnEnable or OnDisable (and stopping routines) as it changes.
    static void RefreshActive(GameObject& go);

    // Components
    static void EnableComponent(Component& c);
    static void DisableComponent(Component& c);
    static void OnComponentActivated(Component& c);

    // Destroying
    static void QueueDestroy(Object& object, float delaySeconds);
    static void DestroyNow(Object& object);
    static void DestroyTree(GameObject& go); // callbacks, detach, delete

    // Instantiate: the whole tree copied, refs into it remapped, attached, woken.
    // `cloneOf` (optional) receives the clone of that original object.
    static GameObject* Clone(const GameObject& original, GameObject* parent, const Object* find = nullptr,
                             Object** cloneOf = nullptr);

    // Frame phases
    static void RunStart();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunDestroys();
    static void Compact();

    static void Reset();

    // Runs one lifecycle callback; an exception is logged and the frame goes on.
    template <class F>
    static void Call(Component& c, F&& f) {
        try {
            f(c);
        } catch (const std::exception& e) {
            LogCallbackException(c, e.what());
        } catch (...) {
            LogCallbackException(c, "unknown exception");
        }
    }
    static void LogCallbackException(const Component& c, const char* what);

private:
    static void MarkPending(GameObject& go);
    static void CallDestroyCallbacks(GameObject& go);
    static void Unlist(Component& c);
    static void UnlistTree(GameObject& go);
};

} // namespace Engine
