#pragma once

namespace Engine {
class GameObject;
}

namespace Tessel {

// The engine singleton's object ("TesselManager", kept across scene loads) that holds the
// camera and music managers; made on first use.
class TesselManager {
public:
    // None, with a warning, once the application is quitting: nothing new is made on the way out.
    static Engine::GameObject* Instance();
    // The object, made when missing whatever the application's state.
    static Engine::GameObject& Object();
};

} // namespace Tessel
