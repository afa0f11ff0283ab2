#pragma once
// The two accounts of a link conflict side by side, one row per compared item, and the
// player's pick. The back key cancels.

#include "account/LoginConflictPick.h"
#include "account/PeekData.h"
#include "backend/LinkAccountActivity.h"
#include "ui/IAndroidBackButtonHandler.h"
#include "ui/UIBase.h"

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Talvorin {

class LoginConflictDialog : public Engine::Cloneable<LoginConflictDialog, UIBase>, public IAndroidBackButtonHandler {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/Dialogs/LoginConflictDialog.prefab";
    static constexpr const char* kTitleKey = "app.linkconflict.title";

    enum class IconType : std::int32_t {
        None = 0,
        LastLogin = 1,
        Name = 2,
        Coins = 3,
        Keys = 4,
        ChaptersRead = 5,
        PaidChoice = 6,
        Tale = 7,
        Illustration = 8,
        PostCard = 9,
        Trinket = 10,
        Book = 11,
        SpecialScenes = 12,
        TovanePlayer = 13,
    };
    using PickResult = LoginConflictPick;
    using LoginMethod = LinkAccountActivity::LoginType;
    struct CellIcons {
        IconType type = IconType::None;
        std::shared_ptr<Engine::Sprite> icon;
    };

    Engine::Ref<Engine::Button> pickCurrentButton, pickOtherButton, cancelButton;
    Engine::Ref<Engine::TextLabel> titleText, instructionText, descriptionText, btnCurrentText, btnOtherText,
        colHeaderCurrentText, colHeaderOtherText;
    Engine::Ref<Engine::RectTransform> contentParent;
    std::string cellPrefab = "Assets/Prefabs/Dialogs/LoginConflictCell.prefab";
    std::vector<CellIcons> icons;

    // A new dialog under the dialog layer (its templates registered on first use); none when it
    // cannot be made.
    static LoginConflictDialog* Create();
    static void RegisterTemplates();

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
    void Initialize() override;
    void Shutdown() override;
    Engine::Button* GetBackButton() override { return cancelButton.Get(); }

    void Setup(const PeekData& current, const PeekData& other, LoginMethod loginmethod,
               std::function<void(PickResult)> cbResult);
    Engine::Task<PickResult> SetupAsync(const PeekData& current, const PeekData& other, LoginMethod loginmethod);

    // A row's text for one side; the current side of LastLogin is always the default text.
    static std::string RowText(IconType type, const PeekData& data, bool currentSide);
    // Counted rows both summaries hold none of are left out.
    static bool RowShown(IconType type, const PeekData& current, const PeekData& other);
    // The rows that are shown, in template order.
    std::vector<IconType> ShownRows() const { return mShownRows; }

private:
    void Pick(PickResult result);

    std::function<void(PickResult)> mOnResultCallback;
    std::vector<IconType> mShownRows;
};

} // namespace Talvorin
