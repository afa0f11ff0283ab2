#pragma once
// What the debug tools reach in the subsystems above the core. Each layer installs its
// part from the composition root; until then the null forms answer (no wheels, no bot, no
// further entries) and the entries that need them log why they did nothing.

#include "core/debug/IDailyFortuneDebug.h"
#include "core/debug/IDebugRegistrar.h"
#include "core/debug/IEncounterPreview.h"
#include "core/debug/IPlayThroughBot.h"
#include "core/debug/ITarotDeckSource.h"
#include "foundation/Seam.h"

#include <string>
#include <vector>

namespace Talvorin {

class DebugServices {
public:
    static Seam<IDailyFortuneDebug>& DailyFortune();
    static Seam<IPlayThroughBot>& PlayThroughBot();
    // The live-stream status spoof ("Spoof Live Stream Status").
    static Seam<IDebugRegistrar>& LiveStream();
    static Seam<IEncounterPreview>& EncounterPreview();
    static Seam<ITarotDeckSource>& TarotDeck();
};

} // namespace Talvorin
