// The story scene's ties to the rest of the game: the transition out of a tale (with the
// crossover tale's offer), the scene-declared title card, particle view and custom tags, and
// the string ids of the texts a scene holds.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"
#include "narrative/Character.h"
#include "narrative/Flowchart.h"
#include "narrative/NoWhereView.h"
#include "narrative/SayDialog.h"
#include "narrative/StoryServices.h"
#include "narrative/TitleCard.h"
#include "narrative/commands/Menu.h"
#include "narrative/commands/Say.h"
#include "tests/narrative/StoryTestScene.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/CameraHelpers.h"
#include "ui/GameOverlay.h"

namespace {

// The dialog test expects these texts word for word, and the externalurl entry is the link it
// looks for, so both places change together.
constexpr const char* kSheet = R"({
  "app.cancel": {"en-us": "Cancel"},
  "app.crosspromotale.title": {"en-us": "The story goes on"},
  "app.crosspromotale.desc": {"en-us": "Continue in our other game?"},
  "app.crosspromotale.btn": {"en-us": "Take me there"},
  "app.crosspromotale.externalurl": {"en-us": "https://example.com/crossover"}
})";

// A scene whose start block runs `commands` and then clears "upright" (so its end shows).
std::string Scene(const std::string& commands, const std::string& parts = "") {
    // `commands` is pasted directly before command 99, so a fragment that is not empty must end
    // with its own comma. An empty one leaves a block that just clears "upright".
    std::string text = StoryTest::SceneText(
        R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0},
            "commands": [)" +
        commands + R"({"itemId": 99, "type": "SetVariable", "variable": "upright", "value": false}]}])");
    // The first brace opens the scene itself, so the parts become its first fields: {"name":
    // "Test", ... turns into {"objects": [...],"name": "Test", .... The comma is added here, so
    // `parts` must not end with one.
    if (!parts.empty())
        text.insert(text.find('{') + 1, parts + ",");
    return text;
}

// Replaces the story's ways out of the scene with recorders, so a test reads from these members
// what would have happened: main menu visits, opened links and consent checks.
class StoryViewsTest : public UiTest::UiFixture {
protected:
    StoryViewsTest() {
        Talvorin::LocalizationManager::Instance()->UpdateSheet({"Common", kSheet, Talvorin::DataBase::Common});
        Tessel::StoryServices services;
        services.gotoMainMenu = [this] { ++mainMenus; };
        services.openUrl = [this](const std::string& url) { links.push_back(url); };
        // Reads the member when it is called, so a test can still set `crossover` after the
        // constructor has installed the services.
        services.isCrossoverTale = [this](const std::string&) { return crossover; };
        services.checkTrackingConsent = [this](std::int32_t location) { consentChecks.push_back(location); };
        Tessel::StoryServices::Set(std::move(services));
    }

    int mainMenus = 0;
    std::vector<std::string> links;
    std::vector<std::int32_t> consentChecks;
    bool crossover = false;
};

TEST_F(StoryViewsTest, TheCrossoverTaleOffersTheOtherAppAndEitherAnswerLeavesForTheMainMenu) {
    // Needed for the last case, whose answer comes in as a back key and not as a press on the
    // dialog.
    Talvorin::AndroidBackButtonManager::EnsureCreated();
    crossover = true;
    enum class Answer { Green, Red, BackKey };
    struct Case {
        const char* name;
        Answer answer;
        bool opensLink;
    };
    // The cases share one app, so the counters are cleared at the top of the loop and the dialog
    // is waited out at its end.
    for (const Case c : {Case{"take me there", Answer::Green, true}, Case{"cancel", Answer::Red, false},
                         Case{"the back key cancels", Answer::BackKey, false}}) {
        SCOPED_TRACE(c.name);
        mainMenus = 0;
        links.clear();
        auto objects = StoryTest::Build(Scene(R"({"itemId": 2, "type": "UITransition"},)"));
        app.StepFrames(1);
        // Stops the test before back() is called on an empty list.
        ASSERT_EQ(Dialogs().size(), 1u);
        Talvorin::ModalDialog* dialog = Dialogs().back();
        EXPECT_EQ(dialog->title->text(), "The story goes on");
        EXPECT_EQ(dialog->greenButton0Label->text(), "Take me there");
        EXPECT_EQ(dialog->redButton0Label->text(), "Cancel");
        // The offer holds the block and the scene until it is answered.
        app.StepFrames(3);
        EXPECT_EQ(mainMenus, 0);
        // Command 99 clears this variable and stands right after the transition, so a value that
        // is still true means the block has not moved on.
        EXPECT_TRUE(objects.flowchart->GetBooleanVariable("upright"));

        if (c.answer == Answer::Green)
            dialog->greenButton0->Press();
        else if (c.answer == Answer::Red)
            dialog->redButton0->Press();
        else
            Engine::Input::FeedBack();
        app.StepFrames(2);
        // One visit for all three answers: opening the link comes in addition to the main menu,
        // not instead of it.
        EXPECT_EQ(mainMenus, 1);
        EXPECT_FALSE(objects.flowchart->GetBooleanVariable("upright"));
        EXPECT_EQ(links,
                  c.opensLink ? std::vector<std::string>{"https://example.com/crossover"} : std::vector<std::string>{});
        // Gives the answered dialog time to disappear. One left over would break the next case's
        // check for exactly one dialog.
        app.StepFrames(30);
        EXPECT_TRUE(Dialogs().empty());
    }
}

