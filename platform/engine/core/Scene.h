#pragma once
// A loaded scene: a name, the content path it came from, and its root objects in order.

#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, std::string path) : mName(std::move(name)), mPath(std::move(path)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return mName; }
    // "Assets/Scenes/title.unity" style path; the name when a builder gave none.
    const std::string& path() const { return mPath; }
    // True while the scene takes part in the frame (its active objects get updates).
    bool isLoaded() const { return mLive; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return mRoots; }
    int rootCount() const { return static_cast<int>(mRoots.size()); }

private:
    friend struct World;
    friend class GameObject;
    std::string mName;
    std::string mPath;
    std::vector<GameObject*> mRoots;
    bool mLive = false;
};

} // namespace Engine
