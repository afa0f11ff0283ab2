#pragma once
// The avatar list asset: per figure, the frame clips of its token, drawn from one sprite
// sheet by frame name. A broken entry, clip or frame is logged and left out (a missing frame
// shows the figure's default frame), so a bad asset never stops the board.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boardgame/QVAnimationClipData.h"
#include "core/boardgame/BoardGameAvatarType.h"

namespace Engine {
struct SpriteSheet;
}

namespace Talvorin {

class QVAnimationSet;

class BoardGameAvatarData {
public:
    static constexpr const char* kAssetPath = "Assets/Content/BoardGame/BoardGameAvatarData.json";
    using SheetLoader = std::function<std::shared_ptr<Engine::SpriteSheet>(const std::string& path)>;

    struct Entry {
        BoardGameAvatarType name = BoardGameAvatarType::None;
        std::vector<std::shared_ptr<const QVAnimationClipData>> animations;
    };

    // With `only`, the other figures' entries are skipped unread (their sheets stay unloaded).
    static BoardGameAvatarData Read(std::string_view text, const SheetLoader& sheets,
                                    std::optional<BoardGameAvatarType> only = std::nullopt);

    const std::vector<Entry>& Avatars() const { return mAvatars; }
    // The first entry of that figure, else none.
    const Entry* GetAvatar(BoardGameAvatarType avatar) const;
    // A new set holding the figure's clips; without an entry it has none.
    std::unique_ptr<QVAnimationSet> NewAnimations(BoardGameAvatarType avatar) const;

private:
    std::vector<Entry> mAvatars;
};

} // namespace Talvorin
