#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/UITemplateKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "save/SaveFileManager.h"
#include "story/BookBanner.h"
#include "story/BookBannerTemplate.h"
#include "story/StoryManagers.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AccordionItemHeader.h"

using namespace Talvorin;
using Alignment = BookBanner::BannerAlignment;

namespace {

std::shared_ptr<Engine::Sprite> Sprite(float width) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->rect = {0, 0, width, 10};
    sprite->pixelsPerUnit = 100;
    return sprite;
}

class BookBannerTest : public UiTest::UiFixture {
protected:
    // The managers are set before the banner is built. The lambdas read the fixture's members at
    // each call, so a book marked as owned later in a test is seen.
    BookBannerTest() {
        StoryManagers::Set([this] { return &story; }, [this] { return wallet.get(); });
        auto* list = UITemplateKit::Fill("List", host->dialogs);
        banner = BookBannerTemplate::Build(*list, "Book0Header").gameObject().GetComponent<BookBanner>();
        // Each look told apart by its width.
        banner->backgroundLeft.highLights = {sides, nullptr, sidesOwned, nullptr};
        // Left and right share their sprites. Entry 0 is the look for a book not owned and entry 2
        // for an owned one; the other two stay null, so choosing one would fail the sprite
        // assertion in the ownership test.
        banner->backgroundRight.highLights = banner->backgroundLeft.highLights;
        banner->backgroundCenter.highLights = {center, nullptr, centerOwned, nullptr};
    }

    // Null when the button's target graphic isn't an Image.
    Engine::Image* ButtonImage() const { return dynamic_cast<Engine::Image*>(banner->button->targetGraphic.Get()); }

    SaveFileManager story;
    BookBanner* banner = nullptr;
    // These initializers run before the constructor's body, which already needs the sprites for
    // the highlights.
    std::shared_ptr<Engine::Sprite> sides = Sprite(10), sidesOwned = Sprite(11), center = Sprite(12),
                                    centerOwned = Sprite(13);
};

TEST_F(BookBannerTest, TheAlignmentFollowsTheBookNumberAndShowsOnlyItsBackground) {
    struct Case {
        int bookNumber;
        Alignment alignment;
    };
    // The cases sit on the edges: 11 is still left, 12 alone is center, 13 to 19 go right, and
    // from 20 it is center again.
    const Case cases[] = {{6, Alignment::Left},   {11, Alignment::Left},  {12, Alignment::Center},
                          {13, Alignment::Right}, {19, Alignment::Right}, {20, Alignment::Center},
                          {21, Alignment::Center}};
    for (const Case& c : cases) {
        EXPECT_EQ(BookBanner::AlignmentFor(c.bookNumber), c.alignment) << c.bookNumber;
        // One banner goes through all the cases, so each change of side also shows that the
        // previous background is switched off. At 13, for example, the center shown for 12 must go
        // inactive.
        banner->Setup(c.alignment);
        BookBanner::BookBannerBackground* expected = c.alignment == Alignment::Left    ? &banner->backgroundLeft
                                                     : c.alignment == Alignment::Right ? &banner->backgroundRight
                                                                                       : &banner->backgroundCenter;
        EXPECT_EQ(banner->currentBackground, expected) << c.bookNumber;
        EXPECT_EQ(ButtonImage(), expected->Image()) << c.bookNumber;
        for (auto* side : {&banner->backgroundLeft, &banner->backgroundCenter, &banner->backgroundRight})
            EXPECT_EQ(side->background->activeSelf(), side == expected) << c.bookNumber;
    }
}

TEST_F(BookBannerTest, ABoughtBookShowsTheHighlightedSpritesAndWhiteText) {
    wallet->SetBookOwned(Characters::Kesh, 3);
    struct Case {
        Alignment alignment;
        int book;
        float spriteWidth;
        bool white;
    };
    // Only book 3 is owned. On each side the owned book comes first, so the row for book 4 also
    // proves that the sprite and text go back: left from 11 to 10, center from 13 to 12.
    const Case cases[] = {{Alignment::Left, 3, 11, true},
                          {Alignment::Left, 4, 10, false},
                          {Alignment::Center, 3, 13, true},
                          {Alignment::Center, 4, 12, false}};
    for (const Case& c : cases) {
        banner->Setup(c.alignment);
        banner->ShowBoughtBanner(Characters::Kesh, c.book);
        ASSERT_TRUE(ButtonImage() && ButtonImage()->sprite());
        EXPECT_FLOAT_EQ(ButtonImage()->sprite()->rect.width, c.spriteWidth) << c.book;
        const Engine::Color text = banner->currentBackground->bannerText->color();
        // The red channel is enough to tell white (1) from the other text color, whose red is 0.
        EXPECT_EQ(text.r, c.white ? 1.0f : 0.0f) << c.book;
    }
}

TEST_F(BookBannerTest, OpenDecorationsFollowOwnershipAndFinaleBannersShrink) {
    banner->Setup(Alignment::Center);
    auto& side = banner->backgroundCenter;
    struct Case {
        bool open, owned, ownedShown, notOwnedShown;
    };
    // An open banner shows exactly one of the two decorations, chosen by ownership; a closed one
    // shows neither.
    for (const Case& c : {Case{true, true, true, false}, Case{true, false, false, true},
                          Case{false, true, false, false}, Case{false, false, false, false}}) {
        banner->SetBannerOpen(c.open, c.owned);
        EXPECT_EQ(side.openOwned->gameObject().activeSelf(), c.ownedShown) << c.open << c.owned;
        EXPECT_EQ(side.openNotOwned->gameObject().activeSelf(), c.notOwnedShown) << c.open << c.owned;
    }
    banner->SetBookmark(true);
    EXPECT_TRUE(side.bookmarkObject->activeSelf());
    banner->SetText("Book XX");
    EXPECT_EQ(side.bannerText->text(), "Book XX");

    auto& rect = *side.background->GetComponent<Engine::RectTransform>();
    // The top edge is saved first because shrinking may only move the sides: by 25 each, which is
    // +25 on the left offset and -25 on the right.
    const float top = rect.offsetMax().y;
    banner->SetShrinkH(25);
    EXPECT_FLOAT_EQ(rect.offsetMin().x, 25);
    EXPECT_FLOAT_EQ(rect.offsetMax().x, -25);
    EXPECT_FLOAT_EQ(rect.offsetMax().y, top);
}

TEST(BookBannerArtTest, EveryPictureHasARecipeInTheCoreBundle) {
    for (std::string_view path : BookBannerTemplate::kSprites) {
        std::string recipe(path);
        // Turns "a/b.png" into "a/b.art.json". A path without ".png" makes replace throw, which
        // also fails the test.
        recipe.replace(recipe.rfind(".png"), 4, ".art.json");
        EXPECT_TRUE(std::filesystem::exists(std::string(MIRELO_TEST_SOURCE_DIR) + "/content/bundles/core/" + recipe))
            << recipe;
    }
}

} // namespace
