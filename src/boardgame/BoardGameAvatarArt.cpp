#include "boardgame/BoardGameAvatarArt.h"

#include "boardgame/BoardGamePlayer.h"
#include "runtime/Enum.h"

namespace Talvorin {

bool BoardGameAvatarArt::IsValidQVAvatar(BoardGameAvatarType avatar) {
    const auto v = static_cast<std::int32_t>(avatar);
    return (v >= 0 && v <= 5) || v == 13 || v == 14;
}

std::string BoardGameAvatarArt::IconPath(BoardGameAvatarType avatar) {
    const auto v = static_cast<std::int32_t>(avatar);
    if (v < 0 || v > 14) {
        return {};
    }
    return std::string(kFolder) + Runtime::EnumToString(avatar) + ".png";
}

std::string BoardGameAvatarArt::IconPath(BoardGameCharacter character) {
    return IconPath(BoardGamePlayer::NPCPlayer2Avatar(character));
}

std::array<std::string, 15> BoardGameAvatarArt::AllIconPaths() {
    std::array<std::string, 15> paths;
    for (int i = 0; i < 15; ++i) {
        paths[static_cast<std::size_t>(i)] = IconPath(static_cast<BoardGameAvatarType>(i));
    }
    return paths;
}

} // namespace Talvorin
