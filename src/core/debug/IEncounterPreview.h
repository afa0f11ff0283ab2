#pragma once
// What the encounter bench asks of the board game's encounter assets and of the dialogue
// stage. Characters are board characters (Kesh 1, Corvan 2, Vilme 3, Sivvel 4, Tharro 5,
// Sabrel 6, Dravo 7), places the board's place ids (Shop 0 ... TheRedMarket 20, None -1).
// Every stage operation calls `done` when it has finished.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Talvorin {

class IEncounterPreview {
public:
    struct Line {
        std::string speaker; // the speaker's avatar
        std::string text;
        std::vector<std::string> sprites; // layered sprite names: body, head, misc
        std::string body, head, misc;     // the resolved parts
    };
    struct Meeting {
        Line npc1, npc2;
    };
    enum class Spot { OffLeft, Left, Middle, Right, OffRight };
    using Done = std::function<void()>;

    virtual ~IEncounterPreview() = default;
    virtual std::optional<Line> DayLine(int character, int place, bool night) = 0;
    virtual std::optional<Line> NightLine(int nightIndex, int character, bool win) = 0;
    // `member`: "dialogue", "win", "loseQuennick", "loseBrathwen", "losePellis" or "loseDraxine".
    virtual std::optional<Line> FamiliarLine(const std::string& member, int place, bool night) = 0;
    virtual std::optional<Meeting> MeetingText(int place, bool night, int first, int second) = 0;
    virtual std::string Avatar(int character) = 0;
    virtual bool HasBackground(int place, bool night) = 0;

    virtual void SoftClose() = 0;
    virtual void FadeView(int place, bool night, bool in, Done done) = 0;
    // `character` is the stage character (TarotCharacters).
    virtual void Show(int character, const std::vector<std::string>& sprites, Spot from, Spot to, bool faceRight,
                      Done done) = 0;
    virtual void ChangePortrait(int character, const std::vector<std::string>& sprites) = 0;
    virtual void BringToFront(int character) = 0;
    virtual void Say(const std::string& text, Done done) = 0;
    virtual void Hide(int character, Spot to, Done done) = 0;
};

} // namespace Talvorin
