/*
 * Shuffles the active menu dialog with a seed that is kept between runs.
 */
#include "narrative/commands/MenuShuffle.h"

#include "engine/core/Random.h"
#include "narrative/MenuDialog.h"

namespace Tessel {

void MenuShuffle::OnEnter() {
    // The first run adopts the configured seed; -1 then asks for a draw. Draws are never negative,
    // so Once does not draw again until OnReset.
    if (mSeed == -2)
        mSeed = seed;
    if (shuffleMode == Mode::Every || mSeed == -1)
        mSeed = Engine::Random::Range(0, 1000000);
    if (MenuDialog* dialog = MenuDialog::GetMenuDialog())
        dialog->Shuffle(mSeed);
    Continue();
}

} // namespace Tessel
