/*
 * Drives a debug panel that plays character encounters on a preview stage. Start fills the
 * pickers, whose handlers store each choice in a member; SwitchMode decides which pickers are
 * visible, and Run closes the previous scene and starts the encounter for the current mode. An
 * encounter looks up its lines first and gives up if they are missing, then chains fade-in,
 * entrance, speech, exit and fade-out through callbacks. These can fire after the panel is gone,
 * so they hold a Ref and test it before using its members. Portrait details collect in a text
 * report along the way.
 */
#include "debug/BoardGameTests.h"

#include "core/debug/DebugServices.h"
#include "debug/DebugOptionPickerUI.h"
#include "foundation/Logger.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

#include "runtime/Format.h"

#include <memory>

namespace Talvorin {

int BoardGameTests::nextSivvelCourtier = 0;

namespace {

// The courtier counter is static and survives the panel, so a reset has to bring it back to 0 for
// the rotation to start over.
const Engine::ResetRegistration kReset{"Talvorin.BoardGameTests", [] { BoardGameTests::nextSivvelCourtier = 0; }};

using Spot = IEncounterPreview::Spot;

// The index in this table is the place id that is handed to the stage, 0 for Shop up to 20 for
// TheRedMarket. Reordering the names would make the labels disagree with the backgrounds shown.
const char* const kPlaces[] = {
    "Shop",           "TheForest",           "TharrosHut",         "KeshsSanctuary", "TheFields", "TheCave",
    "SabrelsCottage", "TownSquare",          "TheColiseum",        "OrrabethsHouse", "TheDocks",  "SouthEnd",
    "TheRustyHeron",  "TheLazaret",          "TheFloodedDistrict", "TheMarketplace", "ThePalace", "ThePalaceGardens",
    "DravosWing",     "TheCommunityTheater", "TheRedMarket"};
constexpr int kPlaceCount = static_cast<int>(sizeof kPlaces / sizeof kPlaces[0]);

// Needs DebugServices to hold an encounter preview before Start runs, since the pointer is
// dereferenced as it comes.
IEncounterPreview& Stage() { return *DebugServices::EncounterPreview(); }

const char* YesNo(bool on) { return on ? "True" : "False"; }

} // namespace

void BoardGameTests::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(runButton, debugPortraitText, dayEncounterMode, nightEncounterMode, sivvelEncounterMode,
                  npcsMeetEncounterMode, locationPicker, npc1Picker, npc2Picker, nightPicker, winPicker,
                  nightIndexPicker);
}

std::string BoardGameTests::PlaceName(int place) { return place >= 0 && place < kPlaceCount ? kPlaces[place] : "None"; }

// The index is this class's own character number, from 0 for Player to 7 for Dravo. Anything
// outside that range reads "None".
std::string BoardGameTests::CharacterName(int character) {
    static const char* const names[] = {"Player", "Kesh", "Corvan", "Vilme", "Sivvel", "Tharro", "Sabrel", "Dravo"};
    return character >= 0 && character <= 7 ? names[character] : "None";
}

// Two numberings meet here. Show, Hide, ChangePortrait and BringToFront take the stage number,
// while the line lookups and Avatar take this class's own. Mixing them up picks the wrong
// character: Sivvel is 4 here and 7 on the stage, but 7 here is Dravo. Out-of-range input gives 0.
int BoardGameTests::ToStage(int character) {
    // Kesh 1, Vilme 2, Corvan 3, Tharro 4, Sabrel 5, Dravo 6, Sivvel 7 on the stage.
    static const int stage[] = {0, 1, 3, 2, 7, 4, 5, 6};
    return character >= 0 && character <= 7 ? stage[character] : 0;
}

// Expects the rotating index 0 to 3; index 0 falls to the default line.
const char* BoardGameTests::FamiliarLoseLine(int courtier) {
    switch (courtier) {
    case 1: return "loseBrathwen";
    case 2: return "losePellis";
    case 3: return "loseDraxine";
    default: return "loseQuennick";
    }
}

