// Text objects written, set and read by the story, and the language switch.
#include <gtest/gtest.h>

#include <string>

#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "narrative/Flowchart.h"
#include "narrative/commands/SetLanguage.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

// The test scene with a text object "Title" (alpha 0) and a button "Go".
std::string SceneWithTitle(const std::string& commands, const std::string& variables = "") {
    // The block starts on GameStarted with no frames to wait, so one StepFrames(1) in a test is
    // enough to reach its commands.
    std::string text = StoryTest::SceneText(
        R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [)" +
            commands + "]}]",
        variables);
    // This has to match the text SceneText writes character for character: were it not found, find
    // would give npos and replace would throw std::out_of_range.
    const std::string views = R"("views": [{"name": "Road"}],)";
    // The views entry is put back in front of the new objects list, so the scene keeps its Road
    // view. The eight-digit colour #33669900 reads as red 0.2, green 0.4, blue 0.6 and alpha 0.
    text.replace(text.find(views), views.size(),
                 views + R"( "objects": [{"name": "Title", "kind": "Text", "text": "Old", "color": "#33669900"},
                                         {"name": "Go", "kind": "Button", "text": "Go"}],)");
    return text;
}

Engine::TextLabel& Load(Tessel::SceneObjects& objects, const std::string& commands, const std::string& variables = "") {
    // The scene goes into the caller's objects before the label is looked up, so the returned
    // reference belongs to the scene the test goes on stepping.
    objects = StoryTest::Build(SceneWithTitle(commands, variables));
    return *objects.texts.at("Title");
}

class TextCommandsTest : public ::testing::Test {
protected:
    Engine::TextLabel& Load(const std::string& commands, const std::string& variables = "") {
        // The leading :: is needed because this member hides the free function of the same name.
        return ::Load(objects, commands, variables);
    }

    // Declared before objects, so the app exists before a scene is built and outlives it on
    // teardown.
    Testing::HeadlessApp app;
    Tessel::SceneObjects objects;
};

TEST(TextCommandsWriteTest, WriteTypesIntoTheTextObjectAfterItsColourOption) {
    struct Case {
        const char* fields;
        Engine::Color color;
    };
    // SetVisible and SetAlpha change alpha alone, to 1 and to 0.5, while SetColor replaces the
    // whole colour; its alpha byte 80 is 128 of 255, about 0.5. Default leaves the transparent
    // start as it is.
    const Case cases[] = {{R"("textColor": "Default")", {0.2f, 0.4f, 0.6f, 0.0f}},
                          {R"("textColor": "SetVisible")", {0.2f, 0.4f, 0.6f, 1.0f}},
                          {R"("textColor": "SetAlpha", "setAlpha": 0.5)", {0.2f, 0.4f, 0.6f, 0.5f}},
                          {R"("textColor": "SetColor", "setColor": "#ff000080")", {1.0f, 0.0f, 0.0f, 128 / 255.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // A new app and scene per case, because the Write of the case before has already changed
        // the label and upright.
        Testing::HeadlessApp app;
        Tessel::SceneObjects objects;
        Engine::TextLabel& label =
            Load(objects,
                 std::string(R"({"itemId": 2, "type": "Write", "textObject": "Title", "text": "Hi {$nombre}", )") +
                     c.fields + R"(}, {"itemId": 3, "type": "SetVariable", "variable": "upright", "value": false})");
        app.StepFrames(1);
        EXPECT_NEAR(label.color().r, c.color.r, 0.01f);
        EXPECT_NEAR(label.color().g, c.color.g, 0.01f);
        EXPECT_NEAR(label.color().a, c.color.a, 0.01f);
        EXPECT_TRUE(objects.flowchart->GetBooleanVariable("upright")); // waits for the writing
        // Once upright turns false the next command has run, and so the Write has finished; the
        // full text is compared after that.
        EXPECT_TRUE(app.RunUntil([&] { return !objects.flowchart->GetBooleanVariable("upright"); }, 60));
        EXPECT_EQ(label.text(), "Hi Ada");
    }
}

TEST_F(TextCommandsTest, WriteCanKeepTheTextAndGoOnAtOnce) {
    Engine::TextLabel& label = Load(
        R"({"itemId": 2, "type": "Write", "textObject": "Title", "text": " more", "clearText": false,
            "waitUntilFinished": false},
           {"itemId": 3, "type": "SetVariable", "variable": "upright", "value": false})");
    // With waitUntilFinished false the SetVariable runs in the same frame as the Write, so upright
    // is already false.
    app.StepFrames(1);
    EXPECT_FALSE(objects.flowchart->GetBooleanVariable("upright"));
    // These frames give the writer time to finish; clearText is false, so " more" is added to the
    // "Old" already there.
    app.StepFrames(30);
    EXPECT_EQ(label.text(), "Old more");
}

