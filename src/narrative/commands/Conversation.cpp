/*
 * Parses the script into lines on entry and feeds them to the say dialog one at a time. SayNext
 * shows a line, and the dialog's callback either calls SayNext again or sets mPause, which Tick
 * counts down before doing so. The command continues when the lines run out or when there is no
 * dialog.
 */
#include "narrative/commands/Conversation.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "narrative/Character.h"
#include "narrative/Flowchart.h"
#include "narrative/SayDialog.h"

namespace Tessel {

std::vector<Conversation::Line> Conversation::Parse() const {
    std::vector<Line> lines;
    std::istringstream in(conversationText);
    std::string row;
    while (std::getline(in, row)) {
        const auto first = row.find_first_not_of(" \t\r");
        if (first == std::string::npos)
            continue;
        row = row.substr(first);
        while (!row.empty() && (row.back() == '\r' || row.back() == ' '))
            row.pop_back();
        Line line;
        std::size_t colon = std::string::npos;
        // Looks for the first colon not written as "\:"; both characters of an escaped one are
        // stepped over.
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == ':') {
                ++i;
                continue;
            }
            if (row[i] == ':') {
                colon = i;
                break;
            }
        }
        if (colon != std::string::npos) {
            const std::string name = row.substr(0, colon);
            // The name must match exactly, and the first match wins. With no match the row stays
            // whole as narration, so "Note: rain" keeps its "Note:" unless a character has that
            // name.
            for (Character* character : characters) {
                if (character && (character->gameObject().name() == name || character->NameText() == name)) {
                    line.speaker = character;
                    break;
                }
            }
        }
        // Spaces after the colon are dropped: "Ann:  Hi" gives "Hi". A row with nothing after the
        // colon gives empty text, since substr would throw on npos.
        std::string text = line.speaker ? row.substr(row.find_first_not_of(' ', colon + 1) == std::string::npos
                                                         ? row.size()
                                                         : row.find_first_not_of(' ', colon + 1))
                                        : row;
        std::string unescaped;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Drops only the backslash, so "10\:30" becomes "10:30"; other backslashes stay.
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == ':')
                continue;
            unescaped += text[i];
        }
        line.text = std::move(unescaped);
        lines.push_back(std::move(line));
    }
    return lines;
}

void Conversation::OnEnter() {
    mLines = Parse();
    mNext = 0;
    // A negative value means no pause is running, and Tick then does nothing.
    mPause = -1;
    mDialog = SayDialog::GetSayDialog();
    SayNext();
}

void Conversation::SayNext() {
    if (!mDialog || mNext >= mLines.size()) {
        Continue();
        return;
    }
    const Line& line = mLines[mNext++];
    // mNext has already moved on, so this is true for the final line, the only one that may fade
    // the dialog.
    const bool last = mNext >= mLines.size();
    mDialog->SetCharacter(line.speaker);
    const Flowchart* flowchart = GetFlowchart();
    const std::string text = flowchart ? flowchart->SubstituteVariables(line.text) : line.text;
    mDialog->Say(text, clearPrevious, waitForInput, last && fadeWhenDone, [this] {
        // The callback may come after the command was stopped, and must not start another line
        // then.
        if (!IsExecuting())
            return;
        if (waitForSeconds > 0)
            mPause = waitForSeconds;
        else
            SayNext();
    });
}

void Conversation::Tick(float deltaTime) {
    if (mPause < 0)
        return;
    mPause -= deltaTime;
    if (mPause <= 0) {
        // Cleared before the next line, so that Tick does not call SayNext again while that line
        // is being said.
        mPause = -1;
        SayNext();
    }
}

void Conversation::OnStopExecuting() {
    if (mDialog)
        mDialog->Stop();
}

} // namespace Tessel
