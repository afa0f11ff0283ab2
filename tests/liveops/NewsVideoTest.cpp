// The news dialog's video button: the click is recorded, the news dialog stays, and the
// full-screen video dialog asks the video service for the item's video.
#include "liveops/news/MireloNewsPresenter.h"

#include <algorithm>

#include "tests/ui/UiTestSupport.h"
#include "ui/UIFullScreenVideoDialog.h"

namespace {

using namespace Talvorin;

class CountingVideoService final : public IVideoService {
public:
    std::vector<std::string> asked;
    Engine::Task<std::optional<std::string>> Get(std::string videoId) override {
        asked.push_back(videoId);
        co_return std::nullopt;
    }
};

class NewsVideoTest : public UiTest::UiFixture {};

TEST_F(NewsVideoTest, PlayKeepsTheNewsDialogOpenAndOpensTheVideo) {
    auto videos = std::make_shared<CountingVideoService>();
    UIFullScreenVideoDialog::VideoService().Set(videos);
    MireloNewsItem item;
    item.Item.Title = "Meet the Cast";
    item.VideoPath = "news/trailer.mp4";
    auto answer = MireloNewsPresenter::ShowModal(item);
    app.StepFrames(1);
    ASSERT_EQ(Dialogs().size(), 1u);
    ModalDialog& news = *Dialogs().front();
    ASSERT_TRUE(Shown(news.videoPlayButton, news.videoPlayButton ? &news.videoPlayButton->gameObject() : nullptr));
    EXPECT_TRUE(Shown(news.dialogImageContainer, news.dialogImageContainer.Get())); // the placeholder

    news.videoPlayButton->onClick.Invoke();
    app.StepFrames(3);
    EXPECT_FALSE(answer.IsCompleted());
    EXPECT_EQ(videos->asked, std::vector<std::string>{"news/trailer.mp4"});
    EXPECT_NE(Engine::GameObject::FindObjectOfType<UIFullScreenVideoDialog>(), nullptr);
    const auto click = std::find_if(events.begin(), events.end(),
                                    [](const UiTest::RecordedEvent& e) { return e.name == "server_notif_click"; });
    ASSERT_NE(click, events.end());
    const std::vector<std::pair<std::string, std::string>> clickAttributes = {
        {"button_id", "ServerNotif_VideoPlayButton"}, {"notif_name", "news/trailer.mp4"}, {"content_id", item.Id()},
        {"attr1", ""}};
    ASSERT_GE(click->attributes.size(), clickAttributes.size()); // then the global attributes
    EXPECT_TRUE(std::equal(clickAttributes.begin(), clickAttributes.end(), click->attributes.begin()));
    EXPECT_TRUE(host->sounds.empty()); // the play button makes no click sound
}

} // namespace
