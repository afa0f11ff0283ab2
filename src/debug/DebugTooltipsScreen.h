#pragma once
// The tutorial showcase: its own TooltipManager forces a sequence over this screen's elements
// at once (a missing path, an element with two bubbles and no hint, the centre button whose
// bubble the hint "B" picks). Leaving puts back the seen flag the run changed.

#include "core/seams/FTUE.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>

namespace Talvorin {

class TooltipManager;

class DebugTooltipsScreen : public Engine::Cloneable<DebugTooltipsScreen> {
public:
    static constexpr FTUE kSequence = FTUE::Keys_And_BuyBook;
    static constexpr const char* kRootName = "DebugTooltips";

    Engine::Ref<TooltipManager> manager;

    static void BuildScene();

    void Start() override;
    void OnDestroy() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    // The flag before the forced run; none when it was never set.
    std::optional<int> mSeenBefore;
    bool mChanged = false;
};

} // namespace Talvorin
