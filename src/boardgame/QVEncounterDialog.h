#pragma once
// The result of an encounter (or the night's safe-or-risk question): a title, a row of hearts,
// one or two texts and a green and/or a purple button. A button closes the dialog animated;
// the finish callback runs once it has gone.

#include <functional>
#include <string>

#include "boardgame/DebugHeart.h"
#include "core/localization/DataBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "ui/IAndroidBackButtonHandler.h"
#include "ui/UIBaseAnimated.h"

namespace Talvorin {

class QVEncounterDialog : public Engine::Cloneable<QVEncounterDialog, UIBaseAnimated>,
                          public IAndroidBackButtonHandler {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/BoardGame/QVEncounterDialog.prefab";
    static constexpr float kHeartSize = 100.0f;

    enum class DialogButton { None = 0, PurpleButton0 = 1, GreenButton0 = 2 };

    Engine::Ref<Engine::GameObject> titlePanel;
    Engine::Ref<Engine::TextLabel> title;
    Engine::Ref<Engine::GameObject> dialogImageContainer;
    Engine::Ref<Engine::GameObject> heartParent;
    Engine::Ref<DebugHeart> heartTemplate;
    Engine::Ref<Engine::TextLabel> descA;
    Engine::Ref<Engine::GameObject> buttonGroupA;
    Engine::Ref<Engine::Button> greenButton0;
    Engine::Ref<Engine::TextLabel> greenButton0Label;
    Engine::Ref<Engine::TextLabel> descB;
    Engine::Ref<Engine::GameObject> buttonGroupB;
    Engine::Ref<Engine::Button> purpleButton0;
    Engine::Ref<Engine::TextLabel> purpleButton0Label;

    // A new dialog on the dialog layer, set up; none (logged) when its template is missing.
    static QVEncounterDialog* Make(std::function<void(DialogButton)> onButton, std::function<void()> onFinish);

    void Setup(std::function<void(DialogButton)> onButton, std::function<void()> onFinish);
    void Reset();
    void Shutdown() override;

    // `localized`: `text` is a key of `table`; otherwise shown as given.
    void Title(const std::string& text, bool localized = false, DataBase table = DataBase::BoardGame);
    void ConfigureDescriptionA(const std::string& text, bool localized = false, DataBase table = DataBase::BoardGame);
    void ConfigureDescriptionB(const std::string& text, bool localized = false, DataBase table = DataBase::BoardGame);
    void DisplayHearts(int count);
    void ConfigureGreenButton0(const std::string& label, bool enabled = true);
    void ConfigurePurpleButton0(const std::string& label, bool enabled = true);
    // What a button does; also the device's back key on a lone green button.
    void Press(DialogButton button);
    int HeartCount() const;
    // A button was used: the dialog is on its way out.
    bool Closing() const { return mClosing; }

    Engine::Button* GetBackButton() override;
    std::string GetTweenId() override { return "boardgame"; }
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    std::function<void(DialogButton)> mButtonCallback;
    std::function<void()> mFinishCallback;
    bool mSetUp = false;
    bool mClosing = false;
};

} // namespace Talvorin
