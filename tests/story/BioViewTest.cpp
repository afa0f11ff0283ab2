#include <gtest/gtest.h>

#include <algorithm>

#include "core/app/UITemplateKit.h"
#include "core/bundles/AssetBundleMan.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/ImageData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/world/ParticleSystem.h"
#include "save/SaveFileManager.h"
#include "story/BioTemplate.h"
#include "story/BioView.h"
#include "story/GrimoireCharacterData.h"
#include "story/StoryAsset.h"
#include "story/StoryManagers.h"
#include "tests/engine/io/BundleTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ImageGroup.h"

using namespace Talvorin;

namespace {

const std::string kPortraits = "Assets/Art/Portraits/Kesh/Kesh_";

std::vector<SpriteBundleWrapper> Layers(std::initializer_list<const char*> names) {
    std::vector<SpriteBundleWrapper> layers;
    for (const char* name : names) {
        layers.emplace_back();
        layers.back().mName = kPortraits + name + ".png";
    }
    return layers;
}

// A bundle of small layer pictures, one flat colour each, as the shipped portraits are laid out.
void RegisterPortraitBundle(const std::string& folder) {
    IoTest::BundleSpec spec;
    spec.name = "portraits";
    std::uint8_t shade = 40;
    for (const char* name : {"Body", "FaceNeutral", "FaceHappy", "Hair", "Cloak", "Hat"}) {
        Engine::ImageData image{4, 8, std::vector<std::uint8_t>(4 * 8 * 4, shade)};
        const auto png = Engine::ImageData::EncodePng(image);
        spec.files[kPortraits + name + ".png"] = std::string(png.value().begin(), png.value().end());
        shade = std::uint8_t(shade + 30);
    }
    const std::string path = folder + "/portraits.bundle";
    ASSERT_TRUE(IoTest::WriteBundle(path, spec));
    auto bundle = Engine::AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(bundle.ok());
    AssetBundleMan::RegisterBundle(bundle.value());
}

class BioViewTest : public UiTest::UiFixture {
protected:
    BioViewTest() {
        GrimoireCharacterData pages;
        GrimoireCharacterData::CharacterInfo kesh;
        kesh.characterName = "KESH";
        kesh.character = Characters::Kesh;
        kesh.nameGradient = {"#ff8000", "#ffffff"};
        kesh.ParticleOffset = {10, 260, 0};
        kesh.characterImages = Layers({"Body", "FaceNeutral"});
        kesh.characterImagesSwap = Layers({"Body", "FaceHappy"});
        kesh.topOffset = -60;
        kesh.anchorOffset = {15, -10};
        pages.info.push_back(kesh);
        StoryAsset<GrimoireCharacterData>::Set(pages);
        RegisterPortraitBundle(app.DataPath());
        story.InitializeEmptySaveFile();
        story.SetCurrSaveSlot(static_cast<std::int32_t>(Characters::Kesh));
        StoryManagers::Set([this] { return &story; }, [this] { return wallet.get(); });
        bio = &BioTemplate::Build(*host->dialogs);
        bio->gameObject().SetActive(true);
        bio->Initialize();
    }

    // The portrait's layers by name, bottom first.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& sprite : bio->characterImageGroup->Sprites())
            names.push_back(sprite ? sprite->name : "(empty)");
        return names;
    }

