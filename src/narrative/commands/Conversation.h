#pragma once

#include <string>
#include <vector>

#include "narrative/Command.h"

namespace Tessel {

class Character;
class SayDialog;

// A multi-line script played through the say dialog, one line after another; waits for all.
// Syntax (docs/scenes.md): each non-blank line is "Speaker: text" (a character of the scene, by
// object name or name text) or plain narration; "\:" writes a colon in a narration line.
class Conversation : public Command {
public:
    std::string conversationText;
    bool clearPrevious = true;
    bool waitForInput = true;
    float waitForSeconds = 0;
    bool fadeWhenDone = true;
    std::vector<Character*> characters; // the scene's, for speaker names

    struct Line {
        Character* speaker = nullptr;
        std::string text;
    };
    std::vector<Line> Parse() const;

    void OnEnter() override;
    void Tick(float deltaTime) override;
    void OnStopExecuting() override;

private:
    void SayNext();

    std::vector<Line> mLines;
    std::size_t mNext = 0;
    float mPause = -1;
    SayDialog* mDialog = nullptr;
};

} // namespace Tessel
