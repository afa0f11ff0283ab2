#pragma once
// The pointer against one object of a story scene, read from the frame's input: on its
// rectangle (a UI object or a picture of the scene) or its 2-D box (a world object, through
// the main camera). The clickable and
// draggable objects and the Mouse handler step one each frame.

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

class ObjectPointer {
public:
    struct Frame {
        bool over = false;    // the pointer is on the object
        bool entered = false; // ... and was not last frame
        bool exited = false;
        bool down = false;  // pressed on the object this frame
        bool held = false;  // pressed on the object and still held
        bool up = false;    // a press that began on the object ended this frame, anywhere
        bool click = false; // ... and ended on the object
        Engine::Vector2 position;
    };

    // `behindUi`: a UI target of the event system in front takes the pointer, so the object is
    // not over nor pressed there; a press in progress still ends.
    Frame Step(const Engine::GameObject& object, bool behindUi = false);
    void Clear() { mOver = mPressed = false; }

    static bool Contains(const Engine::GameObject& object, Engine::Vector2 screen);
    // The point in the object's own space: the world under the main camera for a world
    // object, the canvas-screen for a UI one.
    static Engine::Vector3 ToSpaceOf(const Engine::GameObject& object, Engine::Vector2 screen);

private:
    bool mOver = false;
    bool mPressed = false;
};

} // namespace Tessel
