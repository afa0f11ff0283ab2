/*
 * Gathers the content paths of the board's two pictures, its music and its sounds as plain strings
 * that an owner can change one by one. GetClip maps a phase of the game to its music; the
 * remaining clips are read straight from their fields.
 */
#pragma once
// The board game's backgrounds, music and sounds (content paths); the shell owns one.

#include <string>

namespace Talvorin {

struct BoardGameData {
    // The names differ from the fields behind them: Day plays playClip and Outro plays endingClip.
    enum class Audio { Intro = 0, Day = 1, Night = 2, Outro = 3 };

    std::string daySprite = "Assets/Art/BoardGame/Board_Day.png";
    std::string nightSprite = "Assets/Art/BoardGame/Board_Night.png";
    std::string introClip = "Assets/Audio/BoardGame/Intro.wav";
    std::string playClip = "Assets/Audio/BoardGame/Day.wav";
    std::string endingClip = "Assets/Audio/BoardGame/Outro.wav";
    std::string nightClip = "Assets/Audio/BoardGame/Night.wav";
    std::string bumpClip = "Assets/Audio/BoardGame/Bump.wav";
    std::string whooshClip = "Assets/Audio/BoardGame/Whoosh.wav";
    std::string buttonClip = "Assets/Audio/BoardGame/Button.wav";
    std::string worldturnClip = "Assets/Audio/BoardGame/WorldTurn.wav";
    std::string loseClip = "Assets/Audio/BoardGame/Lose.wav";
    std::string winClip = "Assets/Audio/BoardGame/Win.wav";
    std::string spacetapClip = "Assets/Audio/BoardGame/SpaceTap.wav";
    std::string movespinClip = "Assets/Audio/BoardGame/MoveSpin.wav";
    std::string harpshortClip = "Assets/Audio/BoardGame/HarpShort.wav";
    std::string spinwinClip = "Assets/Audio/BoardGame/SpinWin.wav";

    // Empty for a value that names no music.
    std::string GetClip(Audio audio) const {
        switch (audio) {
        case Audio::Intro: return introClip;
        case Audio::Day: return playClip;
        case Audio::Night: return nightClip;
        case Audio::Outro: return endingClip;
        }
        // The switch covers the four enumerators, so this is reached just by a number cast to
        // Audio, such as 4.
        return {};
    }
};

} // namespace Talvorin
