#pragma once
// Plays an input script from the first frame, one step after the other: presses go through
// the event system as a pointer's would, the back key and going to the background as the
// platform's would. A step that cannot complete prints why and quits the run with exit 3.
#include "InputStep.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
struct Vector2;
} // namespace Engine

namespace Talvorin {

class ScriptedPlayer {
public:
    static constexpr double kTapWaitSeconds = 30.0;
    static constexpr int kExitStepFailed = 3;

    explicit ScriptedPlayer(std::vector<InputStep> steps);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    bool Finished() const { return mNext >= mSteps.size(); }

    // The active object of that name (or whose path ends in "A/B/C"; a leading "/" starts at
    // a root) that a tap at its centre would press: interactable, taking the press itself,
    // and under no other object's raycast target. None when there is none right now.
    static Engine::GameObject* FindTappable(std::string_view nameOrPath, Engine::Vector2& centre);

private:
    void OnInput();
    void OnRender();
    // True when the current step has completed.
    bool RunInputStep(const InputStep& step);
    void Fail(const InputStep& step, const std::string& why);
    void Complete();

    std::vector<InputStep> mSteps;
    std::size_t mNext = 0;
    double mStepStarted = -1; // unscaled time the current step began
    int mCompletedFrame = 0;
    bool mFailed = false;
    int mInputHook = 0, mRenderHook = 0;
};

} // namespace Talvorin
