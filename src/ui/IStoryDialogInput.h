#pragma once

namespace Talvorin {

// What the header does to the story engine's dialogs; the narrative layer answers it.
class IStoryDialogInput {
public:
    virtual ~IStoryDialogInput() = default;
    // Empties the story text log (the header changed look).
    virtual void ClearTextLog() = 0;
    // The fast-forward press: moves the say dialog on as a tap would.
    virtual void SetNextLineFlag() = 0;
    // The header's log button: opens or closes the story text log.
    virtual void ToggleTextLog() {}
};

} // namespace Talvorin