// Decides who stands left and right and who is drawn in front, with -1 for no preference. Corvan
// is moved to the right and the other character goes in front: Corvan and Kesh become left Kesh,
// right Corvan, front Kesh. Without Corvan, Tharro keeps his side but yields the front: Tharro and
// Vilme stay in order with Vilme in front. The result uses this class's numbers, not the stage's.
BoardGameTests::Arrangement BoardGameTests::ArrangeMeeting(int first, int second) {
    int front = -1;
    const bool corvan = first == kCorvan || second == kCorvan;
    if (first == kCorvan)
        std::swap(first, second);
    if (corvan)
        front = first;
    else if (first == kTharro || second == kTharro)
        front = first == kTharro ? second : first;
    return {first, second, front};
}

void BoardGameTests::Start() {
    Stage().SoftClose();
    struct Picker {
        DebugOptionPickerUI* picker;
        const char* title;
        std::function<void(int)> handler;
    };
    // The handlers receive an option's index, not a place or character id. Locations and
    // characters are therefore looked up in the two lists below, which must keep the order in
    // which their options are added. For the yes/no pickers index 1 is "Yes", and the night index
    // counts from 0 although its labels start at 1.
    const Picker pickers[] = {
        {locationPicker.Get(), "Locations",
         [this](int i) {
             currentLocation = listOfLocations[static_cast<std::size_t>(i)];
             Logger::Log("Location set to:" + PlaceName(currentLocation));
         }},
        {npc1Picker.Get(), "NPC1",
         [this](int i) {
             currentNPC1 = listOfCharacters[static_cast<std::size_t>(i)];
             Logger::Log("NPC1 set to:" + CharacterName(currentNPC1));
         }},
        {npc2Picker.Get(), "NPC2",
         [this](int i) {
             currentNPC2 = listOfCharacters[static_cast<std::size_t>(i)];
             Logger::Log("NPC2 set to:" + CharacterName(currentNPC2));
         }},
        {nightPicker.Get(), "Is Night?",
         [this](int i) {
             currentIsNight = i == 1;
             Logger::Log(std::string("IsNight set to:") + YesNo(currentIsNight));
         }},
        {winPicker.Get(), "Win?",
         [this](int i) {
             currentIsWin = i == 1;
             Logger::Log(std::string("IsWin set to:") + YesNo(currentIsWin));
         }},
        {nightIndexPicker.Get(), "Which Night",
         [this](int i) {
             currentNightIndex = i;
             Logger::Log("Night Index set to:" + std::to_string(i));
         }},
    };
    for (const Picker& p : pickers)
        if (p.picker)
            p.picker->Initialize(p.handler, true, p.title);

    listOfLocations.clear();
    for (int place = 0; place < kPlaceCount; ++place)
        listOfLocations.push_back(place);
    listOfLocations.push_back(kNoPlace);
    // Follows display order, not id order, and leaves out the player. 6 and 7 are Sabrel and Dravo
    // in CharacterName's numbering.
    listOfCharacters = {kKesh, kVilme, kCorvan, kSivvel, kTharro, 6, 7};
    if (locationPicker) {
        for (int place : listOfLocations)
            locationPicker->AddOption(PlaceName(place));
        locationPicker->SetCurrentOptionIndex(0);
    }
    for (auto* picker : {npc1Picker.Get(), npc2Picker.Get()})
        if (picker)
            for (int character : listOfCharacters)
                picker->AddOption(CharacterName(character));
    if (npc1Picker)
        npc1Picker->SetCurrentOptionIndex(0);
    // Starts on the second character, Vilme, while NPC1 starts on Kesh, because a meeting of one
    // character with itself is refused.
    if (npc2Picker)
        npc2Picker->SetCurrentOptionIndex(1);
    for (auto* picker : {nightPicker.Get(), winPicker.Get()}) {
        if (!picker)
            continue;
        picker->AddOption("No");
        picker->AddOption("Yes");
        picker->SetCurrentOptionIndex(0);
    }
    if (nightIndexPicker) {
        for (const char* n : {"1", "2", "3"})
            nightIndexPicker->AddOption(n);
        nightIndexPicker->SetCurrentOptionIndex(0);
    }

    // The toggles are set silently, before their listeners exist, so the mode is switched once by
    // the direct call below.
    if (dayEncounterMode)
        dayEncounterMode->SetIsOnWithoutNotify(true);
    for (auto* toggle : {nightEncounterMode.Get(), sivvelEncounterMode.Get(), npcsMeetEncounterMode.Get()})
        if (toggle)
            toggle->SetIsOnWithoutNotify(false);
    SwitchMode(TestType::Day);
    const std::pair<Engine::Toggle*, TestType> toggles[] = {{dayEncounterMode.Get(), TestType::Day},
                                                            {nightEncounterMode.Get(), TestType::Night},
                                                            {sivvelEncounterMode.Get(), TestType::Sivvel},
                                                            {npcsMeetEncounterMode.Get(), TestType::NPCMeet}};
    for (const auto& [toggle, type] : toggles) {
        if (!toggle)
            continue;
        // A structured binding cannot be captured by a lambda before C++20, so the mode is copied
        // into a plain variable.
        const TestType mode = type;
        // Changing the selection can report one toggle going off and another going on; acting on
        // "on" alone switches the mode once.
        toggle->onValueChanged.AddListener([this, mode](bool on) {
            if (on)
                SwitchMode(mode);
        });
    }
    if (runButton)
        runButton->onClick.AddListener([this] { Run(); });
}

