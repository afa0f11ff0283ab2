#pragma once
// Every finished line and picked option of the story, for the in-story text log. Lives for the
// whole run; the game overlay clears it when the header switches between story and menus.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"

namespace Tessel {

struct NarrativeLogEntry {
    std::string name;
    std::string text;
};

class NarrativeLog {
public:
    static constexpr std::string_view kOptionNameFlag = "optionText";

    static NarrativeLog& Instance();

    Engine::Event<> OnNarrativeAdded;

    void AddLine(NarrativeLogEntry entry);
    // {name = "optionText", text = "textlog.choice.free" or "textlog.choice.juicy" with the option}.
    void AddOptionText(std::string_view text, bool isFree);
    void Clear();
    const std::vector<NarrativeLogEntry>& Lines() const { return mLines; }
    // "\n " then each entry (all but the newest when previousOnly) in its localized format,
    // each followed by "\n\n".
    std::string GetPrettyHistory(bool previousOnly = false) const;

    // A Common-table text; the sheet's own texts stand in when no tables are loaded (tools).
    static std::string LocalizedFormat(std::string_view key);

private:
    std::vector<NarrativeLogEntry> mLines;
};

} // namespace Tessel
