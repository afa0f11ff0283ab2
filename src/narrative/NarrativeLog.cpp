/*
 * Collects the story's lines and picked options in memory and renders them as one string on
 * request. AddLine stores the raw name and text, then raises OnNarrativeAdded; AddOptionText
 * formats the option first and files it under kOptionNameFlag in place of a speaker.
 * GetPrettyHistory looks up its formats at each call, so those follow the current localization,
 * while an option's inner format stays as it was when picked.
 */
#include "narrative/NarrativeLog.h"

#include "core/localization/LocalizationManager.h"
#include "engine/core/ResetRegistry.h"
#include "runtime/Format.h"

namespace Tessel {

NarrativeLog& NarrativeLog::Instance() {
    static NarrativeLog log;
    static const Engine::ResetRegistration reset{"Tessel::NarrativeLog", [] {
                                                     log.mLines.clear();
                                                     log.OnNarrativeAdded = Engine::Event<>{};
                                                 }};
    return log;
}

std::string NarrativeLog::LocalizedFormat(std::string_view key) {
    // A missing manager and a key the manager cannot find both fall through to the built-in texts.
    if (const auto* localization = Talvorin::LocalizationManager::Instance()) {
        bool found = false;
        std::string text = localization->GetTextExt(key, found);
        if (found)
            return text;
    }
    // The Common sheet's texts, for runs without tables (benchmarks, tools).
    if (key == "textlog.dialogtext")
        return "{0}: {1}";
    if (key == "textlog.choice.format")
        return "> {0}";
    if (key == "textlog.choice.juicy")
        return "{0} (coins)";
    // Other keys, among them "textlog.narration" and "textlog.choice.free", show the bare text.
    return "{0}";
}

void NarrativeLog::AddLine(NarrativeLogEntry entry) {
    mLines.push_back(std::move(entry));
    OnNarrativeAdded.Invoke();
}

// With the built-in texts, "Go" with isFree false is stored as "Go (coins)" and later printed as
// "> Go (coins)".
void NarrativeLog::AddOptionText(std::string_view text, bool isFree) {
    const std::string format = LocalizedFormat(isFree ? "textlog.choice.free" : "textlog.choice.juicy");
    AddLine({std::string(kOptionNameFlag), Runtime::Format(format, std::string(text))});
}

void NarrativeLog::Clear() {
    mLines.clear();
    OnNarrativeAdded.Invoke();
}

std::string NarrativeLog::GetPrettyHistory(bool previousOnly) const {
    const std::string narration = LocalizedFormat("textlog.narration");
    const std::string choice = LocalizedFormat("textlog.choice.format");
    const std::string dialog = LocalizedFormat("textlog.dialogtext");
    std::string out = "\n ";
    std::size_t count = mLines.size();
    // The count is unsigned, so an empty log must skip the decrement or it would wrap round.
    if (previousOnly && count > 0)
        --count;
    for (std::size_t i = 0; i < count; ++i) {
        const NarrativeLogEntry& entry = mLines[i];
        if (entry.name.empty())
            out += Runtime::Format(narration, entry.text);
        else if (entry.name == kOptionNameFlag)
            out += Runtime::Format(choice, entry.text);
        else
            out += Runtime::Format(dialog, entry.name, entry.text);
        out += "\n\n";
    }
    return out;
}

} // namespace Tessel
