/*
 * Holds the one menu-start event that raisers and listeners share, built on first use.
 */
#include "core/seams/MenuStartSignal.h"

namespace Talvorin {

Engine::Event<const MenuStartInfo&>& MenuStartSignal::OnMenuStart() {
    static Engine::Event<const MenuStartInfo&> signal;
    return signal;
}

} // namespace Talvorin
