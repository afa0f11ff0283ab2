/*
 * Renders an effect event as one line of text, leaving the wording of players and effect to the
 * print helpers and the context to its enum name.
 */
#include "boardgame/BoardGameEffectEvent.h"

#include "boardgame/BoardGameEffects.h"
#include "boardgame/BoardGamePlayer.h"
#include "boardgame/BoardGameUtils.h"

namespace Talvorin {

std::string BoardGameEffectEvent::ToString() const {
    return "Event:Effect Source:" + BoardGameUtils::PrintPlayer(source) +
           " Target:" + BoardGameUtils::PrintPlayer(target) + " Context:" + Runtime::EnumToString(context) +
           " Effect:" + BoardGameUtils::PrintEffect(effect);
}

} // namespace Talvorin
