// The full-screen video dialog: the file from the video service under a busy dialog, playback
// to the end, the continue button and the back key, and what a missing or broken video leaves.
#include "engine/core/Task.h"
#include "engine/ui/Input.h"
#include "engine/ui/Texture2D.h"
#include "tests/ui/UiTestSupport.h"
#include "tools/video/SampleVideo.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/MessageBox.h"
#include "ui/SFXManager.h"
#include "ui/UIFullScreenVideoDialog.h"

#include <filesystem>
#include <fstream>

namespace {

using Talvorin::UIFullScreenVideoDialog;

// Answers each request when the test says so.
class HeldVideoService final : public Talvorin::IVideoService {
public:
    std::vector<std::string> asked;
    // Empty until the first request. Each request replaces the source, so an answer always goes to
    // the latest one.
    std::optional<Engine::TaskCompletionSource<std::optional<std::string>>> pending;
    Engine::Task<std::optional<std::string>> Get(std::string videoId) override {
        asked.push_back(videoId);
        pending.emplace();
        // The caller stays suspended here until the test sets the result, which lets a test look
        // at the dialog while the file is still on its way.
        co_return co_await pending->GetTask();
    }
};

// Sets up the held service, a playable clip, an unreadable one and a music counter. The callbacks
// capture the fixture, so their counts are read straight from its members.
class FullScreenVideoDialogTest : public UiTest::UiFixture {
protected:
    FullScreenVideoDialogTest() {
        // The service has to be in place before a dialog opens, since opening one asks it for the
        // file at once.
        UIFullScreenVideoDialog::VideoService().Set(service);
        const auto folder = std::filesystem::path(app.DataPath()) / "news";
        std::filesystem::create_directories(folder);
        Media::SampleVideoSpec spec;
        spec.width = 64;
        spec.height = 36;
        EXPECT_EQ(Media::SampleVideo::Write((folder / "clip.mp4").string(), spec), "");
        // The file exists but is plain text, so the failure comes from the player and not from a
        // missing path.
        std::ofstream(folder / "broken.mp4") << "no video in here";
        Talvorin::SFXManager::Playback playback;
        playback.stopMusic = [this] { ++musicStops; };
        Talvorin::SFXManager::SetPlayback(playback);
        Engine::GameObject::Create("SFXManager")->AddComponent<Talvorin::SFXManager>();
    }

    // Returns the task still unfinished: the one frame brings up the dialog and sends the request,
    // and nothing more happens until Answer is called.
    Engine::Task<void> Open(bool closeAtEnd) {
        auto shown = Talvorin::MessageBox::ShowFullscreenVideoPlayer(
            "news/clip.mp4", [this] { ++continued; }, closeAtEnd);
        app.StepFrames(1);
        return shown;
    }
    // Needs an earlier Open, because pending is empty before a request. An empty path means that
    // the service has no file.
    void Answer(std::optional<std::string> path) {
        service->pending->TrySetResult(std::move(path));
        app.StepFrames(2);
    }
    // Null once the dialog is gone, which is how the tests notice that it closed.
    static UIFullScreenVideoDialog* Dialog() { return Engine::GameObject::FindObjectOfType<UIFullScreenVideoDialog>(); }

    std::shared_ptr<HeldVideoService> service = std::make_shared<HeldVideoService>();
    int continued = 0;
    int musicStops = 0;
};

TEST_F(FullScreenVideoDialogTest, TheFetchedVideoPlaysUnderABusyDialogFirstAndTheEndClosesIt) {
    auto shown = Open(true);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(service->asked, std::vector<std::string>{"news/clip.mp4"});
    ASSERT_EQ(Dialogs().size(), 1u); // "app.connecting" while the file comes
    EXPECT_FALSE(Dialog()->button->interactable());
    EXPECT_FALSE(shown.IsCompleted());

    // The music must go on while the file is being fetched and stop only when the video starts.
    EXPECT_EQ(musicStops, 0);
    Answer("news/clip.mp4");
    EXPECT_TRUE(Dialogs().empty());
    // The task ends when playback begins, not when the video is over; the continue callback
    // reports the end.
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(musicStops, 1); // the video brings its own sound
    UIFullScreenVideoDialog& dialog = *Dialog();
    EXPECT_TRUE(dialog.button->interactable());
    EXPECT_TRUE(dialog.rawImage->gameObject().activeSelf());
    ASSERT_TRUE(dialog.rawImage->texture());
    EXPECT_EQ(dialog.rawImage->texture()->Width(), 64);
    EXPECT_TRUE(dialog.videoPlayer->isPlaying());

    // The clip is over within these frames, and closing at the end runs the continue action
    // without a press.
    app.StepFrames(62);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error), 0);
}

TEST_F(FullScreenVideoDialogTest, WithoutCloseAtTheEndTheBackKeyPressesContinueOnce) {
    auto shown = Open(false);
    Answer("news/clip.mp4");
    EXPECT_TRUE(shown.IsCompleted());
    // This is longer than the 62 frames that sufficed for the closing dialog, so the clip has
    // ended and the dialog is waiting.
    app.StepFrames(90);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->videoPlayer->isPlaying());
    Talvorin::AndroidBackButtonManager::EnsureCreated();
    Engine::Input::FeedBack();
    app.StepFrames(2);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(continued, 1);
}

TEST_F(FullScreenVideoDialogTest, NoFileOrABrokenOneLeavesAnEmptyPictureAndAWorkingContinue) {
    struct Case {
        const char* what;
        std::optional<std::string> path;
        int errors;
    };
    for (const Case& c : {Case{"unavailable", std::nullopt, 0}, Case{"broken", "news/broken.mp4", 1}}) {
        SCOPED_TRACE(c.what);
        continued = 0;
        // The log keeps growing over both cases, so each one compares with the count at its own
        // start.
        const int errorsBefore = app.Logs().Count(Engine::LogType::Error, "Video player error: ");
        const int texturesBefore = app.Logs().Count(Engine::LogType::Error, "Unable to get video texture");
        auto shown = Open(true);
        Answer(c.path);
        EXPECT_TRUE(shown.IsCompleted());
        // Closing at the end was asked for, but a video that never plays has no end, so the dialog
        // stays until the button is pressed.
        app.StepFrames(120);
        UIFullScreenVideoDialog* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "Video player error: "), errorsBefore + c.errors);
        // The broken file logs both messages once, while an unavailable one is no error and logs
        // neither.
        EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "Unable to get video texture"), texturesBefore + c.errors);
        EXPECT_FALSE(dialog->rawImage->gameObject().activeSelf());
        ASSERT_TRUE(dialog->button->interactable());
        dialog->button->onClick.Invoke();
        app.StepFrames(1);
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(continued, 1);
    }
}

} // namespace
