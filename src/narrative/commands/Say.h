#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "narrative/Command.h"

namespace Tessel {

class Character;
class SayDialog;

// One line in the say dialog; waits for it (and for the tap when waitForClick).
class Say : public Command {
public:
    // Texts kept by the scene (see Command).
    std::string_view storyText;
    std::string_view description;
    Character* character = nullptr;
    std::string_view portrait;
    std::string_view voiceOverClip;
    bool showAlways = true;
    std::int32_t showCount = 1;
    bool extendPrevious = false;
    bool fadeWhenDone = true;
    bool waitForClick = true;
    bool stopVoiceover = true;
    bool waitForVO = false;
    SayDialog* setSayDialog = nullptr;

    void OnEnter() override;
    void OnStopExecuting() override;
    void OnReset() override { mExecutionCount = 0; }
    // "SAY." + localization id + "." + item id + "." + the character's name text.
    virtual std::string GetStringId() const;

protected:
    virtual std::string_view LineText() const { return storyText; }

private:
    std::int32_t mExecutionCount = 0;
    SayDialog* mDialog = nullptr;
};

} // namespace Tessel
