#pragma once
// Pointer, key and text state of the current frame. The display backend (or a test,
// or the bot) feeds it; the event system and game code read it. Positions are
// canvas-screen units: x right, y up, (0, 0) at the bottom left.

#include "engine/core/Vector2.h"
#include "engine/ui/KeyCode.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct PointerSample {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Move;
    Vector2 position;
};

class Input {
public:
    // Feeding.
    static void FeedPointerDown(Vector2 position);
    static void FeedPointerMove(Vector2 position);
    static void FeedPointerUp(Vector2 position);
    // A key held from its down until its up.
    static void FeedKeyDown(KeyCode key);
    static void FeedKeyUp(KeyCode key);
    // The platform's repeat of a key held down (not a new press).
    static void FeedKeyRepeat(KeyCode key);
    static void FeedText(std::string_view utf8);
    // The device's back key (Escape on desktops): "Cancel" goes down this frame and
    // the back-key handlers run, newest first, until one returns true.
    static void FeedBack();

    // Reading.
    static Vector2 mousePosition();
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key); // held
    // "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W), -1 to 1.
    // Raw: -1, 0 or 1 from the keys held now. Smoothed: moves 3 units a second towards the raw
    // value and snaps to 0 when the direction reverses. Another name reads 0.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    static bool IsAxis(std::string_view axisName);
    // "Cancel" is the back key.
    static bool GetButtonDown(std::string_view name);
    static const std::string& inputString();           // text typed this frame
    static const std::vector<KeyCode>& keysDown();     // keys pressed this frame, in order
    static const std::vector<KeyCode>& keysUp();       // keys released this frame, in order
    static const std::vector<KeyCode>& keysRepeated(); // repeats of held keys this frame, in order

    using BackKeyHandler = std::function<bool()>;
    static int AddBackKeyHandler(BackKeyHandler handler);
    static void RemoveBackKeyHandler(int id);

    // The pointer samples of this frame, in order; the event system consumes them.
    static std::vector<PointerSample> TakePointerSamples();
    // Ends the frame's key, button and text state; run at the end of every frame's
    // render phase, so input fed between frames is seen by the whole next frame.
    static void EndFrame();
};

} // namespace Engine
