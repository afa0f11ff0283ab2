#pragma once
// The main menu's Community tab: the live-stream tile, the community games and streams, and
// the redeem button. Opened while a stream is live, the stream's page comes first and the tab
// sets itself up when that page closes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "liveops/community/CommunityButton.h"
#include "ui/MainMenuTabs.h"
#include "ui/UIMenuGroup.h"

namespace Engine {
class Button;
class GameObject;
} // namespace Engine

namespace Talvorin {

class CommunityLiveStreamButton;
class LiveStreamDialog;

class CommunityMainView : public Engine::Cloneable<CommunityMainView, UIMenuGroup> {
public:
    static constexpr const char* kTemplatePath = MainMenuTabs::kCommunityTabTemplate;

    Engine::Ref<Engine::GameObject> liveStreamContainer;
    Engine::Ref<CommunityLiveStreamButton> liveStreamTemplate;
    Engine::Ref<Engine::GameObject> buttonContent;
    Engine::Ref<Engine::Button> gamesButtonTemplate;
    Engine::Ref<Engine::Button> streamButtonTemplate;
    Engine::Ref<Engine::Button> redeemButton;

    void PreInitialize(const std::optional<UIBase_Args>& args) override;
    void Initialize() override;
    void Shutdown() override;
    void OnDestroy() override;
    bool Setup();
    // Web views are drawn above the tab: every dialog over it hides them while it is open.
    void ToggleWebView(bool isOn);

    CommunityLiveStreamButton* LiveStreamButton() const { return mLiveStreamButton.Get(); }
    LiveStreamDialog* FullScreenDialog() const { return mFullScreen.Get(); }
    const std::vector<Engine::Ref<Engine::Button>>& ItemButtons() const { return mButtons; }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void OpenCouponDialog();
    static Engine::Task<void> RedeemCoupon(Engine::Ref<CommunityMainView> view, std::string code);
    static Engine::Task<ModalButton> RunPopupHidingWebViews(Engine::Ref<CommunityMainView> view,
                                                            std::shared_ptr<ICommunityItem> item,
                                                            CommunityButton::Kind kind);
    void StartSetup();
    void DestroyButtons();

    bool startCommunityPageFullScreen = false;
    Engine::Ref<CommunityLiveStreamButton> mLiveStreamButton;
    Engine::Ref<LiveStreamDialog> mFullScreen;
    std::vector<Engine::Ref<Engine::Button>> mButtons;
};

} // namespace Talvorin
