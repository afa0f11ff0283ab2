// The check animations of the check-in popup's day icons, built from the screen's template:
// fireworks lifted out of the icon within their counts, coins through the particle layer, the
// checkmark dissolving in, and the input block given back whether the animation ends or the
// popup closes under it.
#include "dailies/TarotDayIcon.h"
#include "dailies/TarotDayReadingIcon.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/world/ParticleSystem.h"
#include "tests/dailies/TarotViewFixture.h"
#include "ui/GameOverlay.h"
#include "ui/ParticleCanvas.h"
#include "ui/UIPointAttractor.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

// Opens the screen and works on its check-in popup, so the icons under test are the ones the
// template builds.
class TarotCheckInEffectTest : public TarotViewTest {
protected:
    void SetUp() override {
        TarotViewTest::SetUp();
        Open();
        popup = select->checkInView.Get();
        ASSERT_NE(popup, nullptr);
        popup->gameObject().SetActive(true);
        app->StepFrames(1);
    }
    // The checkmark's dissolve amount: 1 is fully dissolved, 0 is whole. The fallback of -1 lies
    // outside that range, so a material without the property cannot pass for either.
    float Slice(Engine::Image& image) const { return image.material()->GetFloat("_SliceAmount", -1); }
    // Compares parents: the fireworks count as lifted out while their holder hangs anywhere but
    // under its home in the icon.
    bool FireworksOut(Engine::Transform& holder, Engine::Transform& home) const { return holder.parent() != &home; }

    TarotCheckInView* popup = nullptr;
};

TEST_F(TarotCheckInEffectTest, ADayIconFiresTurnsItsCoinsIntoParticlesAndDissolvesItsCheckIn) {
    // The overlay owns the coin counter the particles fly to, so it has to exist before the effect
    // starts.
    auto* overlayObject = Engine::Templates::Instantiate(GameOverlay::kTemplatePath, nullptr);
    ASSERT_NE(overlayObject, nullptr);
    GameOverlay* overlay = GameOverlay::Instance();
    ASSERT_TRUE(overlay && overlay->coinTarget);
    TarotDayIcon& icon = *popup->days[2];
    // The icon is put into its redeemed state before the effect is started on it.
    icon.SetRedeemed(2, 30, true, true);
    // Cleared so that the first sound found below comes from the effect and not from opening the
    // screen.
    host->sounds.clear();
    icon.DoRedeemedEffect();
    EXPECT_EQ(host->blocks, 1);
    ASSERT_TRUE(icon.checkHighlightedImage);
    EXPECT_FLOAT_EQ(Slice(*icon.checkHighlightedImage), 1.0f) << "the checkmark starts dissolved";
    EXPECT_FLOAT_EQ(icon.checkHighlightedImage->material()->GetFloat("_BurnSize"), 0.011f);

    app->StepFrames(2);
    const int fired = icon.fireworkParticles->particleCount();
    EXPECT_GE(fired, TarotDayIcon::kFireworksMin);
    // The upper limit is exclusive: the number fired lies from kFireworksMin up to kFireworksMax -
    // 1.
    EXPECT_LT(fired, TarotDayIcon::kFireworksMax);
    EXPECT_TRUE(FireworksOut(*icon.particleWorldGroup, *icon.particleGroup)) << "lifted out while they play";
    ASSERT_FALSE(host->sounds.empty());
    // Either of the two flash sounds may be played, so the test accepts both.
    EXPECT_TRUE(host->sounds[0] == "flash1" || host->sounds[0] == "flash2");

    Seconds(0.5);
    auto* layer = ParticleCanvas::Instance();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->canvasPA->target.Get(), &overlay->coinTarget->transform()) << "coins fly to the counter";
    EXPECT_TRUE(layer->canvasPA->useColorOverDistance);
    const float midway = Slice(*icon.checkHighlightedImage);
    // About half a second in, the reveal must be under way: neither still dissolved nor already
    // whole.
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);

    Seconds(1.5);
    // By now about two seconds have passed, the effect has run its course and its one input block
    // is released.
    EXPECT_EQ(host->blocks, 0);
    EXPECT_FLOAT_EQ(Slice(*icon.checkHighlightedImage), 0.0f);
    EXPECT_TRUE(icon.checkHighlightedImage->gameObject().activeSelf());
    EXPECT_TRUE(icon.checkedBgGlow->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(icon.checkedGroup->alpha, 1.0f);
    EXPECT_FALSE(icon.uncheckedGroup->gameObject().activeSelf());
    EXPECT_TRUE(icon.glowImage->gameObject().activeSelf());
    EXPECT_FALSE(FireworksOut(*icon.particleWorldGroup, *icon.particleGroup)) << "back under the icon";
    EXPECT_EQ(host->sounds.back(), "gotRewardSting");
}

