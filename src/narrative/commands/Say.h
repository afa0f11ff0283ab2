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
    // The texts a line seldom has, apart: 40 bytes less for each of a story's many lines.
    struct Extras {
        std::string_view description;
        std::string_view portrait;
        std::string_view voiceOverClip;
    };

    // Texts kept by the scene (see Command); none when no extra text is set.
    std::string_view storyText;
    const Extras* extras = nullptr;
    Character* character = nullptr;
    bool showAlways = true;
    std::int32_t showCount = 1;
    bool extendPrevious = false;
    bool fadeWhenDone = true;
    bool waitForClick = true;
    bool stopVoiceover = true;
    bool waitForVO = false;
    SayDialog* setSayDialog = nullptr;

    std::string_view PortraitPath() const { return extras ? extras->portrait : std::string_view(); }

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
