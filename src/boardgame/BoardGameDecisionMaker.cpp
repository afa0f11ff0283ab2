/*
 * Picks one option in two passes: the first counts those that are not Cancel, the second walks to
 * the drawn one.
 */
#include "boardgame/BoardGameDecisionMaker.h"

#include "boardgame/BoardGameRandom.h"

namespace Talvorin {

const BoardGameOptions* BoardGameDecisionMaker::MakeDecision(const BoardGameOptionList& options,
                                                             const BoardGamePlayer* /*player*/,
                                                             BoardGameRandom& random) const {
    int count = 0;
    for (const auto& o : options) {
        count += o.optionType != BoardGameOptions::OptionType::Cancel ? 1 : 0;
    }
    if (count == 0) {
        return nullptr;
    }
    int pick = random.Range(0, count);
    for (const auto& o : options) {
        // The type test comes first, so Cancel does not use up the pick: in A, Cancel, B a pick of
        // 1 gives B.
        if (o.optionType != BoardGameOptions::OptionType::Cancel && pick-- == 0) {
            return &o;
        }
    }
    return nullptr;
}

} // namespace Talvorin
