#pragma once
// The pictures of the board game's figures: one portrait per avatar, shown by the avatar and
// opponent dialogs, the results page and the heart rows, and the frame clips of the tokens.

#include <array>
#include <memory>
#include <string>

#include "core/boardgame/BoardGameAvatarType.h"
#include "core/boardgame/BoardGameCharacter.h"

namespace Engine {
class Sprite;
}

namespace Talvorin {

class QVAnimationSet;

class BoardGameAvatarArt {
public:
    static constexpr const char* kFolder = "Assets/Art/BoardGame/AvatarIcons/";

    // The figures a player may choose for the own token, in the dialog's order.
    static constexpr std::array<BoardGameAvatarType, 8> kPlayerAvatars = {
        BoardGameAvatarType::Magician, BoardGameAvatarType::Loruen, BoardGameAvatarType::Orvek,
        BoardGameAvatarType::Tirelle,  BoardGameAvatarType::Tollo,  BoardGameAvatarType::Hobrek,
        BoardGameAvatarType::Garrowin, BoardGameAvatarType::Ambrell};
    // The characters that may be chosen as opponents, in the dialog's order.
    static constexpr std::array<BoardGameAvatarType, 6> kOpponentAvatars = {
        BoardGameAvatarType::Kesh,   BoardGameAvatarType::Vilme,  BoardGameAvatarType::Corvan,
        BoardGameAvatarType::Tharro, BoardGameAvatarType::Sabrel, BoardGameAvatarType::Dravo};

    static bool IsValidQVAvatar(BoardGameAvatarType avatar);
    // Empty for None or an unknown value.
    static std::string IconPath(BoardGameAvatarType avatar);
    static std::string IconPath(BoardGameCharacter character);
    // Every icon the builds ship, for the asset checks.
    static std::array<std::string, 15> AllIconPaths();

    // The figure a character's token shows: the saved avatar for the human (Magician while
    // none is chosen), the character's own figure for the others.
    static BoardGameAvatarType TokenAvatar(BoardGameCharacter character);
    // A new set of the figure's clips from the avatar data of the loaded bundles. A figure
    // without both clips is logged and gets a still Idle and Walk of its icon.
    static std::unique_ptr<QVAnimationSet> Animations(BoardGameAvatarType avatar);
    static std::unique_ptr<QVAnimationSet> TokenAnimations(BoardGameCharacter character);
    // The first frame of the figure's Idle clip.
    static std::shared_ptr<Engine::Sprite> DefaultFrame(BoardGameAvatarType avatar);
};

} // namespace Talvorin
