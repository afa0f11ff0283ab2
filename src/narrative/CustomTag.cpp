/*
 * Keeps a shared list of enabled tags and applies them to text. OnEnable and OnDisable maintain
 * the list, and ReplaceTags walks it in order, so a later tag also sees what an earlier one
 * inserted. The returned view points into the caller's storage once a tag is active, so that
 * string must outlive it.
 */
#include "narrative/CustomTag.h"

#include <algorithm>

#include "engine/core/ResetRegistry.h"

namespace Tessel {

namespace {

std::vector<CustomTag*>& Active() {
    static std::vector<CustomTag*> active;
    static const Engine::ResetRegistration reset{"Tessel::CustomTag", [] { active.clear(); }};
    return active;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty())
        return; // an empty symbol matches nowhere
    // Searching resumes behind the inserted text, so replacing "*" with "**" ends instead of
    // matching its own output.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

const std::vector<CustomTag*>& CustomTag::ActiveCustomTags() { return Active(); }

std::string_view CustomTag::ReplaceTags(std::string_view text, std::string& storage) {
    const auto& active = Active();
    if (active.empty())
        return text;
    storage = text;
    for (const CustomTag* tag : active) {
        ReplaceAll(storage, tag->tagStartSymbol, tag->replaceTagStartWith);
        if (!tag->tagEndSymbol.empty() && !tag->replaceTagEndWith.empty())
            ReplaceAll(storage, tag->tagEndSymbol, tag->replaceTagEndWith);
    }
    return storage;
}

void CustomTag::OnEnable() {
    auto& active = Active();
    // Enabling twice must not list the tag twice, or its replacement would run twice per line.
    if (std::find(active.begin(), active.end(), this) == active.end())
        active.push_back(this);
}

void CustomTag::OnDisable() {
    auto& active = Active();
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
}

} // namespace Tessel
