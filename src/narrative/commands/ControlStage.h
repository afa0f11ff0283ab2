#pragma once

#include "narrative/commands/FastFormCommand.h"
#include "runtime/Enum.h"

namespace Tessel {

class Stage;

enum class StageDisplayType { None, Show, Hide, Swap, MoveToFront, UndimAllPortraits, DimNonSpeakingPortraits };
RUNTIME_ENUM(StageDisplayType, None, Show, Hide, Swap, MoveToFront, UndimAllPortraits, DimNonSpeakingPortraits)

// Shows or hides a stage (fading its canvas), swaps two stages, brings one in front, undims
// its portraits or dims all but the speaker. No stage: continues.
class ControlStage : public FastFormCommand {
public:
    Stage* stage = nullptr;
    Stage* replacedStage = nullptr;
    bool useDefaultSettings = true;
    float fadeDuration = 0.5f;
    bool waitUntilFinished = false;
    StageDisplayType display = StageDisplayType::None;

protected:
    // False when the command did not wait (the caller continues).
    bool Run(bool fast) override;
};

} // namespace Tessel
