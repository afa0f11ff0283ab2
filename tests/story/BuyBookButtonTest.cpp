/*
 * Builds two purchase buttons on one dialog host, disables and re-enables the first, and reads the
 * grey effect back from the image materials. The second button is the control: its values must
 * stay at 0 while the first one changes.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "story/BuyBookButton.h"
#include "story/BuyBookButtonTemplate.h"
#include "tests/ui/UiTestSupport.h"

using namespace Talvorin;

namespace {

class BuyBookButtonTest : public UiTest::UiFixture {
protected:
    // Returns -1 for an image without a material, so an expected 0 also proves that a material is
    // there after Setup.
    static float Effect(const Engine::Image& image) {
        return image.material() ? image.material()->GetFloat(BuyBookButton::kEffectAmount, -1) : -1;
    }
};

// Each button greys its own images only: the shared material is never changed.
TEST_F(BuyBookButtonTest, EnablingSetsTheEffectOnBothImagesOfThatButtonOnly) {
    BuyBookButton& first = BuyBookButtonTemplate::Build(*host->dialogs, 100);
    BuyBookButton& second = BuyBookButtonTemplate::Build(*host->dialogs, 120);
    first.Setup();
    second.Setup();
    EXPECT_FLOAT_EQ(Effect(*first.BtnImage), 0);
    EXPECT_FLOAT_EQ(Effect(*first.CoinImage), 0);

    first.EnableButton(false);
    EXPECT_FLOAT_EQ(Effect(*first.BtnImage), BuyBookButton::kGrayScaleEffect);
    EXPECT_FLOAT_EQ(Effect(*first.CoinImage), 0.75f);
    // Drawn grey: the renderer reads its own parameter.
    EXPECT_FLOAT_EQ(first.BtnImage->material()->GetFloat("_Greyscale"), 0.75f);
    EXPECT_FALSE(first.btn->interactable());
    EXPECT_FALSE(first.btn->enabled());
    EXPECT_FLOAT_EQ(Effect(*second.BtnImage), 0);
    EXPECT_FLOAT_EQ(Effect(*second.CoinImage), 0);

    // The listener stays attached throughout. A press while disabled must not reach it, and the
    // same listener counts one tap after re-enabling.
    int taps = 0;
    first.btn->onClick.AddListener([&] { ++taps; });
    first.btn->Press();
    EXPECT_EQ(taps, 0);
    first.EnableButton(true);
    EXPECT_FLOAT_EQ(Effect(*first.BtnImage), 0);
    EXPECT_FLOAT_EQ(Effect(*first.CoinImage), 0);
    EXPECT_TRUE(first.btn->interactable());
    first.btn->Press();
    EXPECT_EQ(taps, 1);
}

} // namespace