void BoardGameTests::Run() {
    Stage().SoftClose();
    switch (currentTestMode) {
    case TestType::NPCMeet: RunNPCsMeetEncounter(); break;
    case TestType::Sivvel: RunSivvelEncounter(); break;
    case TestType::Night: RunNightEncounter(); break;
    case TestType::Day: RunDayEncounter(true, nullptr); break;
    case TestType::None: break;
    }
}

// Hides all six pickers and then shows those the new mode uses. Choosing the current mode again
// returns at once and leaves a running scene alone.
void BoardGameTests::SwitchMode(TestType type) {
    if (type == currentTestMode)
        return;
    // Indexed by the enum's value, so the names have to stay in the order of TestType.
    static const char* const names[] = {"None", "NPCMeet", "Sivvel", "Night", "Day"};
    Logger::Log(std::string("Switching to test mode:") + names[static_cast<int>(type)]);
    currentTestMode = type;
    Stage().SoftClose();
    for (auto* picker : {locationPicker.Get(), npc1Picker.Get(), npc2Picker.Get(), nightPicker.Get(), winPicker.Get(),
                         nightIndexPicker.Get()})
        if (picker)
            picker->gameObject().SetActive(false);
    std::vector<DebugOptionPickerUI*> shown;
    switch (type) {
    case TestType::NPCMeet:
        shown = {locationPicker.Get(), npc1Picker.Get(), npc2Picker.Get(), nightPicker.Get()};
        break;
    case TestType::Sivvel: shown = {locationPicker.Get(), winPicker.Get(), nightPicker.Get()}; break;
    // The night and win pickers stay hidden in this mode because RunNightEncounter sets both
    // itself.
    case TestType::Night: shown = {locationPicker.Get(), npc1Picker.Get(), nightIndexPicker.Get()}; break;
    case TestType::Day: shown = {locationPicker.Get(), npc1Picker.Get(), nightPicker.Get()}; break;
    case TestType::None: break;
    }
    for (auto* picker : shown)
        if (picker)
            picker->gameObject().SetActive(true);
}

// Tells whether the stage has a picture for the chosen place and time of day, and logs the reason
// when it has none, so the caller can simply stop.
bool BoardGameTests::CheckBackground() const {
    if (Stage().HasBackground(currentLocation, currentIsNight))
        return true;
    Logger::LogError("Can find place sprite: " + PlaceName(currentLocation) + " Night:" + YesNo(currentIsNight));
    Logger::Log(Runtime::Format("Not valid background for {0} at {1}!!!", PlaceName(currentLocation),
                                currentIsNight ? "Night" : "Day"));
    return false;
}

