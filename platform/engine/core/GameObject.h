#pragma once
// A node of the scene tree: a name, an active flag, a parent, ordered children and
// components. Always has exactly one Transform, reachable as transform().
//
// Objects are created by the engine and owned by their scene (roots) or parent
// (children); code holds raw pointers only within a call and Ref<GameObject> beyond it.
//
// Transform replacement: AddComponent<T>() with T derived from Transform (the UI's
// RectTransform) replaces the object's plain Transform in place, keeping its local
// position, rotation and scale; the replaced Transform is destroyed at once. Adding a
// transform type the object already has returns the existing one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Transform;
class Scene;

class GameObject final : public Object {
public:
    // Created active, as a root of the scene being built (a scene load, a template
    // build) or of the active scene, or as the last child of `parent`.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    Transform& transform() const { return *mTransform; }
    Scene* scene() const { return mScene; }

    // Activation
    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);

    // Hierarchy
    GameObject* parent() const { return mParent; }
    // Null makes it a root of its scene. With worldPositionStays the world position,
    // rotation and scale are kept; otherwise the local values are.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(mChildren.size()); }
    GameObject* GetChild(int index) const;
    const std::vector<GameObject*>& children() const { return mChildren; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    GameObject& root();
    bool IsChildOf(const GameObject& ancestor) const; // true for itself too

    // Components
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const;
    // Itself first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Itself, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

    // A child by name or by relative path "A/B/C", active or not.
    GameObject* FindChild(std::string_view path) const;
    // An active object by name or path, over the loaded scenes; a path starts at a
    // scene root ("/Canvas/Header" or "Canvas/Header").
    static GameObject* Find(std::string_view nameOrPath);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // Visits every object of the loaded scenes (active scene first, then the persistent one).
    static void ForEachLoaded(const std::function<void(GameObject&)>& visit, bool includeInactive);

    // A label shared by a group of objects, found together ("Untagged" by default).
    const std::string& tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return mTag == tag; }
    // The active objects of the loaded scenes with that tag, in visiting order.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Path from its scene root, "Canvas/Header/Back": for logs and tests.
    std::string GetPath() const;

    // Engine internals (components and the transform's replacement).
    Component& AddComponentInternal(std::unique_ptr<Component> component, Detail::ComponentTraits traits);
    Transform& ReplaceTransform(std::unique_ptr<Transform> replacement);

private:
    explicit GameObject(std::string name);
    friend struct World;
    friend class Scene;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::vector<std::unique_ptr<Component>> mComponents; // [0] is the transform
    std::vector<GameObject*> mChildren;
    Transform* mTransform = nullptr;
    GameObject* mParent = nullptr;
    Scene* mScene = nullptr;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    std::string mTag = "Untagged";
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* existing = dynamic_cast<T*>(mTransform)) {
            return *existing;
        }
        return static_cast<T&>(ReplaceTransform(std::make_unique<T>(std::forward<Args>(args)...)));
    } else {
        return static_cast<T&>(
            AddComponentInternal(std::make_unique<T>(std::forward<Args>(args)...), Detail::ComponentTraits::Of<T>()));
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : mComponents) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : mComponents) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !mActiveInHierarchy) {
        return;
    }
    for (const auto& c : mComponents) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) {
                return;
            }
        }
    }
    for (auto* child : mChildren) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->mParent) {
        if (includeInactive || o->mActiveInHierarchy) {
            if (auto* t = o->GetComponent<T>()) {
                return t;
            }
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEachLoaded(
        [&](GameObject& o) {
            if (!found) {
                found = o.GetComponent<T>();
            }
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    ForEachLoaded(
        [&](GameObject& o) {
            for (const auto& c : o.components()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    out.push_back(t);
                }
            }
        },
        includeInactive);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return mGameObject->GetComponent<T>();
}

} // namespace Engine
