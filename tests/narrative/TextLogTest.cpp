// The story text log: opened from the header's log button, showing the narrative log in its
// formats, clipped at its length, closed by its button or the back key.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "narrative/NarrativeLog.h"
#include "narrative/NarrativeLogMenu.h"
#include "narrative/TextLogDialog.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/GameOverlay.h"
#include "ui/HeaderType.h"
#include "ui/StoryDialogInput.h"

namespace {

using Tessel::NarrativeLog;
using Tessel::NarrativeLogMenu;
using Tessel::TextLogDialog;

// Connects the overlay's log button with the dialog: a press on it arrives at ToggleTextLog and
// from there at TextLogDialog::Toggle.
class LogButtonInput final : public Talvorin::IStoryDialogInput {
public:
    void ClearTextLog() override { NarrativeLog::Instance().Clear(); }
    void SetNextLineFlag() override {}
    void ToggleTextLog() override { TextLogDialog::Toggle(); }
};

class TextLogTest : public UiTest::UiFixture {
protected:
    // The template and the input are in place before the overlay is instantiated under the canvas,
    // and Instance() is read last, once there is an overlay to return.
    TextLogTest() {
        TextLogDialog::Register();
        Talvorin::StoryDialogInput::Get().Set(std::make_shared<LogButtonInput>());
        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        Engine::Templates::Instantiate(Talvorin::GameOverlay::kTemplatePath, canvas);
        overlay = Talvorin::GameOverlay::Instance();
    }
    // The input is held by a shared service that outlives the fixture, so it is cleared to keep
    // this one from reaching the next test.
    ~TextLogTest() override { Talvorin::StoryDialogInput::Get().Set(nullptr); }
    std::size_t OpenDialogs() const {
        std::size_t open = 0;
        // A closed dialog may stay among the children until its destruction is carried out, so
        // those pending are not counted as open.
        for (auto* child : host->dialogs->children())
            open += child->IsDestroyPending() ? 0 : 1;
        return open;
    }
    Talvorin::GameOverlay* overlay = nullptr;
};

TEST_F(TextLogTest, ALongHistoryKeepsItsLastCharactersAfterAnEllipsis) {
    struct Case {
        const char* history;
        std::int32_t max;
        const char* shown;
    };
    // The limit covers the history alone, and the "... " comes on top: 4 keeps "cdef" of "abcdef",
    // and 0 leaves the ellipsis by itself. A text exactly at the limit is not clipped. In the
    // accented case the five characters kept take six bytes.
    const Case cases[] = {
        {"abcdef", 6, "abcdef"},
        {"abcdef", 4, "... cdef"},
        {"", 3, ""},
        {"h\xC3\xA9llo w\xC3\xB6rld", 5, "... w\xC3\xB6rld"}, // counted in characters, never split
        {"abc", 0, "... "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.history);
        EXPECT_EQ(NarrativeLogMenu::ClippedHistory(c.history, c.max), c.shown);
    }
}

TEST_F(TextLogTest, TheHeaderButtonOpensTheLogAndTheBackKeyClosesIt) {
    ASSERT_NE(overlay, nullptr);
    host->nonStoryScene = false;
    overlay->UpdateHeaderImage(Talvorin::HeaderType::Story);
    ASSERT_TRUE(overlay->textLogBtn);
    EXPECT_TRUE(overlay->textLogBtnParent->gameObject().activeSelf());
    // Story scenes stow the header; the log button stays in reach.
    app.StepFrames(30);
    EXPECT_TRUE(overlay->IsHeaderStowed());
    EXPECT_TRUE(overlay->textLogBtn->IsInteractable());
    // A named line, one without a speaker and a choice cover three formats: "Kesh: Hello", "Wind."
    // and "> Run". The history starts with a line break and a space, and each entry ends in two
    // line breaks.
    NarrativeLog::Instance().AddLine({"Kesh", "Hello"});
    NarrativeLog::Instance().AddLine({"", "Wind."});
    NarrativeLog::Instance().AddOptionText("Run", true);

    overlay->textLogBtn->Press();
    TextLogDialog* dialog = TextLogDialog::Instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->narrativeMenu->narLogViewtextAdapter->text(), "\n Kesh: Hello\n\nWind.\n\n> Run\n\n");
    EXPECT_EQ(OpenDialogs(), 1u);
    EXPECT_FALSE(TextLogDialog::IsLogActive()); // still fading in
    app.StepFrames(30);
    EXPECT_TRUE(TextLogDialog::IsLogActive());
    EXPECT_FLOAT_EQ(dialog->narrativeMenu->narrativeLogMenuGroup->alpha, 1.0f);

    // The manager has to exist before the back press is fed, so that something is there to pass it
    // on to the dialog in the frames that follow.
    Talvorin::AndroidBackButtonManager::EnsureCreated();
    Engine::Input::FeedBack();
    app.StepFrames(30);
    EXPECT_FALSE(TextLogDialog::IsLogActive());
    EXPECT_EQ(TextLogDialog::Instance(), nullptr);
    EXPECT_EQ(OpenDialogs(), 0u);

    // Again from the button, closed by its own close button; menus hide the log button.
    overlay->textLogBtn->Press();
    app.StepFrames(30);
    ASSERT_NE(TextLogDialog::Instance(), nullptr);
    TextLogDialog::Instance()->closeButton->Press();
    app.StepFrames(30);
    EXPECT_EQ(OpenDialogs(), 0u);
    overlay->UpdateHeaderImage(Talvorin::HeaderType::Menu);
    EXPECT_FALSE(overlay->textLogBtnParent->gameObject().activeSelf());
}

} // namespace
