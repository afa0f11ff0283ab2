#pragma once
// The tales list: every tale of every route, highest order first, each with its title, its
// description and one button that reads it, or buys it with coins first. Back returns to the
// story home.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIMenuViewWithBack.h"

namespace Engine {
class Button;
class GameObject;
} // namespace Engine

namespace Talvorin {

class TaleData;

class TalesView : public Engine::Cloneable<TalesView, UIMenuViewWithBack> {
public:
    Engine::Ref<Engine::GameObject> listContent;
    std::vector<Engine::Ref<Engine::Button>> ChapterButtons;

    void Initialize() override;
    void Shutdown() override;
    bool Back() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    // Rich text of one tale: title, "new" mark, description, featured characters, premium note.
    static std::string BuildString(const std::string& title, const std::string& description, bool isNew, bool premium,
                                   std::int32_t featured);
    void ShowTalePurchaseDialog(const TaleData& tale);

private:
    void OnTalePressed(const std::string& sceneName);
    void OpenTale(const TaleData& tale);
    void ClearList();
};

} // namespace Talvorin
