// The text log's own click sound, played at each open and close.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "narrative/NarrativeLogMenu.h"
#include "narrative/TextLogDialog.h"
#include "tests/harness/HeadlessApp.h"
#include "ui/SFXSourceListener.h"

namespace {

TEST(TextLogClickTest, OpeningAndClosingTheLogPlaysItsSoundEffectSource) {
    Testing::HeadlessApp app;
    // The template is registered first, so that Instantiate can find it by its path.
    Tessel::TextLogDialog::Register();
    Engine::GameObject* dialog = Engine::Templates::Instantiate(Tessel::TextLogDialog::kTemplatePath);
    auto* menu = dialog->GetComponent<Tessel::NarrativeLogMenu>();
    ASSERT_NE(menu, nullptr);
    Engine::AudioSource* click = menu->clickAudioSource.Get();
    ASSERT_NE(click, nullptr);
    const auto* listener = dialog->GetComponent<Talvorin::SFXSourceListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->defaultCategory, Talvorin::SFXSourceListener::Category::SFX);
    EXPECT_FALSE(click->isPlaying());
    // Toggle 0 opens the log and toggle 1 closes it.
    for (int toggle = 0; toggle < 2; ++toggle) {
        // Stopping first means a sound left over from the opening can't pass for the one expected
        // at the closing.
        click->Stop();
        menu->ToggleNarrativeLogView();
        EXPECT_TRUE(click->isPlaying()) << toggle;
        // These frames let the opening finish before the log is toggled again.
        app.StepFrames(30);
    }
}

} // namespace
