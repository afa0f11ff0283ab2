#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "liveops/news/INewsItemEligibilityRequirement.h"
#include "liveops/news/INewsPopupViewHistory.h"
#include "liveops/news/MireloNewsItem.h"
#include "ui/ModalButton.h"

namespace Talvorin {

// Shows news items one after another, each after the one before has closed, testing each
// against the requirements only when its turn comes.
class MireloNewsPresenter {
public:
    static constexpr float MAX_IMAGE_CONTAINER_WIDTH = 375.0f;
    // Opens the item's dialog and completes with the button that closed it.
    using ShowDialog = std::function<Engine::Task<ModalButton>(const MireloNewsItem&)>;

    MireloNewsPresenter(std::shared_ptr<INewsPopupViewHistory> history, ShowDialog showDialog = {});
    Engine::Task<void> Present(std::vector<MireloNewsItem> data,
                               std::shared_ptr<INewsItemEligibilityRequirement> requirement);

    // The news dialog built from the item: title and message as written, the alternative close
    // button or "app.ok", the first action button.
    static Engine::Task<ModalButton> ShowModal(const MireloNewsItem& item);

private:
    Engine::Task<void> ShowNewsReport(const MireloNewsItem& item);
    Engine::Task<ModalButton> DisplayUntilUserResponds(const MireloNewsItem& item);
    static void HandleUserResponseToModal(const MireloNewsItem& item, ModalButton modalResult);

    std::shared_ptr<INewsPopupViewHistory> _history;
    ShowDialog mShowDialog;
};

} // namespace Talvorin
