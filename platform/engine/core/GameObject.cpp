/*
 * Builds and edits the tree of objects and searches it by name or path. An object owns its
 * components and its children; the transform is component 0, which creation, replacement and
 * destruction rely on. Changes to the tree go through World to attach or detach, and
 * World::RefreshActive follows once the object is in place. Component callbacks can run in the
 * middle of these methods, so the loops that call them use indexes or copied lists.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
    for (GameObject* child : mChildren) {
        // Cut first, so that nothing run by the child's destructor can climb back into this
        // half-destroyed parent.
        child->mParent = nullptr;
        delete child;
    }
    mChildren.clear();
    // Components go before the object's handle is cleared; the transform last.
    while (mComponents.size() > 1) {
        mComponents.pop_back();
    }
    mComponents.clear();
}

// Puts the transform in directly, so it is component 0 before the object joins a tree. Without a
// parent the object becomes a root of the creation scene.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto* go = new GameObject(std::move(name));
    auto transform = std::make_unique<Transform>();
    transform->mGameObject = go;
    transform->mHasUpdate = false;
    transform->mHasLateUpdate = false;
    transform->mHasStart = false;
    go->mTransform = transform.get();
    go->mComponents.push_back(std::move(transform));
    if (parent) {
        World::AttachChild(*go, *parent);
    } else {
        World::AttachRoot(*go, World::CreationScene());
    }
    // Comes last because activation needs the transform and the place in the tree.
    World::RefreshActive(*go);
    return go;
}

Component& GameObject::AddComponentInternal(std::unique_ptr<Component> component, Detail::ComponentTraits traits) {
    Component& c = *component;
    // The owner is set before activation, since callbacks such as Awake may ask for gameObject().
    c.mGameObject = this;
    c.mHasUpdate = traits.hasUpdate;
    c.mHasLateUpdate = traits.hasLateUpdate;
    c.mHasStart = traits.hasStart;
    mComponents.push_back(std::move(component));
    // On an inactive object the component is only stored; its activation waits until the object
    // becomes active.
    if (mActiveInHierarchy) {
        World::OnComponentActivated(c);
    }
    return c;
}

// Swaps in another transform while the object lives on. The local pose and the awake and enabled
// state carry over, so the replacement does not go through activation again.
Transform& GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform& t = *replacement;
    // Routines are tied to the component that started them, so they must end before the old
    // transform is destroyed.
    RoutineScheduler::StopAll(*mTransform);
    t.CopyLocalFrom(*mTransform);
    t.mGameObject = this;
    t.mHasUpdate = false;
    t.mHasLateUpdate = false;
    t.mHasStart = false;
    t.mAwakeCalled = mTransform->mAwakeCalled;
    t.mActiveAndEnabled = mTransform->mActiveAndEnabled;
    t.mStartCalled = true;
    // This destroys the old transform, so all reads from it come earlier, and mTransform dangles
    // until the next line.
    mComponents[0] = std::move(replacement);
    mTransform = &t;
    return t;
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) {
        return;
    }
    // Only the object's own flag changes here. RefreshActive then works out the state in the
    // hierarchy, which also depends on the parents.
    mActiveSelf = active;
    World::RefreshActive(*this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform child out of bounds");
        return nullptr;
    }
    return mChildren[static_cast<std::size_t>(index)];
}

namespace {

// Gives the live list that holds the object: its parent's children, or the scene's roots. The
// static empty list serves an object with neither, because the result is a reference.
const std::vector<GameObject*>& Siblings(const GameObject& go) {
    static const std::vector<GameObject*> none;
    if (go.parent()) {
        return go.parent()->children();
    }
    return go.scene() ? go.scene()->GetRootGameObjects() : none;
}

} // namespace

int GameObject::GetSiblingIndex() const {
    const auto& list = Siblings(*this);
    auto it = std::find(list.begin(), list.end(), this);
    // An object found in no list reports 0, the same as a first sibling.
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// Edits the owner's real list in place, which is why the const is cast away. In A, B, C, moving A
// to 1 gives B, A, C.
void GameObject::SetSiblingIndex(int index) {
    auto& list = const_cast<std::vector<GameObject*>&>(Siblings(*this));
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) {
        return;
    }
    list.erase(it);
    // Clamped after the removal, when the list is one shorter: among 4 siblings, index 10 becomes
    // 3, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    // Only a parent's components are told; reordering scene roots notifies nobody.
    if (mParent) {
        for (std::size_t i = 0; i < mParent->mComponents.size(); ++i) {
            World::Call(*mParent->mComponents[i], [](Component& x) { x.OnTransformChildrenChanged(); });
        }
    }
}

// The full count is one past the last index, and SetSiblingIndex clamps it to the end.
void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings(*this).size())); }

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->mParent) {
        o = o->mParent;
    }
    return *o;
}

// An object counts as a child of itself, so SetParent's check also refuses making an object its
// own parent.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->mParent) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

namespace {

// Goes through the whole subtree, since a new parent affects every descendant. The child list is
// copied because a callback may move children while it is walked.
void NotifyParentChanged(GameObject& go) {
    for (std::size_t i = 0; i < go.components().size(); ++i) {
        World::Call(*go.components()[i], [](Component& x) { x.OnTransformParentChanged(); });
    }
    auto children = go.children();
    for (GameObject* child : children) {
        NotifyParentChanged(*child);
    }
}

void NotifyChildrenChanged(GameObject* go) {
    // Null stands for the scene's top level, where there are no components to tell.
    if (!go) {
        return;
    }
    for (std::size_t i = 0; i < go->components().size(); ++i) {
        World::Call(*go->components()[i], [](Component& x) { x.OnTransformChildrenChanged(); });
    }
}

} // namespace

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == mParent) {
        return;
    }
    // Without this check the tree would gain a loop, and walks up the parents, such as root(),
    // would never end.
    if (parent && parent->IsChildOf(*this)) {
        Debug::LogError("Cannot make '" + name() + "' a child of its own descendant '" + parent->name() + "'");
        return;
    }
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    // Read before the move, because the world pose is derived from the old parent.
    if (worldPositionStays) {
        worldPos = mTransform->position();
        worldRot = mTransform->rotation();
        worldScale = mTransform->lossyScale();
    }
    GameObject* oldParent = mParent;
    // Taken before Detach, so an object that loses its parent becomes a root of the scene it was
    // in.
    Scene* scene = parent ? parent->mScene : mScene;
    World::Detach(*this);
    if (parent) {
        World::AttachChild(*this, *parent);
    } else {
        World::AttachRoot(*this, scene ? *scene : World::CreationScene());
    }
    if (worldPositionStays) {
        Transform& t = *mTransform;
        if (parent) {
            Transform& pt = parent->transform();
            // Solves for the local pose that gives the old world pose under the new parent. World
            // rotation is the parent's times the local one, hence the inverse on the left.
            t.SetLocalPosition(pt.InverseTransformPoint(worldPos));
            t.SetLocalRotation(Quaternion::Inverse(pt.rotation()) * worldRot);
            Vector3 ps = pt.lossyScale();
            // A world scale of 2 under a parent scale of 4 becomes 0.5. Where the parent's scale
            // is 0 no division is possible, so the world value is used as it is.
            auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
            t.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        } else {
            t.SetLocalPosition(worldPos);
            t.SetLocalRotation(worldRot);
            t.SetLocalScale(worldScale);
        }
    }
    // Callbacks run after the links and the pose are final, so they see the finished move. The
    // active state is refreshed after them.
    NotifyParentChanged(*this);
    NotifyChildrenChanged(oldParent);
    NotifyChildrenChanged(parent);
    World::RefreshActive(*this);
}

namespace {

GameObject* ChildNamed(const GameObject& go, std::string_view name, bool activeOnly) {
    for (GameObject* child : go.children()) {
        if (child->name() == name && (!activeOnly || child->activeInHierarchy())) {
            return child;
        }
    }
    return nullptr;
}

// Takes one name per step: "Panel/Row" finds Panel under the start, then Row under Panel. Empty
// segments are skipped, so doubled, leading and trailing slashes do not matter, and an empty path
// gives the start itself. Each step settles on the first matching child and does not go back to
// try another.
GameObject* FollowPath(GameObject* start, std::string_view path, bool activeOnly) {
    GameObject* current = start;
    while (current && !path.empty()) {
        auto slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (segment.empty()) {
            continue;
        }
        current = ChildNamed(*current, segment, activeOnly);
    }
    return current;
}

// Searches depth first, a parent before its children. An inactive object ends its branch, as
// nothing below it can be active.
GameObject* FindActiveByName(GameObject& go, std::string_view name) {
    if (!go.activeInHierarchy()) {
        return nullptr;
    }
    if (go.name() == name) {
        return &go;
    }
    for (GameObject* child : go.children()) {
        if (GameObject* found = FindActiveByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

void VisitTree(GameObject& go, const std::function<void(GameObject&)>& visit, bool includeInactive) {
    if (!includeInactive && !go.activeInHierarchy()) {
        return;
    }
    visit(go);
    // The size is read again on each pass, so children added by the visit are visited too.
    for (std::size_t i = 0; i < go.children().size(); ++i) {
        VisitTree(*go.children()[i], visit, includeInactive);
    }
}

} // namespace

GameObject* GameObject::FindChild(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    // Inactive children are found as well, unlike in Find.
    return FollowPath(const_cast<GameObject*>(this), path, false);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) {
        return nullptr;
    }
    // The active scene comes first, so its objects win over persistent ones of the same name.
    Scene* scenes[] = {&World::ActiveScene(), &World::PersistentScene()};
    // A plain name matches at any depth; a name with a slash is a path that starts at a scene
    // root.
    if (nameOrPath.find('/') == std::string_view::npos) {
        for (Scene* scene : scenes) {
            for (GameObject* rootObject : scene->GetRootGameObjects()) {
                if (GameObject* found = FindActiveByName(*rootObject, nameOrPath)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    std::string_view path = nameOrPath;
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    // "/Canvas/Panel" has lost its leading slash by now and splits into the root name Canvas and
    // the rest, Panel.
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Scene* scene : scenes) {
        for (GameObject* rootObject : scene->GetRootGameObjects()) {
            if (rootObject->name() == first && rootObject->activeInHierarchy()) {
                // Roots may share a name, so a failed path moves on to the next root instead of
                // ending the search.
                if (GameObject* found = FollowPath(rootObject, rest, true)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

void GameObject::ForEachLoaded(const std::function<void(GameObject&)>& visit, bool includeInactive) {
    Scene* scenes[] = {&World::ActiveScene(), &World::PersistentScene()};
    for (Scene* scene : scenes) {
        // A copy of the root list, so a visit may create or move roots during the loop; roots
        // added meanwhile are not visited.
        auto roots = scene->GetRootGameObjects();
        for (GameObject* rootObject : roots) {
            VisitTree(*rootObject, visit, includeInactive);
        }
    }
}

// Puts each ancestor's name in front, giving for example "Canvas/Panel/Row", with no leading
// slash.
std::string GameObject::GetPath() const {
    std::string path = name();
    for (const GameObject* o = mParent; o; o = o->mParent) {
        path = o->name() + "/" + path;
    }
    return path;
}

} // namespace Engine
