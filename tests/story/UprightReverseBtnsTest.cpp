/*
 * Drives the header of one ending section, with its upright and reversed banners, through locked,
 * unlocked and completed, and checks which banner, seal, text colour and dialog each gives. The
 * fixture builds the header inside an accordion and hands the code under test its own save file
 * and wallet through StoryManagers. SetupSolo settles the banners first; SetupSectionBackground
 * then ties a background to the heights of the books below. The last test needs no UI and looks
 * for art recipes on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/UITemplateKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "save/SaveFileManager.h"
#include "story/StoryManagers.h"
#include "story/UprightReverseBtns.h"
#include "story/UprightReverseBtnsTemplate.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/Accordion.h"
#include "ui/AccordionBuilder.h"
#include "ui/AccordionItem.h"
#include "ui/ModalDialog.h"

using namespace Talvorin;
using URState = UprightReverseBtns::URState;

namespace {

// The header and accordion are raw pointers into the UI tree under the host's dialogs; the fixture
// does not delete them itself.
class UprightReverseBtnsTest : public UiTest::UiFixture {
protected:
    UprightReverseBtnsTest() {
        // These short strings fix the dialog texts expected below: "Finish {0}" becomes "Finish
        // Kesh", and "{0} {1} locked" becomes "Kesh Reversed locked" with the second word taken
        // from app.reverse.
        LocalizationManager::Instance()->UpdateSheet(
            {"Common",
             R"({"uprev.desc": {"en-us": "Finish {0}"}, "uprev.locked.desc": {"en-us": "{0} {1} locked"},
                 "app.upright": {"en-us": "Upright"}, "app.reverse": {"en-us": "Reversed"}})",
             DataBase::Common});
        story.InitializeEmptySaveFile();
        story.SetCurrSaveSlot(1);
        // Both getters capture this, so what they return is usable only while the fixture lives.
        StoryManagers::Set([this] { return &story; }, [this] { return wallet.get(); });
        auto* canvas = UITemplateKit::Fill("List", host->dialogs);
        accordion = &AccordionBuilder::MakeList(*canvas, {900, 1400});
        header = &UprightReverseBtnsTemplate::Build(accordion->gameObject());
        // Each seal picture told apart by its width.
        std::shared_ptr<Engine::Sprite>* seals[] = {&header->uprightSealLocked,    &header->uprightSealUnlocked,
                                                    &header->uprightSealCompleted, &header->reverseSealLocked,
                                                    &header->reverseSealUnlocked,  &header->reverseSealCompleted};
        // The order of the array sets the widths: upright locked, unlocked and completed get 10,
        // 11 and 12, the reversed ones 13, 14 and 15. The case table relies on these numbers, so a
        // seal added or moved here must be changed there too.
        for (int i = 0; i < 6; ++i) {
            *seals[i] = std::make_shared<Engine::Sprite>();
            (*seals[i])->rect = {0, 0, float(10 + i), 10};
            (*seals[i])->pixelsPerUnit = 100;
        }
    }

    // Dereferences without a check, so the component's object must have a RectTransform.
    static Engine::RectTransform& RectOf(const Engine::Component& component) {
        return *component.gameObject().GetComponent<Engine::RectTransform>();
    }

    SaveFileManager story;
    Accordion* accordion = nullptr;
    UprightReverseBtns* header = nullptr;
};

TEST_F(UprightReverseBtnsTest, EachStateShowsItsBannerSealAndColour) {
    // One row of the table: which banner is set up and in what state, the width that identifies
    // the expected seal, and whether the text takes the completed gradient instead of the one for
    // its side.
    struct Case {
        MenuChoiceType end;
        URState state;
        float sealWidth;
        bool completedColour;
    };
    const Case cases[] = {
        {MenuChoiceType::Upright, URState::Locked, 10, false},
        {MenuChoiceType::Upright, URState::UnLocked, 11, false},
        {MenuChoiceType::Upright, URState::Completed, 12, true},
        {MenuChoiceType::Reversed, URState::Locked, 13, false},
        {MenuChoiceType::Reversed, URState::UnLocked, 14, false},
        {MenuChoiceType::Reversed, URState::Completed, 15, true},
    };
    for (const Case& c : cases) {
        // The loop shares one set of expectations, so the trace number tells which row failed.
        SCOPED_TRACE(int(c.end) * 10 + int(c.state));
        // A new header for each row keeps the layout of one state from leaking into the next. The
        // fixture put its marked sprites on its own header only, so they are passed on here; the
        // pointers are shared, not the pictures copied.
        auto& object = UprightReverseBtnsTemplate::Build(accordion->gameObject());
        object.uprightSealLocked = header->uprightSealLocked;
        object.uprightSealUnlocked = header->uprightSealUnlocked;
        object.uprightSealCompleted = header->uprightSealCompleted;
        object.reverseSealLocked = header->reverseSealLocked;
        object.reverseSealUnlocked = header->reverseSealUnlocked;
        object.reverseSealCompleted = header->reverseSealCompleted;
        object.SetupSolo(c.end, c.state, false, 150);
        const bool reverse = c.end == MenuChoiceType::Reversed;
        Engine::Button& shown = reverse ? *object.reverseBtn : *object.uprightBtn;
        Engine::Button& hidden = reverse ? *object.uprightBtn : *object.reverseBtn;
        EXPECT_TRUE(shown.gameObject().activeSelf());
        EXPECT_FALSE(hidden.gameObject().activeSelf());
        // Only the locked state leaves the button interactable, since its tap opens the
        // explanation.
        EXPECT_EQ(shown.interactable(), c.state == URState::Locked);
        EXPECT_FLOAT_EQ(object.layout->preferredHeight(), 150);
        EXPECT_FLOAT_EQ(object.layout->minHeight(), 150);
        Engine::Image& seal = reverse ? *object.reverseSeal : *object.uprightSeal;
        EXPECT_FLOAT_EQ(RectOf(seal).sizeDelta().x, c.sealWidth);
        // Completed wins over the side: a reversed completed banner expects completedGradient,
        // while a reversed locked one expects reverseGradient.
        const Engine::TextGradient& gradient = c.completedColour ? object.completedGradient
                                               : reverse         ? object.reverseGradient
                                                                 : object.uprightGradient;
        EXPECT_EQ((reverse ? object.reverseText : object.uprightText)->colorGradient(), gradient);
        // SetupSolo alone leaves the section background inactive; SetupSectionBackground is what
        // shows it.
        EXPECT_FALSE(object.sectionBackground->gameObject().activeSelf());

        // A locked banner hugs its own side, its seal just inside the outer end.
        const Engine::RectTransform& button = RectOf(shown);
        if (c.state == URState::Locked) {
            // Pivot and anchor share the same x, 0 for upright and 1 for reversed. With an
            // anchored x of 0 this pins the banner's outer edge to that edge of its parent,
            // whatever the banner's width.
            EXPECT_EQ(button.pivot(), Engine::Vector2(reverse ? 1.0f : 0.0f, 0.5f));
            EXPECT_EQ(button.anchorMin(), button.pivot());
            EXPECT_FLOAT_EQ(button.anchoredPosition().x, 0);
            EXPECT_NEAR(RectOf(seal).localPositionInParent().x, reverse ? -37 : 37, 0.01);
        } else {
            EXPECT_EQ(button.pivot(), Engine::Vector2(0.5f, 0.5f));
        }
    }
}

// Only a locked banner answers a tap: with no ending unlocked it says how to unlock one, with
// the other ending unlocked it names this one.
TEST_F(UprightReverseBtnsTest, ALockedBannerExplainsItselfWhenTapped) {
    // The third argument selects the message: false gives the "Finish" text here, true gives the
    // text naming the locked ending further down.
    header->SetupSolo(MenuChoiceType::Upright, URState::Locked, false, 115);
    header->uprightBtn->Press();
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs().back()->titleKey, "uprev.title");
    EXPECT_EQ(Dialogs().back()->desc->text(), "Finish Kesh");
    EXPECT_EQ(host->sounds.back(), "buttonClick");
    // The dialog has to be closed and a frame run before the next banner is pressed, or the later
    // check for exactly one dialog would count this one as well.
    Dialogs().back()->greenButton0->Press();
    app.StepFrames(1);

    auto& reversed = UprightReverseBtnsTemplate::Build(accordion->gameObject());
    reversed.SetupSolo(MenuChoiceType::Reversed, URState::Locked, true, 115);
    reversed.reverseBtn->Press();
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs().back()->desc->text(), "Kesh Reversed locked");
    Dialogs().back()->greenButton0->Press();
    app.StepFrames(1);

    auto& open = UprightReverseBtnsTemplate::Build(accordion->gameObject());
    open.SetupSolo(MenuChoiceType::Upright, URState::UnLocked, true, 150);
    // An unlocked banner is not interactable, so the click event is raised directly. This shows
    // that the listeners themselves open no dialog, not merely that the button ignores a press.
    open.uprightBtn->onClick.Invoke();
    EXPECT_TRUE(Dialogs().empty());
}

// The background reaches from the header's middle past the section's books and follows them
// as they open and close; a height below 0.5 hides it. Destroyed, the header stops listening.
TEST_F(UprightReverseBtnsTest, TheSectionBackgroundFollowsTheBooksHeights) {
    header->SetupSolo(MenuChoiceType::Upright, URState::UnLocked, true, 150);
    AccordionEntry entry;
    // The header joins the list as a padding entry made from its layout element, ahead of the
    // books.
    entry.padding = header->layout;
    accordion->AddEntry(entry);
    std::vector<AccordionEntry> books;
    for (float body : {300.0f, 200.0f}) {
        books.push_back(AccordionBuilder::MakeEntry(*accordion, "Book", 120, body));
        books.back().isOpen = true;
        // The accordion gets a copy of the entry, but both copies point to the same item, so
        // opening and closing through books moves the list's own items.
        accordion->AddEntry(books.back());
    }
    accordion->Setup(nullptr);
    app.StepFrames(2);
    // Set before the background is measured, because the expected heights count this spacing after
    // the header and after each book.
    accordion->contentGroup->spacing = 12;
    header->SetupSectionBackground(*accordion, books, false);
    const Engine::RectTransform& background = *header->rtSectionBackground;
    EXPECT_TRUE(header->sectionBackground->gameObject().activeSelf());
    // Half of the 150 high header is 75, then 12 of spacing, 432 for the first book (120 header,
    // 300 body, 12 spacing), 332 for the second and 25 more at the end: 876 in all.
    EXPECT_FLOAT_EQ(background.sizeDelta().y, 75 + 12 + (120 + 300 + 12) + (120 + 200 + 12) + 25);
    EXPECT_FLOAT_EQ(header->sectionBackground->color().a, 1);
    EXPECT_NEAR(background.localPositionInParent().y, -14, 0.01);
    EXPECT_NEAR(RectOf(*header->uprightBtn).localPositionInParent().y, -14, 0.01);

    // A duration of 0 changes the heights at once, so the background is checked without running a
    // frame. With both bodies gone it is 376 high; reopening the second adds its 200 and gives
    // 576.
    for (auto& book : books)
        book.item->Close(0);
    EXPECT_FLOAT_EQ(background.sizeDelta().y, 75 + 12 + (120 + 12) * 2 + 25);
    books[1].item->Open(0);
    EXPECT_FLOAT_EQ(background.sizeDelta().y, 75 + 12 + (120 + 12) * 2 + 200 + 25);

    // Hiding works through alpha while the object stays active, and the height is held at 1
    // instead of shrinking to 0.4.
    header->SetSectionBackgroundHeight(0.4f);
    EXPECT_FLOAT_EQ(header->sectionBackground->color().a, 0);
    EXPECT_FLOAT_EQ(background.sizeDelta().y, 1);

    // The books outlive the header. A listener left on heightChanged would be called for a
    // destroyed object, so both lists must be empty once the frame has carried out the
    // destruction.
    Engine::Object::Destroy(&header->gameObject());
    app.StepFrames(1);
    EXPECT_TRUE(books[0].item->heightChanged().Empty());
    EXPECT_TRUE(books[1].item->heightChanged().Empty());
}

// Swaps the extension of each listed path, so "a/b.png" is looked up as "a/b.art.json" in the core
// bundle's source folder. Each path must contain ".png": without it rfind returns npos and replace
// throws.
TEST(UprightReverseBtnsArtTest, EveryPictureHasARecipeInTheCoreBundle) {
    for (std::string_view path : UprightReverseBtnsTemplate::kSprites) {
        std::string recipe(path);
        recipe.replace(recipe.rfind(".png"), 4, ".art.json");
        EXPECT_TRUE(std::filesystem::exists(std::string(MIRELO_TEST_SOURCE_DIR) + "/content/bundles/core/" + recipe))
            << recipe;
    }
}

} // namespace