TEST_F(TarotCheckInEffectTest, DaySevenSendsItsParticlesToItsTargetAndSwapsItsBackground) {
    TarotDayReadingIcon& icon = *popup->day7Icon;
    icon.SetRedeemed(true, "70 COINS", true);
    icon.DoRedeemedEffect();
    EXPECT_FLOAT_EQ(Slice(*icon.checkedImage), 1.0f);
    app->StepFrames(2);
    const int fired = icon.fireworkParticles->particleCount();
    EXPECT_GE(fired, TarotDayIcon::kFireworksMin);
    EXPECT_LT(fired, TarotDayIcon::kFireworksMax);
    Seconds(0.5);
    // Both kinds of icon use the particle layer's one attractor, so each effect has to set its
    // target and its colour mode itself. Day 7 flies to its own target, without the colour change
    // the coins use.
    auto* attractor = ParticleCanvas::Instance()->canvasPA.Get();
    EXPECT_EQ(attractor->target.Get(), icon.particleTarget.Get());
    EXPECT_FALSE(attractor->useColorOverDistance);
    Seconds(1.5);
    EXPECT_EQ(host->blocks, 0);
    EXPECT_FLOAT_EQ(Slice(*icon.checkedImage), 0.0f);
    EXPECT_TRUE(icon.bgGlow->gameObject().activeSelf());
    // The glowing background takes the place of the normal one, and the text gives way to the
    // checkmark.
    EXPECT_FALSE(icon.bgNormal->gameObject().activeSelf());
    EXPECT_FALSE(icon.bodyText->gameObject().activeSelf());
    EXPECT_FALSE(FireworksOut(*icon.particleWorldGroup, *icon.particleGroup));
}

// Closing the popup mid-animation (at the fireworks, during the reveal) kills it: the input
// comes back, the fireworks go home and the checkmark is left whole.
TEST_F(TarotCheckInEffectTest, AnAnimationCutShortByClosingThePopupGivesEverythingBack) {
    // The popup is closed at 0.1 s, while the fireworks play, and at 0.6 s, during the reveal. The
    // second pass opens it again, which also shows that an interrupted icon can be played anew.
    for (const double at : {0.1, 0.6}) {
        SCOPED_TRACE(at);
        popup->gameObject().SetActive(true);
        TarotDayIcon& day = *popup->days[1];
        TarotDayReadingIcon& seven = *popup->day7Icon;
        day.SetRedeemed(1, 20, true, true);
        seven.SetRedeemed(true, "70 COINS", true);
        day.DoRedeemedEffect();
        seven.DoRedeemedEffect();
        Seconds(at);
        // Blocks are counted, one for each of the two running effects, so each icon has to release
        // its own.
        EXPECT_EQ(host->blocks, 2);
        EXPECT_TRUE(FireworksOut(*day.particleWorldGroup, *day.particleGroup));
        popup->gameObject().SetActive(false);
        EXPECT_EQ(host->blocks, 0);
        EXPECT_FALSE(FireworksOut(*day.particleWorldGroup, *day.particleGroup));
        EXPECT_FALSE(FireworksOut(*seven.particleWorldGroup, *seven.particleGroup));
        // An interrupted checkmark jumps to its finished state, 0, because the day stays redeemed.
        EXPECT_FLOAT_EQ(Slice(*day.checkHighlightedImage), 0.0f);
        EXPECT_FLOAT_EQ(Slice(*seven.checkedImage), 0.0f);
        // Runs past the time at which the effects would have ended; a late ending would take the
        // count below zero.
        Seconds(2);
        EXPECT_EQ(host->blocks, 0) << "nothing left running gives a block back twice";
    }
}

} // namespace
