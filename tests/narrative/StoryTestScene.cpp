/*
 * Turns small JSON fragments into a running story scene for tests. StartBlock wraps commands into
 * a block list, SceneText wraps a block list into a whole scene, and Build parses that text and
 * constructs its objects. Fragments are pasted in unchecked, so a malformed one shows up when
 * Build reads it.
 */
#include "tests/narrative/StoryTestScene.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scenefile/SceneFileReader.h"
#include "narrative/StorySceneBuilder.h"

namespace StoryTest {

// The comma before `variables` is added here, so the fragment must not start with one.
std::string SceneText(const std::string& blocks, const std::string& variables) {
    return R"({"name": "Test",
  "characters": [{"name": "Kesh", "portraits": [{"name": "Happy", "layers": ["Assets/K.png"]}]}, {"name": "Vilme"}],
  "stages": [{"name": "Stage", "positions": [{"name": "Left"}, {"name": "Right"}]}],
  "views": [{"name": "Road"}],
  "sayDialogs": [{"name": "SayDialog"}],
  "menuDialogs": [{"name": "MenuDialog", "buttons": 4}],
  "flowchart": {"localizationId": "Demo 1",
    "variables": [{"key": "nombre", "type": "String", "value": "Ada"}, {"key": "pronoun", "type": "Integer"},
                  {"key": "upright", "type": "Boolean", "value": true})" +
           (variables.empty() ? "" : ", " + variables) + R"(],
    "blocks": )" +
           blocks + "}}";
}

std::string StartBlock(const std::string& commands) {
    return R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0},
               "commands": [)" +
           commands + "]}]";
}

Tessel::SceneObjects Build(const std::string& text) {
    // As the game's loader: the built scene keeps the file's text, which nothing else holds.
    const auto kept = std::make_shared<const std::string>(text);
    Tessel::SceneObjects objects;
    const auto read = Engine::SceneFileReader::Read(*kept, "Test.json", {}, Engine::SceneFileReader::TextUse::Borrowed);
    EXPECT_TRUE(read) << read.error;
    // EXPECT_TRUE does not stop the function, so this return keeps a refused text from being
    // dereferenced below; the caller gets empty objects.
    if (!read)
        return objects;
    std::string error;
    EXPECT_TRUE(Tessel::StorySceneBuilder::Build(*read.document, objects, error, kept)) << error;
    return objects;
}

} // namespace StoryTest