TEST_F(TextCommandsTest, SetTextSubstitutesAndGetTextReadsIntoAStringVariable) {
    // The order matters: the first GetText must store "Old" before SetText replaces it, and the
    // second aims at pronoun, an Integer, to provoke the refusal.
    Engine::TextLabel& label = Load(
        R"({"itemId": 2, "type": "GetText", "targetTextObject": "Title", "stringVariable": "was"},
           {"itemId": 3, "type": "SetText", "targetTextObject": "Title", "text": "For {$nombre}"},
           {"itemId": 4, "type": "GetText", "targetTextObject": "Title", "stringVariable": "pronoun"},
           {"itemId": 5, "type": "SetText", "targetTextObject": "Go", "text": "Onward"})",
        R"({"key": "was", "type": "String"})");
    app.StepFrames(1);
    // The expected text is wrapped as a VariableValue, so the check covers the type held as well
    // as the text.
    EXPECT_EQ(objects.flowchart->GetVariable("was")->Value(), Tessel::VariableValue(std::string("Old")));
    EXPECT_EQ(label.text(), "For Ada");
    // An Integer variable is not overwritten.
    EXPECT_EQ(objects.flowchart->GetVariable("pronoun")->Value(), Tessel::VariableValue(std::int32_t(0)));
    EXPECT_TRUE(app.Logs().Contains("GetText: pronoun is not a String variable"));
    // A button's text is its label's.
    EXPECT_EQ(objects.buttons.at("Go")->gameObject().GetComponentInChildren<Engine::TextLabel>(true)->text(), "Onward");
}

TEST_F(TextCommandsTest, SetLanguageSwitchesTheTablesAndIsRemembered) {
    auto* object = Engine::GameObject::Create("@Localization");
    auto& loc = object->AddComponent<Talvorin::LocalizationManager>();
    // The sheet is added before Setup runs. Its German column is spelt de-de while the command
    // says de-DE, so the test also covers codes that differ in case.
    loc.localizationSettings.sheets.push_back(
        {"Common", R"({"hello": {"en-us": "Hello", "de-de": "Hallo"}})", Talvorin::DataBase::Common});
    loc.Setup();
    Load(R"({"itemId": 2, "type": "SetLanguage", "_languageCode": "de-DE"})");
    app.StepFrames(1);
    EXPECT_EQ(loc.GetText("hello"), "Hallo");
    EXPECT_EQ(Tessel::SetLanguage::MostRecentLanguage(), "de-de");
}

TEST(TextCommandsReaderTest, ABrokenFieldIsRefusedNamingFileBlockCommandAndField) {
    Testing::HeadlessApp app;
    // Read is called directly instead of through Build, so the refusal comes back as an error
    // value the test can inspect.
    const auto read = Engine::SceneFileReader::Read(
        SceneWithTitle(R"({"itemId": 2, "type": "Write", "textObject": "Title", "textColor": "Bright"})"), "Test.json",
        {}, Engine::SceneFileReader::TextUse::Copied);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error.find("Test.json"), std::string::npos) << read.error;
    EXPECT_NE(read.error.find("Start"), std::string::npos) << read.error;
    EXPECT_NE(read.error.find("Write"), std::string::npos) << read.error;
    EXPECT_NE(read.error.find("textColor"), std::string::npos) << read.error;
}

} // namespace
