#pragma once
// Plays the board game's clips through the sound manager. A clip the content lacks is a
// warning and silence; the game goes on.

#include <string>

#include "boardgame/BoardGameData.h"

namespace Talvorin {

class BoardGameSound {
public:
    // The shell's assets (the defaults when the content gives none).
    static const BoardGameData& Data();

    static void Effect(const std::string& clip);
    static void Music(const std::string& clip, float fadeDuration = 0.0f);
    static void Music(BoardGameData::Audio audio, float fadeDuration = 0.0f);
    // Leaving the board game: the main-menu theme at full music volume.
    static void BackToMenuMusic();
};

} // namespace Talvorin
