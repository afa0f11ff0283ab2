// The debug registry and the menu built from it: value rows read back as their type says,
// only int rows re-read their getters on reopening, rows are built once, and label and custom
// rows refresh only while the menu is shown.

#include "debug/DebugMenu.h"
#include "core/app/ApplicationManager.h"
#include "core/debug/DebugManager.h"

#include "tests/harness/HeadlessApp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Talvorin;

namespace {

class DebugMenuTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    // Shared with the application manager, so items a test registers here are the ones the menu
    // finds.
    std::shared_ptr<DebugManager> registry = std::make_shared<DebugManager>();
    DebugMenu* menu = nullptr;

    void SetUp() override {
        ApplicationManager::SetDebugMan(registry);
        auto* object = Engine::GameObject::Create("DebugMenu");
        // Switched off before the menu is built, so it stays closed until Open and a test can
        // register its items first.
        object->SetActive(false);
        DebugMenu::Build(*object);
        menu = object->GetComponent<DebugMenu>();
    }
    // As the application manager opens it: shown, then initialised.
    void Open() {
        // The object is made active first, then Initialize fills it, both on the first opening and
        // on later ones.
        menu->gameObject().SetActive(true);
        menu->Initialize();
    }
    // The label must name an existing row; the expectation puts the label into the failure
    // message.
    Engine::InputField& Input(const std::string& label) {
        auto* row = menu->FindRow(label);
        EXPECT_NE(row, nullptr) << label;
        return *row->FindChild("InputField")->GetComponent<Engine::InputField>();
    }
    // Goes through a whole edit: focus, new text, focus lost. The item's setter is told once for
    // the entire sequence.
    void Type(const std::string& label, const std::string& text) {
        auto& field = Input(label);
        field.ActivateInputField();
        field.SetText(text);
        field.DeactivateInputField();
    }
    // Labels come back in child order, so a comparison checks the order of the rows as well as
    // their names.
    std::vector<std::string> RowLabels() const {
        std::vector<std::string> labels;
        for (auto* row : menu->scrollViewContent->gameObject().children())
            labels.push_back(row->FindChild("Text")->GetComponent<Engine::TextLabel>()->text());
        return labels;
    }
};

TEST_F(DebugMenuTest, ASecondLabelIsRefusedAndLoggedOncePerCall) {
    int first = 0;
    registry->CreateDebugItem<int>("Coins", 1, [&](int v) { first = v; });
    registry->CreateDebugItem<int>("Coins", 2, [](int) {});
    // Labels are shared by all kinds of items, so a button may not reuse the name of a value row
    // either.
    registry->CreateDebugButtonItem("Coins", "Go", [] {});
    ASSERT_EQ(registry->Items().size(), 1u);
    // Two of the three calls were refused, and each logs its own error.
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "Debug item with name: Coins already exists!"), 2);
    // The registry hands items out by their base type; the cast confirms that the int item, and
    // not the later button, kept the label. Its value is still the first one, 1.
    auto* item = dynamic_cast<DebugItem<int>*>(registry->GetDebugItem("Coins"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Value(), 1);
    EXPECT_EQ(registry->GetDebugItem("Keys"), nullptr);
}

TEST_F(DebugMenuTest, ValueRowsShowAndReadBackByType) {
    std::vector<std::string> told;
    // Turns whatever type the setter receives into text, so one list can record all six rows.
    auto note = [&](auto v) { told.push_back(DebugValueText::ToText(v)); };
    registry->CreateDebugItem<bool>("Flag", true, note);
    registry->CreateDebugItem<int>("Int", 7, note);
    registry->CreateDebugItem<std::int64_t>("Long", 1, note);
    registry->CreateDebugItem<float>("Float", 0.5f, note);
    registry->CreateDebugItem<double>("Double", 0.25, note);
    registry->CreateDebugItem<std::string>("Text", std::string("a"), note);
    Open();
    // A bool is shown as a digit, not as a word, in line with how it is read back.
    EXPECT_EQ(Input("Flag").text(), "1");
    EXPECT_EQ(Input("Float").text(), "0.5");

    struct Case {
        const char* label;
        const char* typed;
        const char* told;
    };
    // The order matters, since each row starts from what the rows before it left. "abc" falls back
    // to the initial 7, but once -42 is accepted, the number that does not fit falls back to -42.
    // The same ten-digit size is fine for Long, which has 64 bits.
    const Case cases[] = {
        {"Flag", "true", "0"}, // only exactly "1" is on
        {"Flag", "1", "1"},
        {"Int", "abc", "7"}, // unparsable: the old value, still told
        {"Int", "-42", "-42"},
        {"Int", "99999999999", "-42"}, // out of range for 32 bits
        {"Long", "9000000000", "9000000000"},
        {"Float", "2.5", "2.5"},
        {"Float", "2,5", "2.5"}, // invariant culture: no decimal comma
        {"Double", "1e-3", "0.001"},
        {"Text", "hello world", "hello world"},
    };
    for (const Case& c : cases) {
        told.clear();
        Type(c.label, c.typed);
        // Exactly one call is expected for every edit, also when the text is rejected and the old
        // value is passed on.
        ASSERT_EQ(told.size(), 1u) << c.label << " " << c.typed;
        EXPECT_EQ(told[0], c.told) << c.label << " " << c.typed;
    }
}

