/*
 * Shows news items one after another, each waiting for the player's answer before the next is
 * considered. An item goes from the eligibility check through the expiry check to the dialog, then
 * its category is recorded as seen and the pressed button is handled. The dialog itself is a
 * replaceable function, with ShowModal as the default. The history is used without a null check
 * and must be set.
 */
#include "liveops/news/MireloNewsPresenter.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/seams/ServerTimeSource.h"
#include "engine/core/Tasks.h"
#include "foundation/Logger.h"
#include "liveops/media/Assets.h"
#include "liveops/news/NewsEvents.h"
#include "ui/MessageBox.h"
#include "ui/ModalBuilder.h"
#include "ui/ModalDialog.h"

namespace Talvorin {

MireloNewsPresenter::MireloNewsPresenter(std::shared_ptr<INewsPopupViewHistory> history, ShowDialog showDialog)
    : _history(std::move(history)), mShowDialog(std::move(showDialog)) {
    if (!mShowDialog)
        mShowDialog = &MireloNewsPresenter::ShowModal;
}

// The list is taken by value so that the items live in this coroutine's frame; the methods below
// hold references to them across their waits.
Engine::Task<void> MireloNewsPresenter::Present(std::vector<MireloNewsItem> data,
                                                std::shared_ptr<INewsItemEligibilityRequirement> requirement) {
    for (const auto& item : data) {
        // Asked just before each item and not for the whole list up front, so a category recorded
        // by one dialog can rule out a later item of the same category. Without a requirement, all
        // items go on.
        if (requirement && !requirement->IsMet(item))
            continue;
        co_await ShowNewsReport(item);
    }
}

Engine::Task<void> MireloNewsPresenter::ShowNewsReport(const MireloNewsItem& item) {
    const ModalButton button = co_await DisplayUntilUserResponds(item);
    _history->RecordCategoryJustSeen(item.Category);
    HandleUserResponseToModal(item, button);
}

Engine::Task<ModalButton> MireloNewsPresenter::DisplayUntilUserResponds(const MireloNewsItem& item) {
    // Checked again at display time because earlier dialogs may have stayed open past the
    // deadline. An expired item records no shown event and yields None, which
    // HandleUserResponseToModal ignores.
    if (item.HasExpirationDate() && item.ExpiresAtOrBefore(ServerTimeSource::Clock()->GetCurrentServerTime()))
        co_return ModalButton::None;
    ServerNotificationDialogShown shown(item.Id(), item.Title(), MireloNewsItem::Formatted(item.Item.Timestamp),
                                        MireloNewsItem::Formatted(item.ExpirationDate));
    AnalyticsSystem::RecordEvent(shown);
    co_return co_await mShowDialog(item);
}

Engine::Task<ModalButton> MireloNewsPresenter::ShowModal(const MireloNewsItem& item) {
    const auto sprite = co_await Assets::GetImageWhileConnecting(item.ImagePath);
    ModalBuilder builder;
    builder.TitleUnlocalized(item.Title()).DescriptionUnlocalized(item.Message);
    if (sprite)
        builder.DisplayImage(sprite, std::optional<float>(MAX_IMAGE_CONTAINER_WIDTH));
    // With a video but no picture, a placeholder takes the place of the image.
    if (!item.VideoPath.empty()) {
        if (!sprite)
            builder.DisplayImagePlaceholder();
        const std::string id = item.Id();
        const std::string video = item.VideoPath;
        // The handler owns copies of the id and path, so it does not depend on the item. The
        // player is started without waiting, and the dialog's own task goes on.
        builder.VideoPlayButton([id, video] {
            ServerNotificationDialogClick click(id, "ServerNotif_VideoPlayButton", video, "");
            AnalyticsSystem::RecordEvent(click);
            Engine::Forget(MessageBox::ShowFullscreenVideoPlayer(video, {}, true));
        });
    }
    // The dialog gets either the alternate close button or the green one, not both; each has its
    // own click event below.
    if (item.HasFlag(NewsItemFlags::UseAltCloseButton))
        builder.AlternateCloseButton();
    else
        builder.GreenButton0(ButtonType::Default, "app.ok");
    if (item.HasActionButtons())
        builder.PurpleButton0Unlocalized(item.ActionButtons.front()->Text());
    co_return co_await builder.ModalTask();
}

void MireloNewsPresenter::HandleUserResponseToModal(const MireloNewsItem& item, ModalButton modalResult) {
    switch (modalResult) {
    // No click event is recorded here, because the actions built by ButtonFactory record their
    // own; adding one would count the press twice.
    case ModalButton::PurpleButton0:
        if (item.HasActionButtons()) {
            // Not awaited: the pass goes on while the action runs.
            auto button = item.ActionButtons.front();
            // The button is a parameter and not a capture: parameters are kept in the coroutine's
            // frame, while captures would vanish with the temporary lambda. This also keeps the
            // button alive after the item list is gone.
            Engine::Forget(
                [](std::shared_ptr<IMireloNewsButton> b) -> Engine::Task<void> { co_await b->Run(); }(button));
        }
        break;
    case ModalButton::GreenButton0: {
        ServerNotificationDialogClick click(item.Id(), "ServerNotif_GreenButton0", "OK", "");
        AnalyticsSystem::RecordEvent(click);
        break;
    }
    case ModalButton::AltCloseButton0: {
        ServerNotificationDialogClick click(item.Id(), "ServerNotif_AltCloseButton0", "Close", "");
        AnalyticsSystem::RecordEvent(click);
        break;
    }
    default: break;
    }
}

} // namespace Talvorin
