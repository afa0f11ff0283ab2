/*
 * Forces one tutorial sequence and restores its stored seen flag when the screen is destroyed.
 */
#include "debug/DebugTooltipsScreen.h"

#include "engine/core/ReferenceVisitor.h"
#include "engine/io/PlayerPrefs.h"
#include "runtime/Enum.h"
#include "ui/TooltipManager.h"

namespace Talvorin {

void DebugTooltipsScreen::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(manager); }

void DebugTooltipsScreen::Start() {
    if (!manager) {
        return;
    }
    std::string key = Runtime::EnumToString(kSequence);
    if (Engine::PlayerPrefs::HasKey(key)) {
        mSeenBefore = Engine::PlayerPrefs::GetInt(key);
    }
    // Set only after the old flag is read, so OnDestroy leaves the preference alone if Start gave
    // up early.
    mChanged = true;
    manager->ForceTooltip(kSequence);
}

void DebugTooltipsScreen::OnDestroy() {
    if (!mChanged) {
        return;
    }
    std::string key = Runtime::EnumToString(kSequence);
    // An absent key is deleted again, not written as 0, because HasKey tells the two apart.
    if (mSeenBefore) {
        Engine::PlayerPrefs::SetInt(key, *mSeenBefore);
    } else {
        Engine::PlayerPrefs::DeleteKey(key);
    }
}

} // namespace Talvorin
