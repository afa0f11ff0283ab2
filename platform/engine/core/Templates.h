#pragma once
// Templates ("prefabs"): C++ builders registered under the content path at which the
// content refers to them (compared in any letter case). The first Find builds the
// template once into a prototype tree kept aside, outside every scene, whose components
// never wake; Instantiate(*Templates::Find(path)) makes live copies.
//
//   Templates::Register("Assets/Prefabs/UI/Toast.prefab", [](GameObject& root) {
//       root.AddComponent<RectTransform>();
//       root.AddComponent<Toast>();
//   });
//
// The builder receives the root, already named after the path's file name without
// extension ("Toast"); children it creates with GameObject::Create(name, &root).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;

    // A later registration of the same path replaces it (and drops its prototype).
    static void Register(std::string_view path, Builder builder);
    static void Unregister(std::string_view path);
    static bool Contains(std::string_view path);
    // The prototype, built on first use; null (and an error logged) for an unknown path.
    static GameObject* Find(std::string_view path);
    // Shorthand for Instantiate(*Find(path), parent); null for an unknown path.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    // Registered paths as registered (their letter case kept), sorted by lower case.
    static std::vector<std::string> Paths();
};

} // namespace Engine
