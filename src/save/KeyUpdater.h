#pragma once
// The persistent "@keyupdater" object that the bootstrap makes: an updater whose per-frame
// callback runs one key-regeneration step. It starts switched off; the login load switches it
// on once the records are in, log-out switches it off again.

#include <string_view>

namespace Talvorin {

class KeyUpdater {
public:
    static constexpr std::string_view kObjectName = "@keyupdater";

    // Switches the object's updating; nothing when the object is missing.
    static void SetUpdating(bool enabled);
};

} // namespace Talvorin
