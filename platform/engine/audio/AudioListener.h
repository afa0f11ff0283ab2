#pragma once
// The ear of the scene: the master volume over every source and a pause of all sound
// (sources keep their place and go on from it).

#include "engine/core/Component.h"

namespace Engine {

class AudioListener : public Cloneable<AudioListener> {
public:
    // 0..1; applies at once to every playing source.
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};

} // namespace Engine
