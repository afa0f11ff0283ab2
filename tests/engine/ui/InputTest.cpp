/*
 * Checks Input's key and axis state together with the conversion between key codes and names, with
 * no canvas involved. Fed keys can be queried at once, while StepFrames ends the one-frame down
 * and up states and moves the smoothed axes. Tests that use this state create their own
 * HeadlessApp.
 */
#include "engine/ui/Input.h"

#include "engine/ui/KeyCode.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Expects a capital from A to Z and relies on the letter codes being consecutive.
KeyCode Letter(char c) { return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A')); }

TEST(InputTest, KeyHeldFromDownToUpWhileDownAndUpLastOneFrame) {
    Testing::HeadlessApp app;
    Input::FeedKeyDown(KeyCode::Space);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    app.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // A platform's repeated down does not hold the key twice: one up releases it.
    Input::FeedKeyDown(KeyCode::Space);
    Input::FeedKeyUp(KeyCode::Space);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    app.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST(InputTest, RawAxesFromArrowsAndLettersCancelWhenBothHeld) {
    Testing::HeadlessApp app;
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{KeyCode::RightArrow}, 1, 0},
        {{Letter('A')}, -1, 0},
        {{KeyCode::UpArrow, Letter('D')}, 1, 1},
        {{Letter('S')}, 0, -1},
        {{KeyCode::LeftArrow, KeyCode::RightArrow}, 0, 0},
        {{KeyCode::LeftArrow, Letter('A')}, -1, 0},
    };
    // No frame is stepped, so the raw axes are read straight from the held keys. Opposite keys
    // cancel to 0, while two keys for the same direction still give -1, not -2. Releasing the keys
    // keeps one case from leaking into the next.
    for (const Case& c : cases) {
        for (KeyCode key : c.held)
            Input::FeedKeyDown(key);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << c.held.size();
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << c.held.size();
        for (KeyCode key : c.held)
            Input::FeedKeyUp(key);
    }
    // An axis name that is not known reads 0 even while a key is held.
    Input::FeedKeyDown(KeyCode::RightArrow);
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0);
    EXPECT_FALSE(Input::IsAxis("Mouse X"));
}

TEST(InputTest, SmoothedAxisRampsAndSnapsToZeroOnReversal) {
    Testing::HeadlessApp app;
    Input::FeedKeyDown(KeyCode::RightArrow);
    app.StepFrames(10); // 10/60 s at 3 a second
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
    // The ramp reaches 1 after 20 frames in total and must stay there.
    app.StepFrames(30);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Input::FeedKeyUp(KeyCode::RightArrow);
    Input::FeedKeyDown(KeyCode::LeftArrow);
    // Reversal drops the value from 1 to 0 and then takes one step of 3 / 60 = 0.05 to the left.
    // Without the snap it would read 0.95.
    app.StepFrames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f);
}

TEST(InputTest, KeyNamesRoundTripAndParseInAnyCase) {
    // Scans four blocks of 26 values and skips those without a name.
    for (int first : {0, 100, 200, 300}) {
        for (int value = first; value < first + 26; ++value) {
            const auto key = static_cast<KeyCode>(value);
            const std::string name = KeyCodeName(key);
            if (name.empty())
                continue;
            EXPECT_EQ(ParseKeyCode(name), key) << name;
        }
    }
    EXPECT_EQ(KeyCodeName(Letter('Z')), "Z");
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + 11)), "F12");
    EXPECT_EQ(ParseKeyCode("leftarrow"), KeyCode::LeftArrow);
    EXPECT_EQ(ParseKeyCode("w"), Letter('W'));
    EXPECT_EQ(ParseKeyCode("alpha7"), static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + 7));
    // Numbers outside a key's range, a leading zero and partial names are rejected, not matched to
    // the nearest key.
    for (const char* unknown : {"", "F13", "F0", "F01", "Alpha10", "AA", "Shift"})
        EXPECT_FALSE(ParseKeyCode(unknown)) << unknown;
}

} // namespace
