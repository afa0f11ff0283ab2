/*
 * Reads tuning assets and title data from JSON and checks the lookups that work on the result. The
 * fixture sets up a localization manager with two name keys, because character names come back as
 * translated text and not as the stored key. Tests that only map enums or read title data need no
 * manager and use plain TEST. Malformed JSON and missing entries are covered along with the good
 * input.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/app/AppTuningData.h"
#include "core/app/OTATuningData.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "foundation/Serializer.h"

using namespace Talvorin;

namespace {

class TuningTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The console switch is static and outlives the fixture, so TearDown has to turn it on
        // again for later tests.
        Engine::Debug::SetConsoleEnabled(false);
        manager.localizationSettings.sheets = {
            {"Common", R"({"char.kesh": {"en-us": "Kesh"}, "char.kesh2": {"en-us": "Other"}})", DataBase::Common}};
        manager.Setup();
    }
    void TearDown() override {
        Engine::ResetRegistry::ResetAll();
        Engine::Debug::SetConsoleEnabled(true);
    }
    LocalizationManager manager;
};

} // namespace

TEST_F(TuningTest, AssetReadsWithInitialValuesForUnsetFields) {
    // Only four fields are given. The others must keep their initial values, which is what the
    // checks on NumBoardGamePlays and the dead zone look at.
    auto tuning = AppTuningData::FromJson(R"({
        "keysMax": 5, "keysInterval": 1800,
        "characterNames": [{"characters": "Kesh", "locNameId": "char.kesh"},
                           {"characters": "Kesh", "locNameId": "char.kesh2"}],
        "juicyChoiceRemapper": [{"from": 1, "to": 9}, {"from": 2, "to": 9}, {"from": 3, "to": 4}]
    })");
    ASSERT_TRUE(tuning);
    EXPECT_EQ(tuning->keysMax, 5);
    EXPECT_EQ(tuning->NumBoardGamePlays, 3);
    EXPECT_EQ(tuning->UniqueTrinketsForNotification, 3);
    EXPECT_FLOAT_EQ(tuning->startDraggingDeadZoneCM, 0.5f);

    EXPECT_EQ(tuning->GetCharacterName(Characters::Kesh), "Kesh"); // the first entry wins
    EXPECT_EQ(tuning->GetCharacterName(TarotCharacters::Kesh), "Kesh");
    // A character without an entry gives an empty string, not the "::" marker of a failed
    // translation.
    EXPECT_EQ(tuning->GetCharacterName(Characters::Dravo), "");

    ASSERT_NE(tuning->GetJuicyChoiceRemappedFrom(9), nullptr);
    // Both 1 and 2 are remapped to 9. The search by target returns the first match, the one from
    // 1.
    EXPECT_EQ(tuning->GetJuicyChoiceRemappedFrom(9)->from, 1u);
    ASSERT_NE(tuning->GetJuicyChoiceRemapped(3), nullptr);
    EXPECT_EQ(tuning->GetJuicyChoiceRemapped(3)->to, 4u);
    // 9 appears only as a target, so the search by source finds nothing.
    EXPECT_EQ(tuning->GetJuicyChoiceRemapped(9), nullptr);
    // 254 dots per inch are 100 per cm (254 / 2.54), and the dead zone of 0.5 cm makes that 50
    // pixels.
    EXPECT_EQ(tuning->DragThresholdPixels(254.0f), 50);
    EXPECT_FALSE(AppTuningData::FromJson("{broken"));
}

// The shipped asset is written by the content build: characters as integers, the picture as a reference.
TEST_F(TuningTest, ShippedAssetReadsInTheContentBuildsForm) {
    // Without the variable the path is taken from the working directory, so the test then passes
    // only when started in the repository root.
    const char* root = std::getenv("MIRELO_SOURCE_DIR");
    std::ifstream file(std::filesystem::path(root ? root : ".") /
                       "content/bundles/core/Assets/appdata/Tuning/AppTuningData.asset");
    ASSERT_TRUE(file) << "set MIRELO_SOURCE_DIR to the repository";
    std::stringstream text;
    text << file.rdbuf();
    auto tuning = AppTuningData::FromJson(text.str());
    ASSERT_TRUE(tuning);
    ASSERT_FALSE(tuning->characterNames.empty());
    EXPECT_EQ(tuning->characterNames[0].characters, Characters::Kesh);
    EXPECT_EQ(tuning->crossPromoTaleSprite.GetName(), "Assets/Art/UI/CrossPromoTale.png");

    auto small = AppTuningData::FromJson(
        R"({"characterNames": [{"characters": 6, "locNameId": "char.kesh"}], "crossPromoTaleSprite": {"mName": "Assets/A.png"}})");
    ASSERT_TRUE(small);
    // Character 6 is Dravo. The entry gives him Kesh's key on purpose, so the name proves that the
    // number was matched.
    EXPECT_EQ(small->GetCharacterName(Characters::Dravo), "Kesh");
    EXPECT_EQ(small->crossPromoTaleSprite.GetName(), "Assets/A.png");
    // An empty object is still a valid asset, unlike the broken text in the test above.
    EXPECT_TRUE(AppTuningData::FromJson("{}")->crossPromoTaleSprite.IsEmptyName());
}

TEST(TuningCharacters, OnlyTheSixMainCharactersMap) {
    EXPECT_EQ(AppTuningData::GetCharacter(TarotCharacters::None), Characters::None);
    EXPECT_EQ(AppTuningData::GetCharacter(TarotCharacters::Dravo), Characters::Dravo);
    // Characters without a counterpart map to None and not to a neighbouring value, and so does
    // Max.
    EXPECT_EQ(AppTuningData::GetCharacter(TarotCharacters::Sivvel), Characters::None);
    EXPECT_EQ(AppTuningData::GetCharacter(TarotCharacters::Max), Characters::None);
}

TEST(OTATuningData, ParsesTitleDataAndSkipsEmptyKeys) {
    auto ota = Serializer::Deserialize<OTATuningData>(
        R"({"version": 2, "data": [{"Key": "", "Value": "empty"}, {"Key": "DailyTarotNewPlayer", "Value": "2024-03-05T17:04:09Z"},
            {"Key": "DailyTarotNewPlayer", "Value": "second"}]})");
    ASSERT_TRUE(ota);
    EXPECT_EQ(ota->version, 2);
    EXPECT_EQ(ota->GetValue(OTATuningData::kDailyTarotNewPlayer), "2024-03-05T17:04:09Z");
    // The entry with the empty key was dropped while reading, so its value "empty" can't be
    // fetched. For the repeated key the first value stays.
    EXPECT_FALSE(ota->GetValue(""));
    EXPECT_FALSE(ota->GetValue("missing"));
    // The initial version is 1, so the 2 above must have come from the text.
    EXPECT_EQ(OTATuningData{}.version, 1);
}
