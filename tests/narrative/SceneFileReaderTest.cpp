// The scene file checks shared by the game's loader and the content build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scenefile/SceneFileReader.h"

namespace {

using Engine::SceneFileReader;

// One valid scene; each broken case replaces one marked part of it.
std::string Scene(const std::string& start, const std::string& variables = R"(
      {"key": "nombre", "type": "String", "value": ""},
      {"key": "pronoun", "type": "Integer", "value": 0},
      {"key": "upright", "type": "Boolean", "value": true},
      {"key": "count", "type": "Integer", "scope": "Public"})",
                  const std::string& handler = R"({"type": "GameStarted", "waitForFrames": 1})") {
    // The arguments are pasted in as raw JSON: start becomes the command list of block "Start" and
    // may be empty, variables fills the variable list, and handler is Start's handler object.
    // Block "B" is fixed, with ids 20 and 21 and the label "here", so spliced commands can target
    // it and must avoid those ids unless a clash is wanted.
    return R"({
  "format": "mirelo-scene/1",
  "name": "Chapter",
  "characters": [{"name": "Kesh", "portraits": [{"name": "Happy", "layers": ["Assets/Art/KeshBody.png", "Assets/Art/KeshHappy.png"]}]}],
  "stages": [{"name": "Stage", "positions": [{"name": "Left", "x": -200}, {"name": "Right", "x": 200}]}],
  "views": [{"name": "Sky", "sprite": "Assets/Art/Sky.png"}],
  "sayDialogs": [{"name": "SayDialog"}],
  "menuDialogs": [{"name": "MenuDialog", "buttons": 4}],
  "flowchart": {
    "name": "Flowchart", "localizationId": "Demo 1", "autoProgress": true,
    "variables": [)" +
           variables +
           R"(],
    "blocks": [
      {"itemId": 1, "blockName": "Start", "handler": )" +
           handler + R"(, "commands": [)" + start + R"(]},
      {"itemId": 20, "blockName": "B", "commands": [{"itemId": 21, "type": "Label", "key": "here"}]}
    ]
  }
})";
}

Engine::SceneCheckContext Context() {
    Engine::SceneCheckContext context;
    // No file is looked up: a path counts as missing when it contains "Gone", so the template's
    // art paths pass as they are.
    context.assetExists = [](std::string_view path) { return path.find("Gone") == std::string_view::npos; };
    context.sceneExists = [](std::string_view scene) { return scene == "mainmenu"; };
    // Six tiers make 0 to 5 the valid values of pricingTier; 6 is the first one refused.
    context.pricingTierCount = 6;
    context.pointTierCount = 3;
    return context;
}

TEST(SceneFileReaderTest, AValidSceneReadsWholeWithIndentsComputed) {
    // The commands take in a conditional section with an Else, a disabled command, a priced choice
    // with its point tier, and a Call to a label in another block, so the references between them
    // are resolved as well.
    const auto result = SceneFileReader::Read(Scene(R"(
        {"itemId": 5, "type": "Portrait", "character": "Kesh", "portraits": ["Happy"], "toPosition": "Left", "display": "Show"},
        {"itemId": 6, "type": "If", "variable": "upright", "value": true},
        {"itemId": 7, "type": "Say", "character": "Kesh", "storyText": "Bright."},
        {"itemId": 8, "type": "Else"},
        {"itemId": 9, "type": "Say", "storyText": "Dark.", "enabled": false},
        {"itemId": 10, "type": "End"},
        {"itemId": 11, "type": "JuicyMenu", "text": "Pay", "targetBlock": "B", "pricingTier": 2, "choiceType": "Upright", "URPointWeightTier": "High"},
        {"itemId": 12, "type": "Call", "targetBlock": "B", "startLabel": "here", "callMode": "WaitUntilFinished"})"),
                                              "Chapter.json", Context());
    // An assertion rather than an expectation, because the document is dereferenced next and is
    // there only when the read succeeded.
    ASSERT_TRUE(result) << result.error;
    const Engine::SceneDocument& doc = *result.document;
    EXPECT_EQ(doc.localizationId, "Demo 1");
    EXPECT_TRUE(doc.autoProgress);
    ASSERT_EQ(doc.blocks.size(), 2u);
    const auto& commands = doc.blocks[0].commands;
    std::vector<int> indents;
    for (const auto& command : commands)
        indents.push_back(command.indentLevel);
    // Indents are not in the file; they follow from the sections. If, Else and End stand at 0 and
    // the two Say commands between them at 1, after which the choice and the Call are back at 0.
    EXPECT_EQ(indents, (std::vector<int>{0, 0, 1, 0, 1, 0, 0, 0}));
    // A disabled command stays in the list and keeps its position and indent; it is marked rather
    // than dropped.
    EXPECT_FALSE(commands[4].enabled);
    EXPECT_EQ(commands[6].fields["pricingTier"].AsInt(), 2);
    EXPECT_EQ(doc.blocks[0].handler->fields["waitForFrames"].AsInt(), 1);
    EXPECT_EQ(doc.characters[0].portraits[0].layers.size(), 2u);
}

