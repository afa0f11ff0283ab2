// Custom tags: the enabled tags' symbols replaced in every spoken line before variables.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "narrative/CustomTag.h"
#include "narrative/SayDialog.h"
#include "narrative/Writer.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Tessel::CustomTag;

// Each test gets its own app, and makes its tags in the order in which they should apply.
class CustomTagTest : public ::testing::Test {
protected:
    CustomTag& Tag(const std::string& start, const std::string& with, const std::string& end = "",
                   const std::string& endWith = "") {
        // The component is added before its symbols are set, so the tags take their place in the
        // order by the sequence of the Tag calls.
        auto& tag = Engine::GameObject::Create("Tag")->AddComponent<CustomTag>();
        tag.tagStartSymbol = start;
        tag.replaceTagStartWith = with;
        tag.tagEndSymbol = end;
        tag.replaceTagEndWith = endWith;
        return tag;
    }
    static std::string Replaced(const std::string& text) {
        std::string storage;
        // Copied into a string of its own, since the result may point into storage, which ends
        // with this function.
        return std::string(CustomTag::ReplaceTags(text, storage));
    }
    Testing::HeadlessApp app;
};

TEST_F(CustomTagTest, EnabledTagsReplaceInTheOrderTheyWereEnabled) {
    EXPECT_EQ(Replaced("<<a>>"), "<<a>>");
    Tag("<<", "{b}", ">>", "{/b}");
    CustomTag& chained = Tag("{b}", "*");
    Tag("~", "-", "!", ""); // an end symbol without a replacement stays
    Tag("", "never");       // an empty symbol matches nowhere
    // The first tag turns "<<a>>" into "{b}a{/b}", then the second turns "{b}" into "*", giving
    // "*a{/b}". A tag works on what the earlier ones produced. The "~" becomes "-", while its "!"
    // stays.
    EXPECT_EQ(Replaced("<<a>> and <<b>>~!"), "*a{/b} and *b{/b}-!");
    // Without the second tag, the first one's output is left as it is.
    chained.SetEnabled(false);
    EXPECT_EQ(Replaced("<<a>>"), "{b}a{/b}");
}

TEST_F(CustomTagTest, ALineReplacesItsTagsBeforeItsVariables) {
    // The replacement is itself a variable, so "Ada" can appear only if tags are replaced before
    // variables.
    Tag("@hero", "{$nombre}");
    StoryTest::Build(StoryTest::SceneText(R"([
      {"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [
        {"itemId": 2, "type": "Say", "storyText": "Hello @hero."}]}])"));
    app.RunUntil([] { return Tessel::SayDialog::GetSayDialog()->writer.IsWaitingForInput(); });
    EXPECT_EQ(Tessel::SayDialog::GetSayDialog()->StoryText(), "Hello Ada.");
}

} // namespace
