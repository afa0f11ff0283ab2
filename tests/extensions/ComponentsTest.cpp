/*
 * Runs the plugin components on real game objects inside a headless app, which each test creates
 * before any object. Where the outcome depends on object destruction or a scene load, the test
 * steps frames before looking. The remaining tests expect their effect within the call itself and
 * record the events raised in local vectors, which are then compared in order.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "extensions/BoolComponents.h"
#include "extensions/OnlyOneEventSystem.h"
#include "extensions/ReactiveRichText.h"
#include "extensions/RichTextNotEmpty.h"
#include "extensions/SetInputFieldToMatch.h"
#include "extensions/SetTextToMatch.h"
#include "tests/harness/HeadlessApp.h"

using namespace Jyr::Plugins;

namespace {

// Returns a plain pointer; the tests store it in an Engine::Ref when they need to ask later
// whether the object still exists.
Engine::GameObject* MakeDispatcher(const char* name) {
    auto* go = Engine::GameObject::Create(name);
    go->AddComponent<Engine::EventSystem>();
    go->AddComponent<OnlyOneEventSystem>();
    return go;
}

} // namespace

TEST(OnlyOne, FirstOfTheSameFrameStays) {
    Testing::HeadlessApp app;
    Engine::Ref<Engine::GameObject> first = MakeDispatcher("first");
    Engine::Ref<Engine::GameObject> second = MakeDispatcher("second");
    // The duplicate's removal is checked only after frames have run, through references that test
    // false once their object is gone.
    app.StepFrames(2);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST(OnlyOne, LaterSceneCopyGoesAndTheFirstStays) {
    Testing::HeadlessApp app;
    Engine::GameObject* kept = MakeDispatcher("kept");
    // Carries the first dispatcher across the scene change, so that the copy built by the next
    // scene meets an existing one.
    Engine::Object::DontDestroyOnLoad(kept);
    Engine::Ref<Engine::GameObject> first = kept;
    Engine::Ref<Engine::GameObject> later;
    // The callback fills later while the scene is being built, so the variable has to outlive the
    // frames stepped below.
    Engine::SceneManager::RegisterScene("next", [&later](Engine::Scene&) { later = MakeDispatcher("later"); });
    Engine::SceneManager::LoadScene("next");
    app.StepFrames(3);
    EXPECT_TRUE(first);
    EXPECT_FALSE(later);
    ASSERT_EQ(Engine::GameObject::FindObjectsOfType<Engine::EventSystem>().size(), 1u);
}

TEST(ReactiveRichText, AnnouncesOnlyRealChanges) {
    Testing::HeadlessApp app;
    auto* go = Engine::GameObject::Create("label");
    go->AddComponent<Engine::TextLabel>();
    auto& reactive = go->AddComponent<ReactiveRichText>();
    auto& notEmpty = go->AddComponent<RichTextNotEmpty>();
    std::vector<std::string> changes;
    std::vector<bool> glyphs;
    reactive.onTextChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    // This event is driven by the other component: a SetText that changes the text raises
    // onTextChanged, and that in turn produces one flag here. The repeated "hello" adds nothing to
    // either list, and the three spaces count as a change but report false.
    notEmpty.onTextNotEmptyOrWhitespace.AddListener([&](bool g) { glyphs.push_back(g); });
    reactive.SetText("hello");
    reactive.SetText("hello");
    reactive.SetText("   ");
    EXPECT_EQ(changes, (std::vector<std::string>{"hello", "   "}));
    EXPECT_EQ(glyphs, (std::vector<bool>{true, false}));
    go->SetActive(false);
    go->SetActive(true); // re-wiring must not double the listener
    reactive.SetText("x");
    // Two flags came before the toggle and "x" adds one, giving 3; a listener registered twice
    // would give 4.
    EXPECT_EQ(glyphs.size(), 3u);
}

TEST(BoolComponents, InvertAndSplit) {
    Testing::HeadlessApp app;
    auto* go = Engine::GameObject::Create("bools");
    auto& inverter = go->AddComponent<BoolInverter>();
    auto& splitter = go->AddComponent<BoolEventSplitter>();
    // Both components write to the same list, so it also fixes the order across them: Emit(true)
    // gives "F", then SetValue gives "off" and "on".
    std::vector<std::string> seen;
    inverter.onValueChanged.AddListener([&](bool v) { seen.push_back(v ? "T" : "F"); });
    splitter.onTrue.AddListener([&] { seen.push_back("on"); });
    splitter.onFalse.AddListener([&] { seen.push_back("off"); });
    inverter.Emit(true);
    splitter.SetValue(false);
    splitter.SetValue(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"F", "off", "on"}));
}

TEST(SetTextToMatch, CopiesIntoLabelsAndFields) {
    Testing::HeadlessApp app;
    auto* source = Engine::GameObject::Create("source");
    source->AddComponent<Engine::TextLabel>().SetText("Name");
    auto* label = Engine::GameObject::Create("label");
    auto& other = label->AddComponent<Engine::TextLabel>();
    auto* fieldObject = Engine::GameObject::Create("field");
    auto& field = fieldObject->AddComponent<Engine::InputField>();
    // Both matchers sit on the source object, whose label supplies the text they copy.
    auto& toLabels = source->AddComponent<SetTextToMatch>();
    auto& toFields = source->AddComponent<SetInputFieldToMatch>();
    toLabels.textsToSet = {&other};
    // The null entry checks that an unfilled slot is tolerated and the field still receives its
    // text.
    toFields.textsToSet = {&field, nullptr};
    toLabels.SetOthersToMatchThis();
    toFields.SetOthersToMatchThis();
    EXPECT_EQ(other.text(), "Name");
    EXPECT_EQ(field.text(), "Name");
}