TEST_F(DebugMenuTest, ReopeningRereadsIntGettersOnlyAndKeepsItsFirstRows) {
    int coins = 10;
    float speed = 1.0f;
    // The getters capture the variables by reference, so a later change is visible to any getter
    // that is called again.
    registry->CreateDebugItem<int>("Coins", std::function<int()>([&] { return coins; }), [](int) {});
    registry->CreateDebugItem<float>("Speed", std::function<float()>([&] { return speed; }), [](float) {});
    Open();
    EXPECT_EQ(Input("Coins").text(), "10");
    menu->cbClose();
    EXPECT_FALSE(menu->gameObject().activeSelf());

    coins = 250;
    speed = 3.0f;
    // Registered after the first opening, when the rows already exist, so it must not turn up in
    // the list below.
    registry->CreateDebugButtonItem("Late", "Go", [] {});
    Open();
    EXPECT_EQ(Input("Coins").text(), "250");
    // The float row still shows the value from the first opening although its variable is now 3.
    EXPECT_EQ(Input("Speed").text(), "1");
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"Coins", "Speed"}));
}

TEST_F(DebugMenuTest, ButtonAndLabelRowsShowTheirOwnChild) {
    int presses = 0;
    registry->CreateDebugButtonItem("Spin", "Run", [&] { ++presses; });
    registry->CreateDebugLabelItem(
        "Never", [](Engine::TextLabel& t) { t.SetText("filled"); }, -1);
    Open();
    auto* spin = menu->FindRow("Spin");
    // A row carries a child for each kind of content and activates only the one it needs; here the
    // button replaces the input field.
    EXPECT_FALSE(spin->FindChild("InputField")->activeSelf());
    ASSERT_TRUE(spin->FindChild("Button")->activeSelf());
    EXPECT_EQ(spin->FindChild("Button")->GetComponentInChildren<Engine::TextLabel>()->text(), "Run");
    spin->FindChild("Button")->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(presses, 1);
    auto* never = menu->FindRow("Never");
    EXPECT_TRUE(never->FindChild("Label")->activeSelf());
    // Several frames pass so that a refresh, if one were scheduled, would have had time to fill
    // the label.
    app.StepFrames(5);
    EXPECT_EQ(never->FindChild("Label")->GetComponent<Engine::TextLabel>()->text(), "") << "rate -1: never filled";
}

TEST_F(DebugMenuTest, RefreshRoutinesRunOnlyWhileShown) {
    int labelCalls = 0;
    std::vector<DebugItemState> states;
    registry->CreateDebugLabelItem(
        "Frame", [&](Engine::TextLabel&) { ++labelCalls; }, 0);
    registry->CreateCustomDebugItem(
        "Custom", [&](DebugCustom&, DebugItemState s) { states.push_back(s); }, 1);
    Open();
    // The first opening sends both states, Init ahead of Open, before any frame has passed.
    EXPECT_EQ(states, (std::vector<DebugItemState>{DebugItemState::Init, DebugItemState::Open}));
    // Calls made during the opening are dropped, so the next check counts frames alone.
    labelCalls = 0;
    app.StepFrames(10);
    EXPECT_EQ(labelCalls, 10) << "rate 0: once a frame";
    // At 60 frames a second, the 10 frames before and these 120 make a little over two seconds. A
    // rate of 1 therefore gives two updates.
    app.StepFrames(60 * 2);
    const auto updates = std::count(states.begin(), states.end(), DebugItemState::Update);
    EXPECT_EQ(updates, 2);

    menu->cbClose();
    EXPECT_EQ(states.back(), DebugItemState::Close);
    // The size is taken after Close has arrived, so three further seconds must add nothing.
    const std::size_t closedAt = states.size();
    labelCalls = 0;
    app.StepFrames(60 * 3);
    EXPECT_EQ(labelCalls, 0);
    EXPECT_EQ(states.size(), closedAt);

    Open();
    EXPECT_EQ(states.back(), DebugItemState::Open);
    // Reopening sends Open again, but Init is sent once in the item's life because the row is
    // kept.
    EXPECT_EQ(std::count(states.begin(), states.end(), DebugItemState::Init), 1);
}

TEST_F(DebugMenuTest, WithoutARegistryTheMenuStillShowsAndHides) {
    // Takes away the registry that SetUp installed, before the menu has been opened for the first
    // time.
    ApplicationManager::SetDebugMan(nullptr);
    Open();
    EXPECT_TRUE(menu->gameObject().activeSelf());
    EXPECT_TRUE(RowLabels().empty());
    menu->cbClose();
    EXPECT_FALSE(menu->gameObject().activeSelf());
}

} // namespace
