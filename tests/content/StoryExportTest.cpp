// The benchmark story's model turned into a scene file the game reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scenefile/SceneFileReader.h"
#include "tools/content/ContentError.h"
#include "tools/content/StoryExport.h"

namespace {

using Content::StoryExport;

// Two blocks: the first says a line with a placeholder, sets, branches with an inner menu and
// exits to the second or to the end; the second only exits to the end.
constexpr const char* kModel = R"({
  "format": "synthetic-story/1",
  "variables": [{"name": "gold", "type": "int", "init": 2}, {"name": "met", "type": "bool", "init": false}],
  "start": "a",
  "blocks": [
    {"id": "b", "body": [{"kind": "line", "speaker": "Kesh", "text": "Later \"then\"."}],
     "exits": [{"text": "End", "target": null}]},
    {"id": "a", "body": [
      {"kind": "line", "speaker": "Vilme", "text": "You have {gold} and {unknown}."},
      {"kind": "set", "var": "gold", "op": "add", "value": 3},
      {"kind": "if", "cond": {"var": "gold", "cmp": ">=", "value": 5},
       "then": [{"kind": "menu", "choices": [{"text": "x", "body": [{"kind": "set", "var": "met", "op": "toggle"}]},
                                             {"text": "y", "body": []}]}],
       "else": []},
      {"kind": "line", "speaker": "Kesh", "text": "After."}],
     "exits": [{"text": "On", "target": "b"}, {"text": "Stop", "target": null}]}
  ]
})";

// The model lists "b" ahead of "a" while its "start" names "a", so finding "a" at index 0 shows
// that the converter puts the start block first and does not keep the order of the model. The same
// block must carry the GameStarted handler.
TEST(StoryExportTest, TheSceneReadsWithTheStartFirstPlaceholdersAndSplitBlocks) {
    const std::string text = StoryExport::Convert(kModel, "model.json");
    const auto read = Engine::SceneFileReader::Read(text, "scene.json");
    ASSERT_TRUE(read) << read.error;
    const Engine::SceneDocument& doc = *read.document;
    ASSERT_FALSE(doc.blocks.empty());
    EXPECT_EQ(doc.blocks[0].blockName, "a");
    ASSERT_TRUE(doc.blocks[0].handler.has_value());
    EXPECT_EQ(doc.blocks[0].handler->type, "GameStarted");
    // Declared variables gain a dollar sign, so {gold} becomes {$gold}. The name "unknown" is not
    // in the model's variables and its braces stay as plain text.
    EXPECT_EQ(doc.blocks[0].commands[0].fields["storyText"].AsText(), "You have {$gold} and {unknown}.");
    EXPECT_FALSE(doc.blocks[0].commands[0].fields["waitForClick"].AsBool());
    EXPECT_EQ(doc.FindBlock("b")->commands[0].fields["storyText"].AsText(), "Later \"then\".");
    // The if holding a menu calls a block per branch; "After." and the exits follow every branch.
    std::vector<std::string> types;
    for (const auto& command : doc.blocks[0].commands)
        types.emplace_back(command.type);
    // The list has no Menu and no second Say, because what follows the branching is reached
    // through the two Call commands and is not repeated inline here.
    EXPECT_EQ(types, (std::vector<std::string>{"Say", "SetVariable", "If", "Call", "Else", "Call", "End"}));
    // No block of the model has this id. The exits with a null target need somewhere to go, so the
    // converted scene has to supply the block itself.
    ASSERT_NE(doc.FindBlock("The End"), nullptr);
    std::size_t afters = 0;
    for (const auto& block : doc.blocks) {
        // The search runs over the whole document, as the copies of the line sit in split-off
        // blocks whose names the test does not rely on.
        for (const auto& command : block.commands)
            afters += command.fields["storyText"].AsText() == "After." ? 1 : 0;
    }
    EXPECT_EQ(afters, 3u); // the else branch and each of the two choices
    EXPECT_TRUE(doc.autoProgress);
    EXPECT_EQ(doc.sayDialogs.at(0).writingSpeed, 0.0f);
}

// Each case pairs a model with a fragment that the error must contain. In order they are a wrong
// format, a start that names no block, an unknown command kind, an exit to an absent block and
// JSON cut short.
TEST(StoryExportTest, ABrokenModelNamesTheField) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"format": "other"})", "field \"format\""},
        {R"({"format": "synthetic-story/1", "variables": [], "start": "a", "blocks": []})", "field \"start\""},
        {R"({"format": "synthetic-story/1", "variables": [], "start": "a",
             "blocks": [{"id": "a", "body": [{"kind": "dance"}], "exits": []}]})",
         "field \"kind\""},
        {R"({"format": "synthetic-story/1", "variables": [], "start": "a",
             "blocks": [{"id": "a", "body": [], "exits": [{"text": "x", "target": "z"}]}]})",
         "unknown block \"z\""},
        {R"({"format": )", "malformed JSON"},
    };
    for (const auto& [model, mention] : cases) {
        // Adds the model to any failure message, since all the cases share the same assertions.
        SCOPED_TRACE(model);
        try {
            StoryExport::Convert(model, "model.json");
            // Reached when Convert returns normally. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "converted";
        } catch (const Content::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(mention), std::string::npos) << error.what();
        }
    }
}

} // namespace
