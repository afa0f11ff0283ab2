/*
 * Checks how story variables pass into and out of a save slot, how slots are looked up and
 * replaced, and how key regeneration is switched on and off. A variable becomes an InventoryItem
 * in the slot picked by SetCurrSaveSlot, and AssignToTessel or LoadTesselVariableFromSaveFile
 * brings its value back. The calls that save a variable name no slot, so the tests pick one first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/app/Updater.h"
#include "engine/core/GameObject.h"
#include "save/AppSaveFileManager.h"
#include "save/KeyUpdater.h"
#include "save/SaveFileManager.h"
#include "tests/save/SaveTestSupport.h"

using namespace Talvorin;

namespace {

class StoryManagerTest : public SaveTesting::SaveTest {};

TesselVariable Var(std::string key, TesselVariable::Kind kind) {
    TesselVariable v;
    v.key = std::move(key);
    v.kind = kind;
    return v;
}

TEST_F(StoryManagerTest, SavedVariablesRestoreOnlyIntoSuitableKinds) {
    using K = TesselVariable::Kind;
    auto flag = Var("met", K::Boolean);
    flag.boolValue = true;
    InventoryItem saved;
    saved.SetFromTessel(flag);
    EXPECT_EQ(saved.mType, InventoryItem::InventoryItemType::Integer);
    EXPECT_EQ(saved.mValue, 1);

    // The written flag is the expected return of AssignToTessel: an integer item may fill a
    // Boolean, but a string item does not fill an Integer, nor a float item a String.
    struct Case {
        InventoryItem item;
        K kind;
        bool written;
    } cases[] = {
        {saved, K::Boolean, true},
        {InventoryItem("n", 0), K::Boolean, true},
        {InventoryItem("s", std::string("x")), K::Integer, false},
        {InventoryItem("f", 1.5f), K::Float, true},
        {InventoryItem("f", 1.5f), K::String, false},
        {InventoryItem("i", 3), K::Other, false},
    };
    for (const auto& c : cases) {
        auto target = Var(c.item.mName, c.kind);
        target.boolValue = true;
        EXPECT_EQ(c.item.AssignToTessel(target), c.written) << c.item.ToString();
    }
    // Starts at true so that a stored 0 has to overwrite it; starting at false, the check would
    // pass even if nothing were written.
    auto restored = Var("n", K::Boolean);
    restored.boolValue = true;
    InventoryItem("n", 0).AssignToTessel(restored);
    EXPECT_FALSE(restored.boolValue);
}

TEST_F(StoryManagerTest, VariablesSaveIntoTheCurrentSlot) {
    SaveFileManager manager;
    manager.SetCurrSaveSlot(2);
    int changed = 0;
    manager.OnSaveFileChanged.Subscribe([&] { ++changed; });

    // Three saves leave two items. The keys differ only in case, in a longer ending or in kind,
    // which tests how narrowly the Boolean upright is held back.
    auto upright = Var("UpRight", TesselVariable::Kind::Boolean);
    manager.SaveTesselVariableToSaveFile(upright);
    auto longer = Var("uprightness", TesselVariable::Kind::Boolean);
    manager.SaveTesselVariableToSaveFile(longer);
    auto text = Var("upright", TesselVariable::Kind::String);
    manager.SaveTesselVariableToSaveFile(text);
    EXPECT_EQ(manager.GetSaveData(2)->mInventory.size(), 2u);

    // Two items of one name can stand side by side, and saving the variable must bring both to 9.
    // If only the first were updated, the loop below would meet the leftover 2.
    manager.AddInventoryItem(2, InventoryItem("count", 1));
    manager.AddInventoryItem(2, InventoryItem("count", 2));
    auto count = Var("count", TesselVariable::Kind::Integer);
    count.intValue = 9;
    manager.SaveTesselVariableToSaveFile(count);
    for (const auto& item : manager.GetSaveData(2)->mInventory) {
        if (item.mName == "count") {
            EXPECT_EQ(item.mValue, 9);
        }
    }
    auto back = Var("count", TesselVariable::Kind::Integer);
    EXPECT_TRUE(manager.LoadTesselVariableFromSaveFile(back));
    EXPECT_EQ(back.intValue, 9);
    EXPECT_EQ(changed, 3);
}

TEST_F(StoryManagerTest, ABlockStartRecordsVariablesAsSavingEachAloneWould) {
    std::vector<TesselVariable> variables;
    const auto add = [&](const char* key, TesselVariable::Kind kind, std::int32_t value) {
        // Fills all value fields from one number, so the kind alone decides which is stored: 7
        // gives the integer 7, true and the text 7.
        auto v = Var(key, kind);
        v.intValue = value;
        v.boolValue = value != 0;
        v.stringValue = std::to_string(value);
        variables.push_back(v);
    };
    add("count", TesselVariable::Kind::Integer, 7);   // twice in the inventory
    add("upright", TesselVariable::Kind::Boolean, 1); // never saved
    add("name", TesselVariable::Kind::String, 3);     // a string over an integer item
    add("fresh", TesselVariable::Kind::Integer, 4);   // not saved yet
    add("fresh", TesselVariable::Kind::Integer, 5);   // the later of two equal keys wins
    for (int i = 0; i < 40; ++i)
        add(("v" + std::to_string(i)).c_str(), TesselVariable::Kind::Integer, i);
    const auto prepared = [] {
        auto manager = std::make_unique<SaveFileManager>();
        manager->SetCurrSaveSlot(1);
        manager->AddInventoryItem(1, InventoryItem("count", 1));
        manager->AddInventoryItem(1, InventoryItem("name", 2));
        manager->AddInventoryItem(1, InventoryItem("count", 2));
        manager->AddInventoryItem(1, InventoryItem("upright", 1));
        return manager;
    };
    auto recorded = prepared();
    recorded->OnAutoProgressBlockStart(12, variables);
    auto oneByOne = prepared();
    for (const auto& variable : variables)
        oneByOne->SaveTesselVariableToSaveFile(variable);
    const auto& got = recorded->GetSaveData(1)->mInventory;
    const auto& want = oneByOne->GetSaveData(1)->mInventory;
    // Must stop the test on a mismatch, because the loop indexes both lists by the size of the
    // first. Items are compared by position, so their order counts too.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(got[i].Compare(want[i])) << got[i].ToString() << " vs " << want[i].ToString();
    EXPECT_EQ(recorded->GetSaveData(1)->mBlockId, 12);
}

TEST_F(StoryManagerTest, SlotLookupsAndRouteStarts) {
    SaveFileManager manager;
    int changed = 0;
    manager.OnSaveFileChanged.Subscribe([&] { ++changed; });
    manager.ClearSaveSlot(9);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(manager.GetSaveData(-1), nullptr);
    EXPECT_EQ(manager.GetSaveData(7), nullptr);
    EXPECT_EQ(manager.GetChapterData(7, 0, 0), nullptr);

    // Highest progress in slot 0 does not count as a started route, while current progress in slot
    // 4 does, even at 0, 0.
    manager.GetSaveData(0)->SetHighestProgress(3, 0);
    EXPECT_FALSE(manager.HasStartedRoute());
    EXPECT_EQ(manager.GetFurthestBookForNotificationCheckpoints(), 4);
    manager.GetSaveData(4)->SetCurrentProgress(0, 0);
    EXPECT_TRUE(manager.HasStartedRoute(Characters::Tharro));
    EXPECT_TRUE(manager.HasStartedRoute());
    EXPECT_FALSE(manager.HasCompletedAnyBook6());
    manager.GetSaveData(5)->SetHighestProgress(1, 2);
    EXPECT_EQ(manager.GetFurthestBookForNotificationCheckpoints(), 7);

    // A record with two slots is accepted and filled up to seven, and the current slot falls back
    // from 3 to 0.
    StorySaveFile partial;
    partial.mSaveData.resize(2);
    manager.SetCurrSaveSlot(3);
    EXPECT_TRUE(manager.SetData(partial, MireloDataSource::Playfab));
    EXPECT_EQ(manager.SaveSlots().size(), 7u);
    EXPECT_EQ(manager.CurrSaveSlot(), 0);

    // Version 4 is above the manager's 3, so SetData refuses the record and leaves the held data
    // as it was.
    StorySaveFile newer;
    newer.mVersion = 4;
    newer.mSaveData[1].mStoryPosition = 3;
    EXPECT_FALSE(manager.SetData(newer, MireloDataSource::Playfab));
    EXPECT_EQ(manager.GetCurrentSaveData().mVersion, 3);
    EXPECT_EQ(manager.GetSaveData(1)->mStoryPosition, -1);
}

TEST_F(StoryManagerTest, KeyUpdaterStepsRegenerationOnlyWhileSwitchedOn) {
    AppTuningData tuning;
    tuning.keysMax = 5;
    tuning.keysInterval = 600;
    AppSaveFileManager wallet(tuning);
    wallet.SaveData().mKeys = 1;
    // One second past the 600 second interval, so exactly one key is due as soon as an update
    // runs.
    wallet.SaveData().mLastKeyUpdate = Now() - 601 * Runtime::TimeSpan::TicksPerSecond;
    // As the bootstrap makes it.
    auto* object = Engine::GameObject::Create(std::string(KeyUpdater::kObjectName));
    auto& updater = object->AddComponent<Updater>();
    updater.onUpdate.Subscribe([&] { wallet.UpdateKeys(); });
    // Must come before the first frame, or that frame would already add the due key.
    updater.SetEnabled(false);
    app->StepFrames(1);
    EXPECT_EQ(wallet.Keys(), 1);
    KeyUpdater::SetUpdating(true);
    app->StepFrames(1);
    EXPECT_EQ(wallet.Keys(), 2);
    KeyUpdater::SetUpdating(false);
    // Ten more intervals pass, yet the count stays at 2 because nothing calls UpdateKeys.
    Advance(6000);
    app->StepFrames(1);
    EXPECT_EQ(wallet.Keys(), 2);
}

} // namespace