void BoardGameTests::AddPortraitDebug(const IEncounterPreview::Line& line) {
    // A line may come with fewer than three sprites. They are read in the order body, head, misc,
    // and a missing one is reported as "None".
    auto sprite = [&line](std::size_t i) { return i < line.sprites.size() ? line.sprites[i] : std::string("None"); };
    debugPortraitInfo.push_back(Runtime::Format(
        "{0}\n<indent=10%>Body[{1}, {2}]</indent>\n<indent=10%>Head[{3}, {4}]</indent>\n<indent=10%>Misc[{5}, "
        "{6}]</indent>",
        line.speaker, line.body, sprite(0), line.head, sprite(1), line.misc, sprite(2)));
    ShowReport();
}

void BoardGameTests::ClearPortraitDebug() {
    debugPortraitInfo.clear();
    ShowReport();
}

// Rebuilds the text from the whole list, so an emptied list also blanks the label.
void BoardGameTests::ShowReport() {
    if (!debugPortraitText)
        return;
    std::string text;
    for (std::size_t i = 0; i < debugPortraitInfo.size(); ++i)
        text += (i ? "\n" : "") + debugPortraitInfo[i];
    debugPortraitText->SetText(text);
}

// Plays one character's day line. With hideWhenDone the character leaves and the view fades out;
// without it both stay on stage for followUp to carry on with. If the background or the line is
// missing, followUp is not called.
void BoardGameTests::RunDayEncounter(bool hideWhenDone, std::function<void()> followUp) {
    if (!CheckBackground())
        return;
    auto line = Stage().DayLine(currentNPC1, currentLocation, currentIsNight);
    if (!line) {
        Logger::LogWarning("No day line for " + CharacterName(currentNPC1) + " at " + PlaceName(currentLocation));
        return;
    }
    AddPortraitDebug(*line);
    // Copied now so that the exit and fade-out match the scene that was opened, even if a picker
    // is changed while the line is being spoken.
    const int character = ToStage(currentNPC1);
    const int place = currentLocation;
    const bool night = currentIsNight;
    Engine::Ref<BoardGameTests> self(this);
    Stage().FadeView(place, night, true, [] {});
    Stage().Show(character, line->sprites, Spot::OffRight, Spot::Middle, false,
                 [self, text = line->text, hideWhenDone, followUp, character, place, night] {
                     Stage().Say(text, [self, hideWhenDone, followUp, character, place, night] {
                         if (hideWhenDone && self) {
                             self->ClearPortraitDebug();
                             Stage().Hide(character, Spot::OffRight,
                                          [place, night] { Stage().FadeView(place, night, false, [] {}); });
                         }
                         if (followUp)
                             followUp();
                     });
                 });
}

// Plays the day line first and the night line as its follow-up. Both pickers are put on "Yes"
// beforehand because the day part reads currentIsNight and the night part also reads currentIsWin.
void BoardGameTests::RunNightEncounter() {
    if (nightPicker)
        nightPicker->SetCurrentOptionIndex(1);
    if (winPicker)
        winPicker->SetCurrentOptionIndex(1);
    Engine::Ref<BoardGameTests> self(this);
    RunDayEncounter(false, [self] {
        if (!self)
            return;
        auto line = Stage().NightLine(self->currentNightIndex, self->currentNPC1, self->currentIsWin);
        if (!line)
            return; // no night line (the familiar) or no such night: the day part was all
        const int character = ToStage(self->currentNPC1);
        const int place = self->currentLocation;
        const bool night = self->currentIsNight;
        // The day part left the character standing in the middle, so a change of portrait is
        // enough and no second entrance is needed.
        Stage().ChangePortrait(character, line->sprites);
        self->AddPortraitDebug(*line);
        Stage().Say(line->text, [self, character, place, night] {
            Stage().Hide(character, Spot::OffRight, [self, place, night] {
                Stage().FadeView(place, night, false, [self] {
                    if (self)
                        self->ClearPortraitDebug();
                });
            });
        });
    });
}