TEST(SceneFileReaderTest, ABrokenSceneIsRefusedWholeNamingFileBlockCommandAndField) {
    struct Case {
        // Names the case in the trace of a failure, since the cases share one loop.
        const char* what;
        std::string text;
        // Each of these pieces must occur in the error, in any order; the rest of the wording is
        // free to change.
        std::vector<std::string> mentions;
    };
    // Left open after the item id, so that a case adds its command type and the closing bracket:
    // cmd + "Wait)" is the full place of a Wait with id 5. Command numbers count from 0.
    const std::string cmd = "block \"Start\" (itemId 1), command 0 (itemId 5, ";
    // Each text breaks one thing, save the last few, which check which error wins. A "}" after the
    // whole scene, or a splice that closes Start early and leaves command 31 of a new block
    // unfinished, is malformed JSON behind an unknown command type, and the syntax error is the
    // one reported. A duplicate id is reported where it is met the second time: a Wait in Start
    // takes 20 first, so block "B" is blamed.
    const std::vector<Case> cases = {
        {"bad syntax", "{\n  \"name\": ,\n}", {"Chapter.json: malformed JSON at line 2"}},
        {"unknown type", Scene(R"({"itemId": 5, "type": "Dance"})"), {cmd + "Dance)", "unknown command type"}},
        {"code by name", Scene(R"({"itemId": 5, "type": "CallMethod"})"), {cmd + "CallMethod)", "not supported"}},
        {"unknown field",
         Scene(R"({"itemId": 5, "type": "Wait", "_seconds": 1})"),
         {cmd + "Wait)", "unknown field \"_seconds\""}},
        {"wrong value type",
         Scene(R"({"itemId": 5, "type": "Wait", "_duration": "soon"})"),
         {cmd + "Wait)", "field \"_duration\": expected a number"}},
        {"missing id", Scene(R"({"type": "Wait"})"), {"command 0 (itemId none, Wait)", "missing field \"itemId\""}},
        {"duplicate id", Scene(R"({"itemId": 20, "type": "Wait"})"), {"block \"B\" (itemId 20)", "duplicate id 20"}},
        {"unknown block",
         Scene(R"({"itemId": 5, "type": "Call", "targetBlock": "C"})"),
         {cmd + "Call)", "field \"targetBlock\": unknown block \"C\""}},
        {"unknown label",
         Scene(R"({"itemId": 5, "type": "Jump", "_targetLabel": "nowhere"})"),
         {"field \"_targetLabel\": unknown label \"nowhere\""}},
        {"label of another block",
         Scene(R"({"itemId": 5, "type": "Call", "targetBlock": "B", "startLabel": "x"})"),
         {"field \"startLabel\"", "has no label \"x\""}},
        {"unknown character",
         Scene(R"({"itemId": 5, "type": "Say", "character": "Bob"})"),
         {"field \"character\": unknown character \"Bob\""}},
        {"unknown position",
         Scene(R"({"itemId": 5, "type": "Portrait", "character": "Kesh", "toPosition": "Top", "display": "Show"})"),
         {"field \"toPosition\"", "no position \"Top\""}},
        {"unknown portrait",
         Scene(R"({"itemId": 5, "type": "Portrait", "character": "Kesh", "portraits": ["Sad"], "display": "Show"})"),
         {"field \"portraits\"", "no portrait \"Sad\""}},
        {"unknown view",
         Scene(R"({"itemId": 5, "type": "MoveToView", "targetView": "Sea"})"),
         {"unknown view \"Sea\""}},
        {"unknown dialog",
         Scene(R"({"itemId": 5, "type": "SetMenuDialog", "menuDialog": "Other"})"),
         {"unknown menu dialog \"Other\""}},
        {"unknown variable",
         Scene(R"({"itemId": 5, "type": "SetVariable", "variable": "gold", "value": 1})"),
         {"unknown variable \"gold\""}},
        {"value of the wrong type",
         Scene(R"({"itemId": 5, "type": "SetVariable", "variable": "count", "value": "x"})"),
         {"field \"value\": expected a 32-bit integer for variable \"count\""}},
        {"missing asset",
         Scene(R"({"itemId": 5, "type": "PlaySound", "soundClip": "Assets/Audio/Gone.wav"})"),
         {cmd + "PlaySound)", "missing asset \"Assets/Audio/Gone.wav\""}},
        {"unknown scene",
         Scene(R"({"itemId": 5, "type": "LoadScene", "_sceneName": "Elsewhere"})"),
         {"unknown scene \"Elsewhere\""}},
        {"choice without target",
         Scene(R"({"itemId": 5, "type": "Menu", "text": "Go"})"),
         {cmd + "Menu)", "a choice needs a target block"}},
        {"two priced choices",
         Scene(R"({"itemId": 5, "type": "JuicyMenu", "text": "A", "targetBlock": "B", "pricingTier": 1},
              {"itemId": 6, "type": "JuicyMenu", "text": "B", "targetBlock": "B", "pricingTier": 1})"),
         {"command 1 (itemId 6, JuicyMenu)", "second priced choice"}},
        {"price tier outside its table",
         Scene(R"({"itemId": 5, "type": "JuicyMenu", "text": "A", "targetBlock": "B", "pricingTier": 6})"),
         {"field \"pricingTier\": tier 6 is outside the price table (0 to 5)"}},
        {"End without section", Scene(R"({"itemId": 5, "type": "End"})"), {cmd + "End)", "End without"}},
        {"unclosed section",
         Scene(R"({"itemId": 5, "type": "While", "variable": "upright", "value": true})"),
         {"block \"Start\" (itemId 1): the While section is not closed"}},
        {"Break outside a loop", Scene(R"({"itemId": 5, "type": "Break"})"), {"Break outside a While loop"}},
        {"address that is not a link",
         Scene(R"({"itemId": 5, "type": "OpenURL", "url": "file:///etc/passwd"})"),
         {"field \"url\": only http, https and mailto"}},
        {"no start handler",
         Scene("", R"({"key": "nombre", "type": "String"}, {"key": "pronoun", "type": "Integer"},
              {"key": "upright", "type": "Boolean"})",
               R"({"type": "MessageReceived", "message": "go"})"),
         {"no block has a start handler"}},
        {"missing story variable",
         Scene("", R"({"key": "nombre", "type": "String"}, {"key": "pronoun", "type": "Integer"})"),
         {"missing variable \"upright\" (Boolean)"}},
        {"a fault in a command, then bad syntax at the end",
         Scene(R"({"itemId": 5, "type": "Dance"})") + "}",
         {"Chapter.json: malformed JSON at line"}},
        {"a fault in a command, then bad syntax in a later block",
         Scene(R"({"itemId": 5, "type": "Dance"}]}, {"itemId": 30, "blockName": "C", "commands": [{"itemId": 31,)"),
         {"Chapter.json: malformed JSON at line"}},
        {"story variable of the wrong type",
         Scene("", R"({"key": "nombre", "type": "String"}, {"key": "pronoun", "type": "String"},
              {"key": "upright", "type": "Boolean"})"),
         {"variable \"pronoun\"", "must be Integer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = SceneFileReader::Read(c.text, "Chapter.json", Context());
        EXPECT_FALSE(result);
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the file name.
        EXPECT_EQ(result.error.rfind("Chapter.json: ", 0), 0u) << result.error;
        for (const std::string& mention : c.mentions)
            EXPECT_NE(result.error.find(mention), std::string::npos) << result.error << "\n  lacks: " << mention;
    }
}

// Most scenes are read straight from their text; one with anything unusual in its blocks (an
// escape, a repeated member) goes through the JSON tree. Both must give the same scene.
TEST(SceneFileReaderTest, TheDirectAndTheTreeReadGiveTheSameScene) {
    // Chosen for the kinds of value a reader can get wrong: a negative integer, a fraction, a list
    // mixing 1.5 and 2, booleans, an empty text, letters of two bytes, and block and character
    // references. The accented texts are joined on as ordinary literals because a raw string would
    // keep \xc3 as four characters. "sixteen bytes ok" is exactly 16 bytes long; in the last text
    // 15 bytes come before the accented letter, whose two bytes are then the 16th and 17th.
    const std::string commands = R"(
        {"itemId": 6, "type": "If", "variable": "count", "compareOperator": "GreaterThanOrEquals", "value": -3},
        {"itemId": 7, "type": "Say", "character": "Kesh", "storyText": "BRIGHT", "fadeWhenDone": false},
        {"itemId": 8, "type": "End"},
        {"itemId": 9, "type": "ShakeCamera", "duration": 0.25, "amount": [1.5, 2], "enabled": false},
        {"itemId": 10, "type": "Portrait", "character": "Kesh", "portraits": ["Happy"], "display": "Show"},
        {"itemId": 11, "type": "Menu", "text": ")" +
                                 std::string("Caf\xc3\xa9 \xc3\xa9t\xc3\xa9") + R"(", "targetBlock": "B"},
        {"itemId": 12, "type": "Say", "storyText": ""},
        {"itemId": 13, "type": "Say", "storyText": "sixteen bytes ok"},
        {"itemId": 14, "type": "Say", "storyText": ")" +
                                 std::string("fifteen bytes, \xc3\xa9 across") + R"("})";
    const std::string plain = Scene(commands);
    std::string escaped = plain;
    escaped.replace(escaped.find("BRIGHT"), 6, "BRIG\\u0048T");
    const auto direct = SceneFileReader::Read(plain, "Chapter.json", Context());
    const auto tree = SceneFileReader::Read(escaped, "Chapter.json", Context());
    ASSERT_TRUE(direct) << direct.error;
    ASSERT_TRUE(tree) << tree.error;
    // Turns the blocks into one string, so that a mismatch prints both scenes in readable form. It
    // covers blocks, handler types and commands, not the handlers' fields, the variables or the
    // characters.
    const auto describe = [](const Engine::SceneDocument& doc) {
        std::string text;
        // A lambda cannot name itself, so it is passed in as self to reach the items of nested
        // lists.
        const auto value = [](const Engine::SceneValue& v, auto&& self) -> std::string {
            switch (v.GetKind()) {
            case Engine::SceneValue::Kind::Bool: return v.AsBool() ? "true" : "false";
            // The i and n prefixes keep an integer apart from a number: 2 read as an integer gives
            // "i2", as a number "n2.000000", so a change of kind shows even when the value is
            // equal.
            case Engine::SceneValue::Kind::Int: return "i" + std::to_string(v.AsInt());
            case Engine::SceneValue::Kind::Number: return "n" + std::to_string(v.AsNumber());
            // A place below 0 means that the text refers to nothing by position, and no suffix is
            // added.
            case Engine::SceneValue::Kind::Text:
                return "'" + v.AsString() + "'" + (v.Place() >= 0 ? "@" + std::to_string(v.Place()) : "");
            case Engine::SceneValue::Kind::List: {
                std::string items = "[";
                for (const auto& item : v.Items())
                    items += self(item, self) + ",";
                return items + "]";
            }
            default: return "null";
            }
        };
        for (const auto& block : doc.blocks) {
            text += block.blockName + "#" + std::to_string(block.itemId) + (block.handler ? block.handler->type : "");
            for (const auto& command : block.commands) {
                text += "\n  " + std::to_string(command.itemId) + " " + std::string(command.type) +
                        (command.enabled ? "" : " off") + " >" + std::to_string(command.indentLevel);
                // Fields are written in stored order, so the two reads must agree on the order as
                // well as on the values.
                for (const auto& field : command.fields.All())
                    text += " " + std::string(field.Name()) + "=" + value(field.value, value);
            }
            text += "\n";
        }
        return text;
    };
    EXPECT_EQ(describe(*direct.document), describe(*tree.document));
    // The third way in, reading the text as borrowed. plain is const and is declared earlier, so
    // it outlives the document read from it.
    const auto borrowed = SceneFileReader::Read(plain, "Chapter.json", Context(), SceneFileReader::TextUse::Borrowed);
    ASSERT_TRUE(borrowed) << borrowed.error;
    EXPECT_EQ(describe(*borrowed.document), describe(*direct.document));
    // The comparisons above would also pass if the reads were wrong in the same way, so some
    // values are checked against literals too.
    EXPECT_NE(describe(*direct.document).find("'Caf\xc3\xa9 \xc3\xa9t\xc3\xa9'"), std::string::npos);
    // Texts ending at and past the first sixteen bytes, a letter across them.
    EXPECT_NE(describe(*direct.document).find("storyText='sixteen bytes ok'"), std::string::npos);
    // Would fail if the letter were split or dropped at the 16-byte mark.
    EXPECT_NE(describe(*direct.document).find("'fifteen bytes, \xc3\xa9 across'"), std::string::npos);
    // Block and character references carry their place in the file, for the builder.
    EXPECT_NE(describe(*direct.document).find("targetBlock='B'@1"), std::string::npos) << describe(*direct.document);
    // Places count from 0: "Kesh" is the first character, hence @0, while "B" is the second block,
    // hence @1 above.
    EXPECT_NE(describe(*direct.document).find("character='Kesh'@0"), std::string::npos);
    // The blocks before the variables: the file still ends in "]}}", but not with the blocks.
    std::string reordered = plain;
    // Both positions are taken before the text is changed. The slice between them is the whole
    // variables member with its trailing comma and the white space after it.
    const std::size_t variables = reordered.find("\"variables\"");
    const std::size_t blocks = reordered.find("\"blocks\"");
    const std::string variablesMember = reordered.substr(variables, blocks - variables);
    reordered.erase(variables, blocks - variables);
    // The last "]" in the file closes the blocks array, so the member goes in right behind it. It
    // now needs a comma in front and none behind: rfind finds the trailing comma, and the text is
    // cut there.
    reordered.insert(reordered.rfind(']') + 1, ", " + variablesMember.substr(0, variablesMember.rfind(',')));
    const auto late = SceneFileReader::Read(reordered, "Chapter.json", Context());
    ASSERT_TRUE(late) << late.error << "\n" << reordered;
    // The order of the members must not matter: blocks read before the variables they refer to
    // give the same scene, indents and places included.
    EXPECT_EQ(describe(*late.document), describe(*direct.document));
}

} // namespace