// `crossover` keeps its default of false here, so the service denies the tale an offer and a
// single frame covers both the transition and command 99.
TEST_F(StoryViewsTest, AnyOtherTaleGoesStraightToTheMainMenuAndContinues) {
    auto objects = StoryTest::Build(Scene(R"({"itemId": 2, "type": "UITransition"},)"));
    app.StepFrames(1);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(mainMenus, 1);
    EXPECT_FALSE(objects.flowchart->GetBooleanVariable("upright"));
}

TEST_F(StoryViewsTest, SceneComponentsTakeTheirPartsFromTheScene) {
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    Engine::Templates::Instantiate(Talvorin::GameOverlay::kTemplatePath, canvas);
    Talvorin::GameOverlay* overlay = Talvorin::GameOverlay::Instance();
    ASSERT_NE(overlay, nullptr);
    // Switched off beforehand so that the last check of this test can pass only if the scene's
    // enabler switched it on again.
    overlay->SetBackButtonInteractable(false, nullptr);
    // The card names its button by the object's name, while "Dust" names neither a camera nor a
    // particle system and has to come by them itself.
    auto objects = StoryTest::Build(Scene("", R"("objects": [{"name": "CardPicture", "kind": "Button"}],
        "components": [{"name": "Card", "type": "TitleCard", "titleCardBtn": "CardPicture"},
                       {"name": "Dust", "type": "NoWhereView"}, {"name": "Back", "type": "StoryBackButtonEnabler"}])"));
    app.StepFrames(1);
    auto* card = Tessel::SceneObjects::Find(objects.objects, "Card")->GetComponent<Talvorin::TitleCard>();
    ASSERT_NE(card, nullptr);
    // Comparing the whole list also shows that the check ran once, not once per frame or per
    // component.
    EXPECT_EQ(consentChecks, std::vector<std::int32_t>{Talvorin::TitleCard::kConsentLocation});
    ASSERT_TRUE(card->titleCardBtn);
    // Compared by address: the card must hold the scene's own object and not a copy of it.
    EXPECT_EQ(&card->titleCardBtn->gameObject(), Tessel::SceneObjects::Find(objects.objects, "CardPicture"));
    // Drops what was played while the scene started, so the list holds the sound of the press
    // alone.
    host->sounds.clear();
    card->titleCardBtn->Press();
    EXPECT_EQ(host->sounds, std::vector<std::string>{"buttonClick"});

    auto* dust = Tessel::SceneObjects::Find(objects.objects, "Dust")->GetComponent<Talvorin::NoWhereView>();
    ASSERT_NE(dust, nullptr);
    ASSERT_TRUE(dust->ps);
    EXPECT_EQ(dust->psCamera.Get(), Engine::Camera::main());
    EXPECT_TRUE(dust->ps->isPlaying());
    const auto bounds = Talvorin::CameraHelpers::GetCameraBounds(Engine::Camera::main(), 1, 1);
    // The radius is half the longer side of the camera's bounds, so the emitter spans the view in
    // its larger direction. Bounds of 16 by 9, for example, would give 8.
    EXPECT_FLOAT_EQ(dust->ps->shape.radius, std::max(bounds.size.x, bounds.size.y) / 2);
    EXPECT_TRUE(overlay->BackBtn->IsInteractable()); // the back-button enabler's start
}

TEST_F(StoryViewsTest, SceneCustomTagsReplaceInALineWhileEnabled) {
    // "@me" becomes "{$nombre}" and "~" becomes "!", then the variable gives "Ada", which makes
    // "Hello Ada!". Tags must therefore be replaced before variables are filled in. The disabled
    // tag would have turned "Hello" into "Bye".
    StoryTest::Build(Scene(R"({"itemId": 2, "type": "Say", "storyText": "Hello @me~"},)",
                           R"("customTags": [
        {"name": "Me", "tagStartSymbol": "@me", "replaceTagStartWith": "{$nombre}",
         "tagEndSymbol": "~", "replaceTagEndWith": "!"},
        {"name": "Off", "tagStartSymbol": "Hello", "replaceTagStartWith": "Bye", "enabled": false}])"));
    // The text is read once the writer waits for a tap, when the whole line has been written.
    app.RunUntil([] { return Tessel::SayDialog::GetSayDialog()->writer.IsWaitingForInput(); });
    EXPECT_EQ(Tessel::SayDialog::GetSayDialog()->StoryText(), "Hello Ada!");
}

TEST_F(StoryViewsTest, TheReaderRefusesBrokenCustomTagsAndComponents) {
    // `error` is a piece of the expected message and is searched for within it, so the reader may
    // put more text around it.
    struct Case {
        const char* parts;
        const char* error;
    };
    // Messages point to an entry by its name, as in customTags "T", but by its index, as in
    // customTags[0], when a required field is missing. An object without a kind does not count as
    // a Button.
    const Case cases[] = {
        {R"("customTags": [{"name": "T", "tagStartSymbol": ""}])",
         R"(customTags "T": field "tagStartSymbol": must not be empty)"},
        {R"("customTags": [{"name": "T", "replaceTagStartWith": "x"}])",
         R"(customTags[0]: missing field "tagStartSymbol")"},
        {R"("customTags": [{"name": "T", "tagStartSymbol": "x", "color": "red"}])", R"(unknown field "color")"},
        {R"("components": [{"name": "C", "type": "Spinner"}])",
         R"(components "C": field "type": expected TitleCard, NoWhereView or StoryBackButtonEnabler)"},
        {R"("components": [{"name": "C", "type": "TitleCard", "titleCardBtn": "Nothing"}])",
         R"(components "C": field "titleCardBtn": unknown object "Nothing")"},
        {R"("objects": [{"name": "O"}], "components": [{"name": "C", "type": "TitleCard", "titleCardBtn": "O"}])",
         R"(components "C": field "titleCardBtn": "O" is not a Button)"},
        {R"("objects": [{"name": "O", "kind": "Button"}], "components": [{"name": "C", "type": "NoWhereView", "titleCardBtn": "O"}])",
         R"(components "C": field "titleCardBtn": only a TitleCard has a button)"},
    };
    for (const Case& c : cases) {
        // Calls the reader directly because StoryTest::Build would fail the test on the very
        // refusal that is expected here.
        const auto read = Engine::SceneFileReader::Read(Scene("", c.parts), "Test.json", {});
        EXPECT_FALSE(read) << c.parts;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
}

TEST_F(StoryViewsTest, TextsAndCharactersNameTheirStringIds) {
    // "Start" has no handler and no frame is stepped, so the commands are examined without being
    // run; "Idle" carries the GameStarted handler instead.
    auto objects = StoryTest::Build(StoryTest::SceneText(
        R"([{"itemId": 1, "blockName": "Start", "commands": [
              {"itemId": 2, "type": "Say", "character": "Kesh", "storyText": "Hi"},
              {"itemId": 3, "type": "Say", "storyText": "Wind."},
              {"itemId": 4, "type": "SayGendered", "character": "Vilme", "storyTextTheyThem": "Hi"},
              {"itemId": 5, "type": "SayGendered", "storyTextTheyThem": "Wind."},
              {"itemId": 6, "type": "Menu", "text": "Go", "targetBlock": "Start"},
              {"itemId": 7, "type": "JuicyMenu", "text": "Pay", "targetBlock": "Start", "pricingTier": 1},
              {"itemId": 8, "type": "SkinnedMenu", "text": "Look", "targetBlock": "Start"}]},
            {"itemId": 9, "blockName": "Idle", "handler": {"type": "GameStarted"}, "commands": []}])"));
    // Indexes count positions from 0 while the item ids start at 2, so commands[4] is the Menu
    // with item id 6.
    const auto& commands = objects.flowchart->FindBlock("Start")->CommandList();
    // The casts are unchecked: say() may be given 0 to 3 and menu() 4 to 6, or the command is read
    // as the wrong type.
    const auto say = [&](std::size_t i) { return static_cast<Tessel::Say&>(*commands[i]).GetStringId(); };
    const auto menu = [&](std::size_t i) { return static_cast<Tessel::Menu&>(*commands[i]).GetStringId(); };
    // Built from the kind of command, the flowchart's localizationId, the item id and, for a line,
    // the speaker's name.
    EXPECT_EQ(say(0), "SAY.Demo 1.2.Kesh");
    // Without a speaker a Say keeps the dot at the end, while a SayGendered drops it, as index 3
    // shows. Ids are compared as whole strings, so this difference has to stay.
    EXPECT_EQ(say(1), "SAY.Demo 1.3.");
    EXPECT_EQ(say(2), "SAYGENDERED.Demo 1.4.Vilme");
    EXPECT_EQ(say(3), "SAYGENDERED.Demo 1.5");
    EXPECT_EQ(menu(4), "MENU.Demo 1.6");
    EXPECT_EQ(menu(5), "JUICYMENU.Demo 1.7");
    EXPECT_EQ(menu(6), "SKINNEDMENU.Demo 1.8");
    // A character's id holds no localizationId, so it does not depend on the flowchart.
    EXPECT_EQ(Tessel::SceneObjects::Find(objects.characters, "Kesh")->GetStringId(), "CHARACTER.Kesh");
}

} // namespace
