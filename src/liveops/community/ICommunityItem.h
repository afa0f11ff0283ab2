/*
 * Plain data for a community tile and the popup it may open. Popup and sprites are held by shared
 * pointer, so copies of an item share one popup and one PlayFabSprite, and with it that sprite's
 * single fetch.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "liveops/community/CommunityContentType.h"
#include "liveops/community/PlayFabSprite.h"
#include "runtime/DateTime.h"
#include "save/RewardItem.h"

namespace Talvorin {

// Body is optional, so a popup without a body can be told from one whose body is empty.
struct CommunityPopup {
    std::string Title;
    std::optional<std::string> Body;
    std::string ButtonText;
    std::shared_ptr<PlayFabSprite> RemoteSprite;
    Engine::Task<PlayFabSprite::SpritePtr> GetImage() const;
};

// A community tile as the screens use it, made anew by every query.
struct MutableCommunityItem {
    CommunityContentType Type = CommunityContentType::None;
    std::string Title;
    std::string Message;
    std::string Uri;
    std::shared_ptr<CommunityPopup> Popup;
    RewardType Reward = RewardType::None;
    std::optional<Runtime::DateTime> StartsOn;
    std::optional<Runtime::DateTime> ExpiresOn;
    std::shared_ptr<PlayFabSprite> RemoteSprite;

    bool HasPopup() const { return Popup != nullptr; }
    Engine::Task<PlayFabSprite::SpritePtr> GetImage() const;
};

using ICommunityItem = MutableCommunityItem;

} // namespace Talvorin
