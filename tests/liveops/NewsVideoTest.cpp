// The news dialog's video button: the click is recorded, the news dialog stays, and the
// full-screen video dialog asks the video service for the item's video.
#include "liveops/news/MireloNewsPresenter.h"

#include <algorithm>

#include "core/bundles/AssetBundleMan.h"
#include "engine/ui/Texture2D.h"
#include "liveops/media/AssetsVideoService.h"
#include "tests/harness/LocalHttpServer.h"
#include "tests/liveops/ServedContentBackend.h"
#include "tests/ui/UiTestSupport.h"
#include "tools/video/SampleVideo.h"
#include "ui/UIFullScreenVideoDialog.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace Talvorin;

// Records each requested id and answers with no video, so the first test can check what was asked
// for without a clip or a server.
class CountingVideoService final : public IVideoService {
public:
    std::vector<std::string> asked;
    Engine::Task<std::optional<std::string>> Get(std::string videoId) override {
        asked.push_back(videoId);
        co_return std::nullopt;
    }
};

class NewsVideoTest : public UiTest::UiFixture {
protected:
    // The video path doubles as the id asked of the video service and as the click event's
    // notif_name, so the expectations in both tests change with it.
    MireloNewsItem VideoItem() {
        MireloNewsItem item;
        item.Item.Title = "Meet the Cast";
        item.VideoPath = "news/trailer.mp4";
        return item;
    }
    // Hands the pending task back through `answer` because the tests must later check that the
    // dialog is still waiting; the step of one frame comes before the dialog is looked up.
    ModalDialog& OpenNews(const MireloNewsItem& item, Engine::Task<ModalButton>& answer) {
        answer = MireloNewsPresenter::ShowModal(item);
        app.StepFrames(1);
        EXPECT_EQ(Dialogs().size(), 1u);
        return *Dialogs().front();
    }
    // Searches afresh on each call and gives null while no such dialog exists, so the result must
    // not be kept across frames: the dialog goes away when playback ends.
    static UIFullScreenVideoDialog* VideoDialog() {
        return Engine::GameObject::FindObjectOfType<UIFullScreenVideoDialog>();
    }
};

TEST_F(NewsVideoTest, PlayKeepsTheNewsDialogOpenAndOpensTheVideo) {
    auto videos = std::make_shared<CountingVideoService>();
    UIFullScreenVideoDialog::VideoService().Set(videos);
    // Kept in a local because its Id() is compared with the click's content_id further down.
    const MireloNewsItem item = VideoItem();
    Engine::Task<ModalButton> answer;
    ModalDialog& news = OpenNews(item, answer);
    // The conditional keeps a missing button from being dereferenced while the arguments are
    // evaluated, so the assertion can fail properly.
    ASSERT_TRUE(Shown(news.videoPlayButton, news.videoPlayButton ? &news.videoPlayButton->gameObject() : nullptr));
    EXPECT_TRUE(Shown(news.dialogImageContainer, news.dialogImageContainer.Get())); // the placeholder

    news.videoPlayButton->onClick.Invoke();
    app.StepFrames(3);
    // Playing the video is not an answer to the news dialog, so its task has to stay open.
    EXPECT_FALSE(answer.IsCompleted());
    EXPECT_EQ(videos->asked, std::vector<std::string>{"news/trailer.mp4"});
    EXPECT_NE(VideoDialog(), nullptr);
    const auto click = std::find_if(events.begin(), events.end(),
                                    [](const UiTest::RecordedEvent& e) { return e.name == "server_notif_click"; });
    ASSERT_NE(click, events.end());
    const std::vector<std::pair<std::string, std::string>> clickAttributes = {
        {"button_id", "ServerNotif_VideoPlayButton"},
        {"notif_name", "news/trailer.mp4"},
        {"content_id", item.Id()},
        {"attr1", ""}};
    // The size must be checked first: std::equal reads as many elements from the click as
    // clickAttributes holds, four here, and would run past the end of a shorter list.
    ASSERT_GE(click->attributes.size(), clickAttributes.size()); // then the global attributes
    EXPECT_TRUE(std::equal(clickAttributes.begin(), clickAttributes.end(), click->attributes.begin()));
    EXPECT_TRUE(host->sounds.empty()); // the play button makes no click sound
}

// The whole way: the backend's download address, the file into the video cache, playback
// to the end, and the news dialog still waiting for its own answer.
TEST_F(NewsVideoTest, TheBackendVideoDownloadsPlaysToItsEndAndTheDialogCloses) {
    // The source clip has a different name from the cached file, so the check for news/trailer.mp4
    // below can be met only by the download.
    const auto clip = std::filesystem::path(app.DataPath()) / "served.mp4";
    Media::SampleVideoSpec spec;
    spec.width = 48;
    spec.height = 32;
    ASSERT_EQ(Media::SampleVideo::Write(clip.string(), spec), "");
    // Binary mode and istreambuf_iterator copy the bytes unchanged; a formatted istream_iterator
    // would skip whitespace bytes and damage the clip.
    std::ifstream in(clip, std::ios::binary);
    Testing::LocalHttpServer server;
    Testing::LocalHttpServer::Reply reply;
    reply.body.assign(std::istreambuf_iterator<char>(in), {});
    reply.contentType = "video/mp4";
    server.Answer("/news/trailer.mp4", reply);
    // The backend puts a slash before the key, so "news/trailer.mp4" becomes the very path the
    // server was told to answer.
    LiveOpsTest::ServedContentBackend content(server);
    AssetBundleMan::ContentBackend().SetBorrowed(content);
    UIFullScreenVideoDialog::VideoService().Set(std::make_shared<AssetsVideoService>());

    Engine::Task<ModalButton> answer;
    ModalDialog& news = OpenNews(VideoItem(), answer);
    news.videoPlayButton->onClick.Invoke();
    // The null check is needed on each poll, since the dialog may not exist yet; an interactable
    // button marks the point where the checks below can start.
    ASSERT_TRUE(app.RunUntilRealtime([&] { return VideoDialog() && VideoDialog()->button->interactable(); }));
    EXPECT_EQ(content.asked, std::vector<std::string>{"news/trailer.mp4"});
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(app.DataPath()) / "news/trailer.mp4"));
    ASSERT_TRUE(VideoDialog()->videoPlayer->isPlaying());
    // 48 is the width written into the clip's spec, which ties the texture on screen to the served
    // file.
    EXPECT_EQ(VideoDialog()->rawImage->texture()->Width(), 48);

    // The frames stepped must outlast the clip, whose length is left at the spec's default;
    // reaching the end closes the video dialog without a click.
    app.StepFrames(62);
    EXPECT_EQ(VideoDialog(), nullptr);
    EXPECT_EQ(Dialogs().size(), 1u);
    EXPECT_FALSE(answer.IsCompleted());
    EXPECT_EQ(server.RequestCount("/news/trailer.mp4"), 1u);
}

} // namespace
