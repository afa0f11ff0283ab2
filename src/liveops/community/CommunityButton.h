#pragma once
// What pressing a community item does: analytics, then the address at once or after the
// item's popup. The two kinds differ in their content id, analytics context and popup.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "liveops/community/ICommunityItem.h"
#include "ui/ModalButton.h"

namespace Talvorin {

class CommunityButton {
public:
    enum class Kind { Games, Stream };
    // Shows the item's popup and completes with the button that closed it.
    using RunPopup = std::function<Engine::Task<ModalButton>(std::shared_ptr<ICommunityItem>, Kind)>;

    static const char* ContentId(Kind kind) { return kind == Kind::Games ? "CommunityGames" : "CommunityStream"; }
    static const char* AnalyticsContext(Kind kind) { return kind == Kind::Games ? "com_games" : "com_stream"; }

    // Opens only absolute http(s) addresses.
    static Engine::Task<void> OnClicked(std::shared_ptr<ICommunityItem> item, Kind kind, RunPopup runPopup = {});
    // The modal: popup title and body as given, its image, the purple button; the stream kind
    // also the alternate close button and the image 375 wide.
    static Engine::Task<ModalButton> BuildPopup(std::shared_ptr<ICommunityItem> item, Kind kind);
    static void OpenAddress(const std::string& address);
};

} // namespace Talvorin
