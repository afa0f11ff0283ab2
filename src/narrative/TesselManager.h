#pragma once

namespace Engine {
class GameObject;
}

namespace Tessel {

// The engine singleton's object ("TesselManager", kept across scene loads) that holds the
// camera and music managers; made on first use.
class TesselManager {
public:
    static Engine::GameObject& Object();
};

} // namespace Tessel
