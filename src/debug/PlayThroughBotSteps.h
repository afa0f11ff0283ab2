#pragma once
// The play-through bot's answers to the story's own screens, each found again when it runs:
// a title button made interactable, the reading card a view shows, the name dialog, and the
// command types a test scene switches off.

#include <cstddef>
#include <string>
#include <vector>

namespace Tessel {
class Clickable2D;
class FadeToView;
class Flowchart;
class SetInteractable;
} // namespace Tessel

namespace Talvorin {

class PlayThroughBotSteps {
public:
    static constexpr const char* kBotName = "BOTBOTBOTBOT";

    // Clicks the first target whose name holds "title"; false without one (or its button).
    static bool PressTitleTarget(const Tessel::SetInteractable& command);
    // The tappable card among the children of a "reading" view; none otherwise.
    static Tessel::Clickable2D* FindReadingCard(const Tessel::FadeToView& command);
    // Taps it where it stands.
    static void TapCard(Tessel::Clickable2D& card);
    // Fills the open name dialog with the bot's name and a random pronoun set, and confirms;
    // false with no dialog open.
    static bool AnswerNameDialog();
    // Switches off every command of the named types in the flowchart; answers how many.
    static std::size_t DisableCommandTypes(Tessel::Flowchart& flowchart, const std::vector<std::string>& types);
};

} // namespace Talvorin
