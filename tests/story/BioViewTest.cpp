#include <gtest/gtest.h>

#include "core/app/UITemplateKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/world/ParticleSystem.h"
#include "save/SaveFileManager.h"
#include "story/BioTemplate.h"
#include "story/BioView.h"
#include "story/GrimoireCharacterData.h"
#include "story/StoryAsset.h"
#include "story/StoryManagers.h"
#include "tests/ui/UiTestSupport.h"

using namespace Talvorin;

namespace {

class BioViewTest : public UiTest::UiFixture {
protected:
    BioViewTest() {
        GrimoireCharacterData pages;
        GrimoireCharacterData::CharacterInfo kesh;
        kesh.characterName = "KESH";
        kesh.character = Characters::Kesh;
        kesh.nameGradient = {"#ff8000", "#ffffff"};
        kesh.ParticleOffset = {10, 260, 0};
        pages.info.push_back(kesh);
        StoryAsset<GrimoireCharacterData>::Set(pages);
        story.InitializeEmptySaveFile();
        story.SetCurrSaveSlot(static_cast<std::int32_t>(Characters::Kesh));
        StoryManagers::Set([this] { return &story; }, [this] { return wallet.get(); });
        bio = &BioTemplate::Build(*host->dialogs);
        bio->gameObject().SetActive(true);
        bio->Initialize();
    }

    std::vector<Engine::ParticleSystem*> Systems() const {
        return {bio->heartPS.Get(), bio->glowPS.Get(), bio->sparklePS.Get()};
    }

    SaveFileManager story;
    BioView* bio = nullptr;
};

// One stop tints flat, two ramp from top to bottom; no stops is the plain colour; anything
// else is logged and falls back to the plain colour.
TEST_F(BioViewTest, TheNameGradientReadsOneOrTwoStopsAndRefusesTheRest) {
    const Engine::Color orange(1, 128 / 255.0f, 0), white = Engine::Color::White();
    struct Case {
        std::vector<std::string> stops;
        std::optional<Engine::TextGradient> gradient;
        bool logged;
    };
    const Case cases[] = {
        {{}, std::nullopt, false},
        {{"#ff8000"}, Engine::TextGradient::Vertical(orange, orange), false},
        {{"#ff8000", "#ffffff"}, Engine::TextGradient::Vertical(orange, white), false},
        {{"#ff8000", "#ffffff", "#000000"}, std::nullopt, true},
        {{"#ff8000", "orange"}, std::nullopt, true},
        {{"red"}, std::nullopt, true},
        {{"#ff80"}, std::nullopt, true},
        {{""}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.stops));
        app.Logs().Clear();
        EXPECT_EQ(BioView::NameGradient(c.stops), c.gradient);
        EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "Name gradient") > 0, c.logged);
    }
}

TEST_F(BioViewTest, ThePageShowsTheNameInItsGradientAndPlacesTheEffects) {
    EXPECT_EQ(bio->characterName->text(), "KESH");
    EXPECT_EQ(bio->characterName->colorGradient(),
              Engine::TextGradient::Vertical({1, 128 / 255.0f, 0}, Engine::Color::White()));
    const auto* container = bio->particleContainer->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(container->anchoredPosition(), Engine::Vector2(10, 260));
    for (auto* system : Systems())
        EXPECT_EQ(&system->transform().parent()->gameObject(), bio->particleContainer.Get());

    // A character without a gradient shows the plain colour, not the last one's.
    GrimoireCharacterData pages;
    pages.info.push_back({});
    pages.info[0].character = Characters::Vilme;
    pages.info[0].characterName = "VILME";
    StoryAsset<GrimoireCharacterData>::Set(pages);
    story.SetCurrSaveSlot(static_cast<std::int32_t>(Characters::Vilme));
    bio->Shutdown();
    bio->Initialize();
    EXPECT_EQ(bio->characterName->text(), "VILME");
    EXPECT_FALSE(bio->characterName->colorGradient());
}

// The tap plays the sound and the three effects once, drawn in the canvas; the portrait takes
// taps again after the second; leaving the page clears what is still flying.
TEST_F(BioViewTest, TheTapPlaysTheEffectsOnceAndLeavingClearsThem) {
    for (auto* system : Systems())
        EXPECT_FALSE(system->isPlaying());
    bio->characterTapped->Press();
    bio->characterTapped->Press();
    EXPECT_EQ(host->sounds, (std::vector<std::string>{"boop"}));
    app.StepFrames(2);
    std::vector<int> counts;
    for (auto* system : Systems()) {
        EXPECT_TRUE(system->isPlaying());
        counts.push_back(system->particleCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{7, 1, 16}));
    Engine::DrawList list;
    Engine::Canvas::DrawAll(list);
    std::size_t particleVertices = 0;
    for (const auto& command : list.commands)
        particleVertices += command.vertices.size();
    EXPECT_GE(particleVertices, 24u * 4u);

    app.StepFrames(70);
    EXPECT_TRUE(bio->characterTapped->interactable());
    for (auto* system : Systems())
        EXPECT_FALSE(system->isPlaying());
    bio->characterTapped->Press();
    app.StepFrames(5);
    EXPECT_GT(bio->heartPS->particleCount(), 0);
    bio->Shutdown();
    for (auto* system : Systems()) {
        EXPECT_EQ(system->particleCount(), 0);
        EXPECT_FALSE(system->isPlaying());
    }
}

// The effects are seeded, not drawn from whatever objects came before: a second page built
// later scatters its particles exactly as the first.
TEST_F(BioViewTest, TheEffectsScatterTheSameOnEveryPage) {
    auto positions = [&](BioView& page) {
        page.characterTapped->Press();
        app.StepFrames(10);
        std::vector<Engine::Vector3> out;
        for (auto* system : {page.heartPS.Get(), page.sparklePS.Get()})
            for (const auto& particle : system->particles())
                out.push_back(particle.position);
        page.Shutdown();
        return out;
    };
    const auto first = positions(*bio);
    ASSERT_FALSE(first.empty());
    UITemplateKit::Node("Unrelated", host->dialogs);
    auto& later = BioTemplate::Build(*host->dialogs);
    later.gameObject().SetActive(true);
    later.Initialize();
    EXPECT_EQ(positions(later), first);
}

} // namespace
