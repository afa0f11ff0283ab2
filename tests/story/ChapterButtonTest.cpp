/*
 * Drives one chapter button through its lock, highlight and icon states, then checks where taps
 * end up. The same button is reused for all cases, so each SetState call must also undo what the
 * previous case left behind. The lock notice is a second button that is active exactly when the
 * chapter itself is not interactable.
 */
#include <gtest/gtest.h>

#include "core/app/UITemplateKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "story/ChapterButton.h"
#include "story/ChapterButtonTemplate.h"
#include "tests/ui/UiTestSupport.h"

using namespace Talvorin;
using Mode = ChapterButton::Mode;

namespace {

class ChapterButtonTest : public UiTest::UiFixture {};

TEST_F(ChapterButtonTest, TheStateSetsTheButtonIconsHighlightAndLockNotice) {
    ChapterButton& chapter = ChapterButtonTemplate::Build(*host->dialogs, "Chapter0_0", false);
    auto normal = std::make_shared<Engine::Sprite>(), highlighted = std::make_shared<Engine::Sprite>();
    chapter.highlight = {normal, nullptr, highlighted, nullptr};
    struct Case {
        bool locked, highlighted;
        Mode mode;
        bool key, bookmark;
    };
    // A lock hides the key and the bookmark whatever the mode, but a locked chapter can still show
    // the highlighted sprite, as the last row does.
    const Case cases[] = {
        {false, false, Mode::None, false, false},    {false, true, Mode::Key, true, false},
        {false, false, Mode::Bookmark, false, true}, {true, false, Mode::Key, false, false},
        {true, true, Mode::Bookmark, false, false},
    };
    for (const Case& c : cases) {
        chapter.SetState(c.locked, c.highlighted, c.mode, Engine::TextAlignment::Left);
        const std::string name = std::to_string(c.locked) + std::to_string(c.highlighted) + std::to_string(int(c.mode));
        EXPECT_EQ(chapter.button->interactable(), !c.locked) << name;
        EXPECT_EQ(chapter.keyImage->gameObject().activeSelf(), c.key) << name;
        EXPECT_EQ(chapter.bookmarkImage->gameObject().activeSelf(), c.bookmark) << name;
        EXPECT_EQ(chapter.tooltipButton->gameObject().activeSelf(), c.locked) << name;
        EXPECT_EQ(chapter.tooltipButton->interactable(), c.locked) << name;
        auto* image = dynamic_cast<Engine::Image*>(chapter.button->targetGraphic.Get());
        // Stops the test here if the target graphic is not an image, since the next line
        // dereferences it.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite(), c.highlighted ? highlighted : normal) << name;
        EXPECT_EQ(chapter.text->alignment(), Engine::TextAlignment::Left);
    }

    // A locked chapter's taps reach the notice, never the chapter.
    int chapterTaps = 0, noticeTaps = 0;
    chapter.button->onClick.AddListener([&] { ++chapterTaps; });
    chapter.tooltipButton->onClick.AddListener([&] { ++noticeTaps; });
    chapter.SetState(true, false, Mode::None, Engine::TextAlignment::Left);
    // Press respects the interactable flag, so the locked chapter stays silent.
    chapter.button->Press();
    chapter.tooltipButton->Press();
    EXPECT_EQ(chapterTaps, 0);
    EXPECT_EQ(noticeTaps, 1);
    chapter.RemoveHandlers();
    // Invoke skips the interactable check that Press makes, so unchanged counts prove that the
    // listeners themselves are gone.
    chapter.button->onClick.Invoke();
    chapter.tooltipButton->onClick.Invoke();
    EXPECT_EQ(chapterTaps, 0);
    EXPECT_EQ(noticeTaps, 1);
}

} // namespace
