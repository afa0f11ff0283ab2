/*
 * Overwrites the inherited soundClip with a random pick, then lets PlaySound play it and handle
 * the waiting.
 */
#include "narrative/commands/PlayRandomSound.h"

#include "engine/core/Random.h"

namespace Tessel {

void PlayRandomSound::OnEnter() {
    if (soundClips.empty()) {
        Continue();
        return;
    }
    // The upper bound is exclusive, so three clips give indices 0 to 2.
    soundClip = soundClips[std::size_t(Engine::Random::Range(0, std::int32_t(soundClips.size())))];
    PlaySound::OnEnter();
}

} // namespace Tessel