    // Kesh again, with other portrait lists, set up afresh.
    void Reopen(std::vector<SpriteBundleWrapper> images, std::vector<SpriteBundleWrapper> swap) {
        GrimoireCharacterData pages = GrimoireCharacterData::Shipped();
        pages.info[0].characterImages = std::move(images);
        pages.info[0].characterImagesSwap = std::move(swap);
        StoryAsset<GrimoireCharacterData>::Set(pages);
        bio->Shutdown();
        app.Logs().Clear();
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

// Every layer is drawn, body first, in the rectangle the character's offsets give; the next
// character's page starts from the layout, not from the last one's offsets.
TEST_F(BioViewTest, ThePortraitShowsEveryLayerInOrderAtTheCharactersOffsets) {
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Kesh_Body", "Kesh_FaceNeutral"}));
    EXPECT_TRUE(bio->characterImageGroup->isActiveAndEnabled());
    const auto* rect = bio->characterImageGroup->rectTransform();
    // The top edge comes 60 down (the width kept), then the whole portrait moves to its place.
    EXPECT_EQ(rect->sizeDelta(), Engine::Vector2(0, -60));
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(15, -10));

    Engine::DrawList list;
    Engine::Canvas::DrawAll(list);
    std::vector<std::shared_ptr<Engine::Texture2D>> drawn;
    for (const auto& command : list.commands)
        drawn.push_back(command.texture);
    const auto& layers = bio->characterImageGroup->Sprites();
    const auto body = std::find(drawn.begin(), drawn.end(), layers[0]->texture);
    ASSERT_NE(body, drawn.end());
    EXPECT_NE(std::find(body, drawn.end(), layers[1]->texture), drawn.end());

    GrimoireCharacterData pages;
    pages.info.push_back({});
    pages.info[0].character = Characters::Vilme;
    pages.info[0].characterImages = Layers({"Body"});
    pages.info[0].characterImagesSwap = Layers({"Body"});
    StoryAsset<GrimoireCharacterData>::Set(pages);
    story.SetCurrSaveSlot(static_cast<std::int32_t>(Characters::Vilme));
    bio->Shutdown();
    bio->Initialize();
    EXPECT_EQ(rect->sizeDelta(), Engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(0, 0));
}

// The tap shows the swapped layers for a second, on game time, then the portrait and its tap
// come back.
TEST_F(BioViewTest, TheTapSwapsThePortraitForOneSecondAndBack) {
    const auto before = bio->characterImageGroup->Sprites();
    bio->characterTapped->Press();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Kesh_Body", "Kesh_FaceHappy"}));
    app.StepFrames(50);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Kesh_Body", "Kesh_FaceHappy"}));
    EXPECT_FALSE(bio->characterTapped->interactable());
    app.StepFrames(15);
    EXPECT_EQ(bio->characterImageGroup->Sprites(), before);
    EXPECT_TRUE(bio->characterTapped->interactable());
}

// A list that is empty or whose layers are not there is logged; what is missing is left out,
// and with nothing left the portrait draws nothing (not the group's plain rectangle).
TEST_F(BioViewTest, BrokenLayerListsAreLoggedAndLeaveOutWhatIsMissing) {
    struct Case {
        const char* name;
        std::vector<SpriteBundleWrapper> images, swap;
        std::vector<std::string> shown, swapped;
        const char* logged;
    };
    const std::vector<std::string> none;
    const Case cases[] = {
        {"no layers", {}, Layers({"FaceHappy"}), none, {"Kesh_FaceHappy"}, "characterImages of KESH has no layers"},
        {"no swap", Layers({"Body"}), {}, {"Kesh_Body"}, none, "characterImagesSwap of KESH has no layers"},
        {"a layer not in the bundles",
         Layers({"Body", "Missing", "FaceNeutral"}),
         Layers({"Body"}),
         {"Kesh_Body", "Kesh_FaceNeutral"},
         {"Kesh_Body"},
         "Kesh_Missing.png\" of KESH is in no loaded bundle"},
        {"more than four",
         Layers({"Body", "FaceNeutral", "Hair", "Cloak", "Hat"}),
         Layers({"Body"}),
         {"Kesh_Body", "Kesh_FaceNeutral", "Kesh_Hair", "Kesh_Cloak"},
         {"Kesh_Body"},
         "has 5 layers; only the first 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen(c.images, c.swap);
        EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, c.logged), 1);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(bio->characterImageGroup->isActiveAndEnabled(), !c.shown.empty());
        bio->OnPortraitTapped();
        EXPECT_EQ(Shown(), c.swapped);
        EXPECT_EQ(bio->characterImageGroup->isActiveAndEnabled(), !c.swapped.empty());
        app.StepFrames(65);
        EXPECT_EQ(Shown(), c.shown);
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
