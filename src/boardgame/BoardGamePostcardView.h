#pragma once
// One postcard up close: the picture on the front, the character's message on the back (the
// player's name filled in), a flip between them and a dismiss. Opening it marks the saved
// postcard as seen through.

#include <functional>
#include <string>

#include "boardgame/BoardGamePostcardComposite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "save/PostcardData.h"
#include "ui/IAndroidBackButtonHandler.h"
#include "ui/UIBaseAnimated.h"

namespace Talvorin {

class BoardGamePostcardView : public Engine::Cloneable<BoardGamePostcardView, UIBaseAnimated>,
                              public IAndroidBackButtonHandler {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/BoardGame/PostcardView.prefab";

    Engine::Ref<Engine::Button> PostcardDismissBtn; // the front face
    Engine::Ref<BoardGamePostcardComposite> front;
    Engine::Ref<Engine::Button> PostcardBackDismissBtn; // the back face
    Engine::Ref<Engine::Button> DismissBtn;
    Engine::Ref<Engine::Button> FlipBtn;
    Engine::Ref<Engine::TextLabel> PostcardMessage;
    Engine::Ref<Engine::TextLabel> CardTitle;

    static BoardGamePostcardView* Show(const Postcard& postcard, const std::string& title,
                                       const std::string& background, std::function<void()> onDismiss);

    void Setup(const Postcard& postcard, const std::string& title, const std::string& background,
               std::function<void()> onDismiss);
    void FlipCard();
    void ShowPostcardFront();
    void DismissPostcard();
    bool ShowsFront() const { return mbShowFront; }

    Engine::Button* GetBackButton() override { return DismissBtn.Get(); }
    std::string GetTweenId() override { return "boardgame"; }
    void Shutdown() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void ShowFace(bool front);

    std::function<void()> onDismiss;
    bool mbShowFront = true;
    bool mSetUp = false;
    bool mClosing = false;
};

} // namespace Talvorin
