/*
 * Deep-copies an object tree in ordered passes. The copy is first built outside any scene while a
 * map from originals to copies fills, then each cloned component passes its references through
 * that map, and only then is the new root attached and its active state refreshed. Remapping waits
 * for the whole tree because a component may refer to an object that the walk copies later.
 * InstantiateComponent reads the same map to find the copy of one component.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/World.h"

#include <typeinfo>
#include <unordered_map>

namespace Engine {
namespace {

class CloneMap final : public ReferenceVisitor {
public:
    std::unordered_map<const Object*, Object*> map;

protected:
    Object* Map(Object* original) override {
        auto it = map.find(original);
        // A reference that leads out of the copied tree has no entry, so the clone shares that
        // target with the original.
        return it == map.end() ? original : it->second;
    }
};

} // namespace

GameObject* World::Clone(const GameObject& original, GameObject* parent, const Object* find, Object** cloneOf) {
    CloneMap visitor;
    std::vector<Component*> cloned;

    // Copy the tree detached from every scene, so nothing wakes before refs are remapped.
    auto copyTree = [&](auto& self, const GameObject& from) -> GameObject* {
        auto* go = new GameObject(from.name());
        go->mActiveSelf = from.mActiveSelf;
        go->mTag = from.mTag;
        visitor.map[&from] = go;
        go->mComponents.reserve(from.mComponents.size());
        for (const auto& c : from.mComponents) {
            const bool isTransform = c.get() == from.mTransform;
            std::unique_ptr<Component> copy = c->Clone();
            if (!copy) {
                Debug::LogError(std::string("Component ") + typeid(*c).name() + " of '" + from.name() +
                                "' gave no clone; it is left out");
                if (!isTransform) {
                    continue;
                }
                copy = std::make_unique<Transform>(); // every object keeps a transform
                copy->mHasUpdate = copy->mHasLateUpdate = copy->mHasStart = false;
            }
            copy->mGameObject = go;
            // Recorded for the replacement transform too, so references to the original transform
            // still land inside the clone.
            visitor.map[c.get()] = copy.get();
            cloned.push_back(copy.get());
            if (isTransform) {
                go->mTransform = static_cast<Transform*>(copy.get());
                copy->mStartCalled = true;
            }
            go->mComponents.push_back(std::move(copy));
        }
        for (const GameObject* child : from.mChildren) {
            GameObject* c = self(self, *child);
            c->mParent = go;
            go->mChildren.push_back(c);
        }
        return go;
    };
    GameObject* clone = copyTree(copyTree, original);
    clone->SetName(original.name() + "(Clone)");

    for (Component* c : cloned) {
        // An exception from one component is logged here, and the remaining components still get
        // their references remapped.
        try {
            c->VisitReferences(visitor);
        } catch (const std::exception& e) {
            LogCallbackException(*c, e.what());
        }
    }
    if (cloneOf && find) {
        // Gives null when the wanted component was left out of the copy.
        auto it = visitor.map.find(find);
        *cloneOf = it == visitor.map.end() ? nullptr : it->second;
    }

    if (parent) {
        AttachChild(*clone, *parent);
    } else {
        AttachRoot(*clone, CreationScene());
    }
    // Component callbacks can run from here on, so remapping and attaching must already be done.
    RefreshActive(*clone);
    return clone;
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) { return World::Clone(original, parent); }

Component* InstantiateComponent(const Component& original, GameObject* parent) {
    Object* match = nullptr;
    World::Clone(original.gameObject(), parent, &original, &match);
    return static_cast<Component*>(match);
}

} // namespace Engine