void BoardGameTests::RunSivvelEncounter() {
    // Advances before the checks, so a run that stops early uses up a courtier too. From 0 the
    // lose lines come in the order Brathwen, Pellis, Draxine, Quennick, the last when 3 wraps to
    // 0.
    nextSivvelCourtier = (nextSivvelCourtier + 1) % 4;
    if (!CheckBackground())
        return;
    auto opening = Stage().FamiliarLine("dialogue", currentLocation, currentIsNight);
    auto closing = Stage().FamiliarLine(currentIsWin ? "win" : FamiliarLoseLine(nextSivvelCourtier), currentLocation,
                                        currentIsNight);
    // Both lines are required before anything is shown, so a scene cannot open and then lack its
    // ending.
    if (!opening || !closing) {
        Logger::LogWarning("No familiar lines at " + PlaceName(currentLocation));
        return;
    }
    const int character = ToStage(kSivvel);
    const int place = currentLocation;
    const bool night = currentIsNight;
    AddPortraitDebug(*opening);
    Engine::Ref<BoardGameTests> self(this);
    Stage().FadeView(place, night, true, [] {});
    Stage().Show(character, opening->sprites, Spot::OffRight, Spot::Middle, false,
                 [self, opening = *opening, closing = *closing, character, place, night] {
                     Stage().Say(opening.text, [self, closing, character, place, night] {
                         Stage().ChangePortrait(character, closing.sprites);
                         if (self)
                             self->AddPortraitDebug(closing);
                         Stage().Say(closing.text, [self, character, place, night] {
                             Stage().Hide(character, Spot::OffRight, [self, place, night] {
                                 Stage().FadeView(place, night, false, [self] {
                                     if (self)
                                         self->ClearPortraitDebug();
                                 });
                             });
                         });
                     });
                 });
}

void BoardGameTests::RunNPCsMeetEncounter() {
    if (currentNPC1 == currentNPC2) {
        // One stage character cannot stand on both sides of a meeting.
        Logger::LogWarning("A meeting needs two characters, not " + CharacterName(currentNPC1) + " twice");
        return;
    }
    const Arrangement at = ArrangeMeeting(currentNPC1, currentNPC2);
    auto text = Stage().MeetingText(currentLocation, currentIsNight, at.left, at.right);
    if (!text)
        return;
    // The text names its speakers by avatar and need not follow the left and right order, so the
    // lines are matched to the sides by name. If the left character turns out to be npc2,
    // firstLine is npc2's and secondLine is npc1's.
    const std::string firstAvatar = Stage().Avatar(at.left);
    const IEncounterPreview::Line firstLine = text->npc1.speaker == firstAvatar ? text->npc1 : text->npc2;
    const IEncounterPreview::Line secondLine = text->npc1.speaker == Stage().Avatar(at.right) ? text->npc1 : text->npc2;
    AddPortraitDebug(firstLine);
    AddPortraitDebug(secondLine);
    const bool firstSpeaksFirst = firstAvatar == text->npc1.speaker;
    const int left = ToStage(at.left), right = ToStage(at.right);
    const int place = currentLocation;
    const bool night = currentIsNight;
    Engine::Ref<BoardGameTests> self(this);
    Stage().FadeView(place, night, true, [] {});
    // Undoes that sorting for the speech: when the left character is not npc1, the right one's
    // line comes first, so npc1 opens the talk from either side.
    auto speak = [self, firstLine, secondLine, firstSpeaksFirst, left, right, place, night] {
        const auto& one = firstSpeaksFirst ? firstLine : secondLine;
        const auto& other = firstSpeaksFirst ? secondLine : firstLine;
        Stage().Say(one.text, [self, other, left, right, place, night] {
            Stage().Say(other.text, [self, left, right, place, night] {
                Stage().Hide(left, Spot::OffLeft, [] {});
                // The fade-out hangs on the right character's exit alone; the left exit runs
                // beside it with an empty callback.
                Stage().Hide(right, Spot::OffRight, [self, place, night] {
                    Stage().FadeView(place, night, false, [self] {
                        if (self)
                            self->ClearPortraitDebug();
                    });
                });
            });
        });
    };
    // The talk is attached to one entrance only. Giving speak to both would run the dialogue
    // twice.
    Stage().Show(right, secondLine.sprites, Spot::OffRight, Spot::Right, false, speak);
    Stage().Show(left, firstLine.sprites, Spot::OffLeft, Spot::Left, true, [] {});
    // Drawing order is settled after both characters have been put on stage. A front of -1 leaves
    // it as it is.
    if (at.front >= 0)
        Stage().BringToFront(ToStage(at.front));
}

} // namespace Talvorin
