// Where built commands and their texts live: views into the scene file's text the store keeps,
// copies for anything else, both as long as the flowchart.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "narrative/CommandStore.h"
#include "narrative/Flowchart.h"
#include "narrative/commands/Menu.h"
#include "narrative/commands/Say.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace Tessel {
namespace {

TEST(CommandStoreTest, TextsInTheBorrowedFileAreViewsAndOthersCopies) {
    CommandStore store;
    const std::string outside = "a text that is nowhere in the file";
    const auto file = std::make_shared<const std::string>("{\"storyText\": \"a line of the file\"}");
    store.Borrow(file);
    const std::string_view inFile = std::string_view(*file).substr(15, 16);
    EXPECT_EQ(store.Keep(inFile).data(), inFile.data());
    const std::string_view copied = store.Keep(outside);
    EXPECT_NE(copied.data(), outside.data());
    EXPECT_EQ(copied, outside);
    // Straddling the file's end is not in it.
    const std::string joined = *file + "tail";
    EXPECT_NE(store.Keep(std::string_view(joined).substr(20)).data(), joined.data() + 20);
}

TEST(CommandStoreTest, BuiltLinesAndOptionsOutliveEveryOtherCopyOfTheFile) {
    // The second file has an escape, so it is read the long way and its texts are the store's copies.
    for (const char* escape : {"", "\\u0041"}) {
        SCOPED_TRACE(escape);
        Testing::HeadlessApp app;
        const auto objects = StoryTest::Build(StoryTest::SceneText(std::string(R"([{"itemId": 1, "blockName": "Start",
            "description": ")") + escape + R"(", "handler": {"type": "GameStarted"}, "commands": [
              {"itemId": 2, "type": "Say", "storyText": "A line long enough to live outside any string", "portrait": "Assets/K.png"},
              {"itemId": 3, "type": "Menu", "text": "Onwards, to the end of the road", "targetBlock": "Start"}]}])"));
        ASSERT_NE(objects.flowchart, nullptr);
        const auto& commands = objects.flowchart->FindBlock("Start")->CommandList();
        ASSERT_EQ(commands.size(), 2u);
        const auto& say = dynamic_cast<const Say&>(*commands[0]);
        EXPECT_EQ(say.storyText, "A line long enough to live outside any string");
        EXPECT_EQ(say.PortraitPath(), "Assets/K.png");
        EXPECT_EQ(dynamic_cast<const Menu&>(*commands[1]).text, "Onwards, to the end of the road");
    }
}

} // namespace
} // namespace Tessel
