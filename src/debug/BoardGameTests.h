#pragma once
// The encounter bench: plays any board-game encounter (day, night, the familiar, a meeting of
// two characters) on the dialogue stage for the place, characters, time and outcome chosen
// with its pickers, and lists which portrait parts each shown line used.

#include "core/debug/IEncounterPreview.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class TextLabel;
class Toggle;
} // namespace Engine

namespace Talvorin {

class DebugOptionPickerUI;

class BoardGameTests : public Engine::Cloneable<BoardGameTests> {
public:
    enum class TestType { None = 0, NPCMeet = 1, Sivvel = 2, Night = 3, Day = 4 };
    struct TestEvent {
        int npc0 = -1, npc1 = -1;
    };
    // Who stands where in a meeting, and who is drawn in front.
    struct Arrangement {
        int left = -1, right = -1, front = -1;
    };
    static constexpr int kNoPlace = -1;
    static constexpr int kKeshsSanctuary = 3;
    static constexpr int kKesh = 1, kCorvan = 2, kVilme = 3, kSivvel = 4, kTharro = 5;

    Engine::Ref<Engine::Button> runButton;
    Engine::Ref<Engine::TextLabel> debugPortraitText;
    Engine::Ref<Engine::Toggle> dayEncounterMode, nightEncounterMode, sivvelEncounterMode, npcsMeetEncounterMode;
    Engine::Ref<DebugOptionPickerUI> locationPicker, npc1Picker, npc2Picker, nightPicker, winPicker, nightIndexPicker;

    TestType currentTestMode = TestType::None;
    bool currentIsNight = false;
    int currentLocation = kKeshsSanctuary;
    bool currentIsWin = false;
    int currentNPC1 = kKesh;
    int currentNPC2 = kVilme;
    int currentNightIndex = 0;
    std::vector<int> listOfLocations;
    std::vector<int> listOfCharacters;
    std::vector<std::string> debugPortraitInfo;
    static int nextSivvelCourtier;

    void Start() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void SwitchMode(TestType type);
    void Run();
    void RunDayEncounter(bool hideWhenDone, std::function<void()> followUp);
    void RunNightEncounter();
    void RunSivvelEncounter();
    void RunNPCsMeetEncounter();
    void AddPortraitDebug(const IEncounterPreview::Line& line);
    void ClearPortraitDebug();

    static Arrangement ArrangeMeeting(int first, int second);
    // The familiar's losing line for a courtier (0 to 3).
    static const char* FamiliarLoseLine(int courtier);
    static std::string PlaceName(int place);
    static std::string CharacterName(int character);
    // The dialogue-stage character (TarotCharacters) of a board character; 0 for any other.
    static int ToStage(int character);

    static void BuildScene();

private:
    bool CheckBackground() const;
    void ShowReport();
};

} // namespace Talvorin
