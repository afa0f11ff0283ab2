/*
 * Turns an avatar or a character into its icon path, token figure and animation clips. Characters
 * are first mapped to an avatar, and the avatar versions do the work. The human's figure comes
 * from the save data, so it can change between calls. Clip sets are not cached: each request loads
 * and reads the avatar asset again.
 */
#include "boardgame/BoardGameAvatarArt.h"

#include "boardgame/BoardGameAvatarData.h"
#include "boardgame/BoardGamePlayer.h"
#include "boardgame/QVAnimationSet.h"
#include "core/app/UITemplateKit.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/TextAsset.h"
#include "engine/ui/TextAssets.h"
#include "foundation/Logger.h"
#include "runtime/Enum.h"
#include "save/AppSaveFileManager.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

using ClipType = QVAnimationClipData::ClipType;

bool HasClip(const BoardGameAvatarData::Entry& entry, ClipType type) {
    for (const auto& clip : entry.animations) {
        if (clip->type == type) {
            return true;
        }
    }
    return false;
}

} // namespace

// Accepts 0 to 5, 13 and 14; 7, for example, has an icon path but is refused here. The avatar
// dialog ignores refused values when selecting, so an avatar added to kPlayerAvatars must pass
// this test as well.
bool BoardGameAvatarArt::IsValidQVAvatar(BoardGameAvatarType avatar) {
    const auto v = static_cast<std::int32_t>(avatar);
    return (v >= 0 && v <= 5) || v == 13 || v == 14;
}

// The file is named after the enum member, so renaming a member means renaming its picture.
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
    // The bound matches the range IconPath accepts, 0 to 14, so no slot ends up empty.
    for (int i = 0; i < 15; ++i) {
        paths[static_cast<std::size_t>(i)] = IconPath(static_cast<BoardGameAvatarType>(i));
    }
    return paths;
}

BoardGameAvatarType BoardGameAvatarArt::TokenAvatar(BoardGameCharacter character) {
    if (character != BoardGameCharacter::Player) {
        return BoardGamePlayer::NPCPlayer2Avatar(character);
    }
    auto* save = UIHost::Get()->AppSaveFileMan();
    const auto saved = save ? save->GetBoardGameSaveData().mAvatarId : BoardGameAvatarType::None;
    return IsValidQVAvatar(saved) ? saved : BoardGameAvatarType::Magician;
}

std::unique_ptr<QVAnimationSet> BoardGameAvatarArt::Animations(BoardGameAvatarType avatar) {
    if (auto asset = AssetBundleMan::LoadAsset<TextAsset>(BoardGameAvatarData::kAssetPath)) {
        const auto data = BoardGameAvatarData::Read(
            asset->text, [](const std::string& path) { return AssetBundleMan::LoadAsset<Engine::SpriteSheet>(path); },
            avatar);
        const auto* entry = data.GetAvatar(avatar);
        // One clip is not enough: a figure with Idle but no Walk drops its Idle too and gets the
        // still set below.
        if (entry && HasClip(*entry, ClipType::Idle) && HasClip(*entry, ClipType::Walk)) {
            return data.NewAnimations(avatar);
        }
        Logger::LogError("BoardGameAvatarArt: no Idle and Walk clips for the avatar " + Runtime::EnumToString(avatar) +
                         "; its token stands still");
    } else {
        Logger::LogError(std::string("BoardGameAvatarArt: no ") + BoardGameAvatarData::kAssetPath +
                         "; the tokens stand still");
    }
    // Still clips of the icon, so the token still shows who it is and answers Idle and Walk.
    auto set = std::make_unique<QVAnimationSet>();
    // Loaded once and shared by both still clips.
    const auto icon = UITemplateKit::LoadSprite(IconPath(avatar));
    for (const auto type : {ClipType::Idle, ClipType::Walk}) {
        auto clip = std::make_shared<QVAnimationClipData>();
        clip->type = type;
        clip->clipName = Runtime::EnumToString(type);
        clip->frames = {icon};
        clip->wrap = QVAnimationClipData::WrapType::ClampForever;
        set->AddClip(std::move(clip));
    }
    return set;
}

std::unique_ptr<QVAnimationSet> BoardGameAvatarArt::TokenAnimations(BoardGameCharacter character) {
    return Animations(TokenAvatar(character));
}

// The set is a temporary that dies on return; the shared pointer keeps the sprite alive beyond it.
// Calling this costs a full read of the figure, so keep the result rather than asking every frame.
std::shared_ptr<Engine::Sprite> BoardGameAvatarArt::DefaultFrame(BoardGameAvatarType avatar) {
    return Animations(avatar)->GetDefaultFrame();
}

} // namespace Talvorin
