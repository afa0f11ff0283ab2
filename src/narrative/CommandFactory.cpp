/*
 * Turns the commands of a scene document into command objects. The type name selects a maker from
 * one table, the maker creates the command and fills it from the scene's fields, using a default
 * for most fields left out, and Create then adds what commands of all types share: id, indent,
 * enabled flag and type name. The table is put together on first use from the list below and six
 * lists defined elsewhere. Builds and Create ask the same table, so they agree on which types are
 * known. Create also remembers its last maker, separately for each thread.
 */
#include "narrative/CommandFactory.h"

#include <span>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scenefile/SceneName.h"
#include "engine/scenefile/SceneNameTable.h"
#include "engine/ui/RichText.h"
#include "engine/world/Camera.h"
#include "narrative/CommandFields.h"
#include "narrative/Flowchart.h"
#include "narrative/Stage.h"
#include "narrative/commands/Break.h"
#include "narrative/commands/Call.h"
#include "narrative/commands/ClearMenu.h"
#include "narrative/commands/Comment.h"
#include "narrative/commands/ControlStage.h"
#include "narrative/commands/Conversation.h"
#include "narrative/commands/CrossFadeToView.h"
#include "narrative/commands/DebugLog.h"
#include "narrative/commands/Else.h"
#include "narrative/commands/ElseIf.h"
#include "narrative/commands/End.h"
#include "narrative/commands/EndRouteChapter.h"
#include "narrative/commands/FadeScreen.h"
#include "narrative/commands/FadeToView.h"
#include "narrative/commands/FadeUI.h"
#include "narrative/commands/If.h"
#include "narrative/commands/JuicyMenu.h"
#include "narrative/commands/Jump.h"
#include "narrative/commands/Label.h"
#include "narrative/commands/LoadScene.h"
#include "narrative/commands/MenuShuffle.h"
#include "narrative/commands/MenuTimer.h"
#include "narrative/commands/MoveToView.h"
#include "narrative/commands/OpenURL.h"
#include "narrative/commands/PlayAmbianceSound.h"
#include "narrative/commands/PlayMusic.h"
#include "narrative/commands/PlaySound.h"
#include "narrative/commands/Portrait.h"
#include "narrative/commands/RandomFloat.h"
#include "narrative/commands/RandomInteger.h"
#include "narrative/commands/Reset.h"
#include "narrative/commands/SayGendered.h"
#include "narrative/commands/SendMessage.h"
#include "narrative/commands/SetActive.h"
#include "narrative/commands/SetAudioPitch.h"
#include "narrative/commands/SetAudioVolume.h"
#include "narrative/commands/SetCollider.h"
#include "narrative/commands/SetInteractable.h"
#include "narrative/commands/SetMenuDialog.h"
#include "narrative/commands/SetSayDialog.h"
#include "narrative/commands/SetVariable.h"
#include "narrative/commands/ShakeCamera.h"
#include "narrative/commands/ShowNameDialog.h"
#include "narrative/commands/SkinnedMenu.h"
#include "narrative/commands/Stop.h"
#include "narrative/commands/StopAmbiance.h"
#include "narrative/commands/StopBlock.h"
#include "narrative/commands/StopFlowchart.h"
#include "narrative/commands/StopMusic.h"
#include "narrative/commands/UITransition.h"
#include "narrative/commands/UnlockIllustration.h"
#include "narrative/commands/Wait.h"
#include "narrative/commands/WaitFrames.h"
#include "narrative/commands/While.h"
#include "runtime/Enum.h"

namespace Tessel {

namespace {

// Serves the commands that go to a view, so C needs these four members. The result is a plain
// CommandPtr: a maker with further fields to fill, such as FadeToView's, has to cast back to its
// own type.
template <class C>
CommandPtr ToView(const CommandFields& f) {
    auto c = f.New<C>();
    c->duration = f.Float("duration", 1);
    c->targetView = f.ViewRef("targetView");
    c->waitUntilFinished = f.Bool("waitUntilFinished", true);
    c->targetCamera = f.CameraRef("targetCamera");
    return c;
}

// If, ElseIf and While differ only in their class, so they share this maker and read the same
// three fields with the same defaults.
template <class C>
CommandPtr Condition(const CommandFields& f) {
    auto c = f.New<C>();
    c->variable = f.VariableRef("variable");
    c->compareOperator = f.Enum("compareOperator", CompareOperator::Equals);
    // Read last because Operand is given the variable that was resolved two lines up; moved above
    // that line, it would receive the member's initial value instead.
    c->value = f.Operand(c->variable);
    return c;
}

// Fills what Say and SayGendered have in common. The spoken text is left to the callers, since one
// has a single text and the other has three.
template <class S>
void FillSay(S& say, const CommandFields& f) {
    // These three texts go into the store as one value, and only if at least one has content. With
    // only a portrait given, the stored value has that text and two empty ones; with none given,
    // `extras` keeps its initial value and nothing is stored.
    const Say::Extras extras{f.KeptText("description"), f.KeptText("portrait"), f.KeptText("voiceOverClip")};
    if (!extras.description.empty() || !extras.portrait.empty() || !extras.voiceOverClip.empty())
        say.extras = f.store.KeepValue(extras);
    say.character = f.CharacterRef("character");
    say.showAlways = f.Bool("showAlways", true);
    say.showCount = f.Int("showCount", 1);
    say.extendPrevious = f.Bool("extendPrevious", false);
    say.fadeWhenDone = f.Bool("fadeWhenDone", true);
    say.waitForClick = f.Bool("waitForClick", true);
    say.stopVoiceover = f.Bool("stopVoiceover", true);
    say.waitForVO = f.Bool("waitForVO", false);
    say.setSayDialog = f.SayDialogRef("setSayDialog");
}

// Takes the base class, so the makers of Menu, JuicyMenu and SkinnedMenu can all pass their
// command and then set the fields that are theirs alone. A field added here reaches all three
// types.
void FillMenu(Menu& menu, const CommandFields& f) {
    menu.text = f.KeptText("text");
    menu.description = f.KeptText("description");
    menu.targetBlock = f.BlockRef("targetBlock");
    menu.hideIfVisited = f.Bool("hideIfVisited", false);
    menu.interactable = f.Bool("interactable", true);
    menu.setMenuDialog = f.MenuDialogRef("setMenuDialog");
    menu.choiceType = f.Enum("choiceType", Talvorin::MenuChoiceType::None);
    // Only "High" and "Medium" are told apart from the rest: a missing field, "Low" and an unknown
    // word all end as Low, with no error reported.
    const std::string_view tier = f.Word("URPointWeightTier", "Low");
    menu.URPointWeightTier = tier == "High"     ? Menu::URTierWeight::High
                             : tier == "Medium" ? Menu::URTierWeight::Medium
                                                : Menu::URTierWeight::Low;
    menu.hideThisOption = f.Bool("hideThisOption", false);
}

// The factory's own spelling of a type (which a command keeps as its name) and its maker.
struct TypeMaker {
    // Neither member owns anything. The name is a view and the maker a pointer, both into a
    // CommandMakerEntry, which therefore has to outlive the table.
    std::string_view type;
    const CommandMaker* maker;
};

// By type, in the open-addressed table the reader uses for names: asked at every change of type.
const Engine::SceneNameTable<TypeMaker>& Makers() {
    // Static because the table below keeps the address of each entry's maker; an ordinary local
    // array would be gone after the first call. To add a type, add an entry whose name is spelled
    // as in the scene data.
    static const CommandMakerEntry list[] = {
        {"If", [](const CommandFields& f) { return Condition<If>(f); }},
        {"ElseIf", [](const CommandFields& f) { return Condition<ElseIf>(f); }},
        {"While", [](const CommandFields& f) { return Condition<While>(f); }},
        {"Else", [](const CommandFields& f) { return f.New<Else>(); }},
        {"End", [](const CommandFields& f) { return f.New<End>(); }},
        {"Break", [](const CommandFields& f) { return f.New<Break>(); }},
        {"Call",
         [](const CommandFields& f) {
             auto c = f.New<Call>();
             c->targetBlock = f.BlockRef("targetBlock");
             c->startLabel = f.Text("startLabel");
             c->startIndex = f.Int("startIndex", 0);
             // Three modes are recognised by name and anything else becomes Stop, so a mode added
             // to CallMode also needs a line here, or scenes that use it will get Stop.
             const std::string_view mode = f.Word("callMode", "Stop");
             c->callMode = mode == "Continue"            ? CallMode::Continue
                           : mode == "WaitUntilFinished" ? CallMode::WaitUntilFinished
                           : mode == "StopThenCall"      ? CallMode::StopThenCall
                                                         : CallMode::Stop;
             return c;
         }},
        {"Jump",
         [](const CommandFields& f) {
             auto c = f.New<Jump>();
             c->_targetLabel = f.Text("_targetLabel");
             return c;
         }},
        {"Label",
         [](const CommandFields& f) {
             auto c = f.New<Label>();
             c->key = f.Text("key");
             return c;
         }},
        {"Comment",
         [](const CommandFields& f) {
             auto c = f.New<Comment>();
             c->commenterName = f.Text("commenterName");
             c->commentText = f.Text("commentText");
             return c;
         }},
        {"Stop", [](const CommandFields& f) { return f.New<Stop>(); }},
        {"StopBlock",
         [](const CommandFields& f) {
             auto c = f.New<StopBlock>();
             c->blockName = f.Text("blockName");
             return c;
         }},
        {"StopFlowchart",
         [](const CommandFields& f) {
             auto c = f.New<StopFlowchart>();
             c->stopParentFlowchart = f.Bool("stopParentFlowchart", false);
             return c;
         }},
        {"Wait",
         [](const CommandFields& f) {
             auto c = f.New<Wait>();
             c->_duration = f.Float("_duration", 1.0f);
             return c;
         }},
        {"WaitFrames",
         [](const CommandFields& f) {
             auto c = f.New<WaitFrames>();
             c->frameCount = f.Int("frameCount", 1);
             return c;
         }},
        {"LoadScene",
         [](const CommandFields& f) {
             auto c = f.New<LoadScene>();
             c->_sceneName = f.Text("_sceneName");
             return c;
         }},
        {"Reset",
         [](const CommandFields& f) {
             auto c = f.New<Reset>();
             // Both parts are on unless the scene turns one off, so a Reset without fields asks
             // for commands and variables alike.
             c->resetCommands = f.Bool("resetCommands", true);
             c->resetVariables = f.Bool("resetVariables", true);
             return c;
         }},
        {"SendMessage",
         [](const CommandFields& f) {
             auto c = f.New<SendMessage>();
             // The wide target has to be asked for by its exact word; anything else keeps the
             // message to SameFlowchart.
             c->messageTarget = f.Word("messageTarget") == "AllFlowcharts" ? SendMessage::MessageTarget::AllFlowcharts
                                                                           : SendMessage::MessageTarget::SameFlowchart;
             c->_message = f.Text("_message");
             return c;
         }},
        {"DebugLog",
         [](const CommandFields& f) {
             auto c = f.New<DebugLog>();
             // "Info" is the default as well as the result for an unknown word, so a log command
             // always has a valid type.
             const std::string_view type = f.Word("logType", "Info");
             c->logType = type == "Error"     ? DebugLog::LogType::Error
                          : type == "Warning" ? DebugLog::LogType::Warning
                                              : DebugLog::LogType::Info;
             c->logMessage = f.Text("logMessage");
             return c;
         }},
        {"OpenURL",
         [](const CommandFields& f) {
             auto c = f.New<OpenURL>();
             c->url = f.Text("url");
             return c;
         }},
        {"SetVariable",
         [](const CommandFields& f) {
             auto c = f.New<SetVariable>();
             c->variable = f.VariableRef("variable");
             c->setOperator = f.Enum("setOperator", SetOperator::Assign);
             // As in Condition, the operand depends on the variable, so `variable` must be set
             // before this line.
             c->value = f.Operand(c->variable);
             return c;
         }},
        {"RandomInteger",
         [](const CommandFields& f) {
             auto c = f.New<RandomInteger>();
             c->variable = f.VariableRef("variable");
             // Without bounds in the scene the range is 0 to 10, whereas RandomFloat below falls
             // back to 0 to 1.
             c->minValue = f.Int("minValue", 0);
             c->maxValue = f.Int("maxValue", 10);
             return c;
         }},
        {"RandomFloat",
         [](const CommandFields& f) {
             auto c = f.New<RandomFloat>();
             c->variable = f.VariableRef("variable");
             c->minValue = f.Float("minValue", 0);
             c->maxValue = f.Float("maxValue", 1);
             return c;
         }},
        {"Say",
         [](const CommandFields& f) {
             auto c = f.New<Say>();
             c->storyText = f.KeptText("storyText");
             FillSay(*c, f);
             return c;
         }},
        {"SayGendered",
         [](const CommandFields& f) {
             auto c = f.New<SayGendered>();
             // Three wordings of one line, kept side by side; which of them is used is not decided
             // while building. The remaining fields are the same as for Say.
             c->storyTextTheyThem = f.KeptText("storyTextTheyThem");
             c->storyTextHeHim = f.KeptText("storyTextHeHim");
             c->storyTextSheHer = f.KeptText("storyTextSheHer");
             FillSay(*c, f);
             return c;
         }},
        {"Menu",
         [](const CommandFields& f) {
             auto c = f.New<Menu>();
             FillMenu(*c, f);
             return c;
         }},
        {"JuicyMenu",
         [](const CommandFields& f) {
             auto c = f.New<JuicyMenu>();
             FillMenu(*c, f);
             // The value -1 when the field is missing keeps "no tier given" distinct from a tier
             // of 0.
             c->pricingTier = f.Int("pricingTier", -1);
             return c;
         }},
        {"SkinnedMenu",
         [](const CommandFields& f) {
             auto c = f.New<SkinnedMenu>();
             FillMenu(*c, f);
             // The sprites and the text colour are passed on as text and nothing is loaded or
             // parsed here. That differs from FadeUI, whose colour is already turned into an
             // Engine::Color by its maker.
             c->skinnedBackground = f.Text("skinnedBackground");
             c->skinnedHighlightedSprite = f.Text("skinnedHighlightedSprite");
             c->skinnedPressedSprite = f.Text("skinnedPressedSprite");
             c->skinnedSelectedSprite = f.Text("skinnedSelectedSprite");
             c->skinnedDisabledSprite = f.Text("skinnedDisabledSprite");
             c->skinnedTextColor = f.Text("skinnedTextColor");
             return c;
         }},
        {"MenuTimer",
         [](const CommandFields& f) {
             auto c = f.New<MenuTimer>();
             c->_duration = f.Float("_duration", 1.0f);
             c->targetBlock = f.BlockRef("targetBlock");
             return c;
         }},
        {"MenuShuffle",
         [](const CommandFields& f) {
             auto c = f.New<MenuShuffle>();
             // Only the word "Every" selects Every; a missing or different value gives Once.
             c->shuffleMode =
                 f.Text("shuffleMode", "Once") == "Every" ? MenuShuffle::Mode::Every : MenuShuffle::Mode::Once;
             c->seed = f.Int("seed", -1);
             return c;
         }},
        {"ClearMenu",
         [](const CommandFields& f) {
             auto c = f.New<ClearMenu>();
             c->menuDialog = f.MenuDialogRef("menuDialog");
             return c;
         }},
        {"SetMenuDialog",
         [](const CommandFields& f) {
             auto c = f.New<SetMenuDialog>();
             c->menuDialog = f.MenuDialogRef("menuDialog");
             return c;
         }},
        {"SetSayDialog",
         [](const CommandFields& f) {
             auto c = f.New<SetSayDialog>();
             c->sayDialog = f.SayDialogRef("sayDialog");
             return c;
         }},
        {"Conversation",
         [](const CommandFields& f) {
             auto c = f.New<Conversation>();
             c->conversationText = f.Text("conversationText");
             c->clearPrevious = f.Bool("clearPrevious", true);
             c->waitForInput = f.Bool("waitForInput", true);
             c->waitForSeconds = f.Float("waitForSeconds", 0);
             c->fadeWhenDone = f.Bool("fadeWhenDone", true);
             // The conversation gets all characters known to `objects`, not just those its text
             // mentions, because the text is not parsed here. The names used as keys are dropped
             // and the list is filled at this moment, so characters registered after this command
             // is built are not in it.
             for (const auto& [name, character] : f.objects.characters)
                 c->characters.push_back(character);
             return c;
         }},
        {"EndRouteChapter", [](const CommandFields& f) { return f.New<EndRouteChapter>(); }},
        {"ShowNameDialog", [](const CommandFields& f) { return f.New<ShowNameDialog>(); }},
        {"UnlockIllustration",
         [](const CommandFields& f) {
             auto c = f.New<UnlockIllustration>();
             // With no character in the scene data this is None, while `index` falls back to 0, so
             // the index alone does not show whether an illustration was named.
             c->character = f.Enum("character", Talvorin::Characters::None);
             c->index = f.Int("index", 0);
             return c;
         }},
        {"UITransition", [](const CommandFields& f) { return f.New<UITransition>(); }},
        {"PlayMusic",
         [](const CommandFields& f) {
             auto c = f.New<PlayMusic>();
             c->musicClip = f.Text("musicClip");
             c->atTime = f.Float("atTime", 0);
             c->loop = f.Bool("loop", true);
             // A fade of 1 applies when the scene is silent about it; music that should start
             // without a fade needs an explicit 0.
             c->fadeDuration = f.Float("fadeDuration", 1);
             return c;
         }},
        {"StopMusic", [](const CommandFields& f) { return f.New<StopMusic>(); }},
        {"SetActive",
         [](const CommandFields& f) {
             auto c = f.New<SetActive>();
             c->targetGameObject = f.ObjectRef("targetGameObject");
             c->activeState = f.Bool("activeState", true);
             return c;
         }},
        {"Portrait",
         [](const CommandFields& f) {
             auto c = f.New<Portrait>();
             c->stage = f.StageRef("stage");
             c->portraits = f.TextList("portraits");
             c->fromPosition = f.Text("fromPosition");
             c->toPosition = f.Text("toPosition");
             // A reference, not a copy: the assignments below have to land in the command's own
             // settings. The stage, the portrait names and the two positions sit on the command
             // itself.
             PortraitOptions& o = c->settings;
             o.character = f.CharacterRef("character");
             o.replacedCharacter = f.CharacterRef("replacedCharacter");
             o.offset = f.Enum("offset", PositionOffset::None);
             o.facing = f.Enum("facing", FacingDirection::None);
             // The durations below are read whatever this flag says; the maker passes on both and
             // does not choose between them.
             o.useDefaultSettings = f.Bool("useDefaultSettings", true);
             o.fadeDuration = f.Float("fadeDuration", 0.5f);
             o.moveDuration = f.Float("moveDuration", 1.0f);
             o.shiftOffset = f.Vector("shiftOffset");
             o.move = f.Bool("move", false);
             o.shiftIntoPlace = f.Bool("shiftIntoPlace", false);
             o.waitUntilFinished = f.Bool("waitUntilFinished", false);
             // None when left out, so the scene data has to name the display type for the command
             // to receive one.
             o.display = f.Enum("display", DisplayType::None);
             return c;
         }},
        {"ControlStage",
         [](const CommandFields& f) {
             auto c = f.New<ControlStage>();
             c->stage = f.StageRef("stage");
             c->replacedStage = f.StageRef("replacedStage");
             // These three defaults equal those of Portrait (default settings on, a fade of 0.5,
             // no waiting); keep them in step if stages and portraits are to go on starting from
             // the same values.
             c->useDefaultSettings = f.Bool("useDefaultSettings", true);
             c->fadeDuration = f.Float("fadeDuration", 0.5f);
             c->waitUntilFinished = f.Bool("waitUntilFinished", false);
             c->display = f.Enum("display", StageDisplayType::None);
             return c;
         }},
        {"FadeUI",
         [](const CommandFields& f) {
             auto c = f.New<FadeUI>();
             c->targetObjects = f.ObjectList("targetObjects");
             c->duration = f.Float("duration", 1);
             c->waitUntilFinished = f.Bool("waitUntilFinished", true);
             // Colour and alpha are both read in either case, so the mode does not limit which
             // fields are filled. With no fields beyond the targets, the command asks for Alpha
             // mode towards 0 over 1, a fade out.
             c->fadeMode = f.Enum("fadeMode", FadeUI::FadeMode::Alpha);
             c->targetColor = f.ColorOf("targetColor", Engine::Color::White());
             c->targetAlpha = f.Float("targetAlpha", 0);
             return c;
         }},
        {"SetInteractable",
         [](const CommandFields& f) {
             auto c = f.New<SetInteractable>();
             c->targetObjects = f.ObjectList("targetObjects");
             c->interactableState = f.Bool("interactableState", true);
             return c;
         }},
        {"SetCollider",
         [](const CommandFields& f) {
             auto c = f.New<SetCollider>();
             c->targetObjects = f.ObjectList("targetObjects");
             // Targets may come from the object list above, from this tag or from both; neither
             // excludes the other here.
             c->targetTag = f.Text("targetTag");
             // Off by default, unlike the field of the same name in SetActive: a SetCollider with
             // only its targets asks to switch colliders off.
             c->activeState = f.Bool("activeState", false);
             return c;
         }},
        {"MoveToView", [](const CommandFields& f) { return ToView<MoveToView>(f); }},
        {"CrossFadeToView", [](const CommandFields& f) { return ToView<CrossFadeToView>(f); }},
        {"FadeToView",
         [](const CommandFields& f) {
             auto c = ToView<FadeToView>(f);
             // The pointer from ToView is typed as Command, so the extra fields need this cast. It
             // holds because ToView<FadeToView> has just created exactly that class. `fade` refers
             // to the object that `c` owns and must not be used once `c` has been returned.
             auto& fade = static_cast<FadeToView&>(*c);
             fade.fadeOut = f.Bool("fadeOut", true);
             fade.fadeColor = f.ColorOf("fadeColor", Engine::Color(0, 0, 0, 1));
             fade.fadeTexture = f.Text("fadeTexture");
             return c;
         }},
        {"FadeScreen",
         [](const CommandFields& f) {
             auto c = f.New<FadeScreen>();
             c->duration = f.Float("duration", 1);
             // Together with the opaque black below, the default of 1 makes a FadeScreen without
             // fields a fade to full black. To bring the picture back, the scene has to give 0
             // explicitly.
             c->targetAlpha = f.Float("targetAlpha", 1);
             c->waitUntilFinished = f.Bool("waitUntilFinished", true);
             c->fadeColor = f.ColorOf("fadeColor", Engine::Color(0, 0, 0, 1));
             c->fadeTexture = f.Text("fadeTexture");
             return c;
         }},
        {"ShakeCamera",
         [](const CommandFields& f) {
             auto c = f.New<ShakeCamera>();
             c->duration = f.Float("duration", 0.5f);
             // The default amount is not here but in ShakeCamera: without the field, amountX and
             // amountY keep the values the class gives them. When given, it is a list with the
             // horizontal part first, so [1, 0.5] becomes amountX 1 and amountY 0.5.
             if (const Engine::SceneValue* amount = f.Find("amount")) {
                 c->amountX = float(amount->Items()[0].AsNumber());
                 c->amountY = float(amount->Items()[1].AsNumber());
             }
             // Off by default, while FadeScreen and the view commands have it on: a shake lets the
             // story run on unless the scene says otherwise.
             c->waitUntilFinished = f.Bool("waitUntilFinished", false);
             return c;
         }},
        {"StopAmbiance", [](const CommandFields& f) { return f.New<StopAmbiance>(); }},
        {"PlaySound",
         [](const CommandFields& f) {
             auto c = f.New<PlaySound>();
             c->soundClip = f.Text("soundClip");
             c->volume = f.Float("volume", 1);
             c->waitUntilFinished = f.Bool("waitUntilFinished", false);
             return c;
         }},
        {"PlayAmbianceSound",
         [](const CommandFields& f) {
             auto c = f.New<PlayAmbianceSound>();
             c->soundClip = f.Text("soundClip");
             c->volume = f.Float("volume", 1);
             // Ambiance repeats unless the scene turns this off; PlaySound reads no loop field but
             // can be told to wait for its end, which this command cannot.
             c->loop = f.Bool("loop", true);
             return c;
         }},
        {"SetAudioVolume",
         [](const CommandFields& f) {
             auto c = f.New<SetAudioVolume>();
             // Volume and pitch share one pattern: a target of 1 reached over 1, with waiting on.
             // A scene that only wants to start the change and go on has to turn waiting off.
             c->volume = f.Float("volume", 1);
             c->fadeDuration = f.Float("fadeDuration", 1);
             c->waitUntilFinished = f.Bool("waitUntilFinished", true);
             return c;
         }},
        {"SetAudioPitch",
         [](const CommandFields& f) {
             auto c = f.New<SetAudioPitch>();
             c->pitch = f.Float("pitch", 1);
             c->fadeDuration = f.Float("fadeDuration", 1);
             c->waitUntilFinished = f.Bool("waitUntilFinished", true);
             return c;
         }},
    };
    // C++ runs the initialiser of a static local once, even if several threads arrive here
    // together. Afterwards the table is const and is only read.
    static const Engine::SceneNameTable<TypeMaker> makers = [] {
        Engine::SceneNameTable<TypeMaker> table;
        // Takes a span so that lists of different lengths go through the same code. The entries
        // are not copied: the lists passed in must stay in memory as long as the table does, which
        // means to the end of the program.
        const auto add = [&table](std::span<const CommandMakerEntry> entries) {
            // The loop variable has to be a reference. With a copy, &entry.maker would point at an
            // object that is gone by the next turn, and the table would hold dangling pointers.
            for (const CommandMakerEntry& entry : entries)
                table.Insert(entry.type, {entry.type, &entry.maker});
        };
        // A group of makers takes effect only through a line here; without it, both Builds and
        // Create treat its types as unknown.
        add(list);
        add(ValueCommandMakers());
        add(StateCommandMakers());
        add(ObjectCommandMakers());
        add(InteractionCommandMakers());
        add(CameraCommandMakers());
        add(TextCommandMakers());
        return table;
    }();
    return makers;
}

} // namespace

// Builds no command and leaves Create's remembered maker alone, so a scene's types can be checked
// ahead of time without side effects on later builds.
bool CommandFactory::Builds(std::string_view type) { return Makers().Find(type) != nullptr; }

// Returns null and writes `error` for an unknown type. On success `error` is not touched, so
// callers should test the returned pointer and not the text. The command may hold texts kept in
// `store`, which therefore has to outlive it.
CommandPtr CommandFactory::Create(const Engine::SceneDocument::Command& data, const SceneObjects& objects,
                                  CommandStore& store, std::string& error) {
    // A scene's commands come in runs of one type: the last maker saves most lookups.
    thread_local std::string_view lastType;
    // Null until the first type is found on this thread, which is why it is tested before the
    // names are compared. It and `lastType` change only together; an unknown type returns earlier
    // and leaves both as they were.
    thread_local const CommandMaker* lastMaker = nullptr;
    // For the run Say, Say, Say, Wait, Say the table is asked at the first, fourth and fifth
    // command: three lookups for five commands.
    if (!lastMaker || !Engine::SameName(data.type, lastType)) {
        const TypeMaker* found = Makers().Find(data.type);
        if (!found) {
            error = "command type \"" + std::string(data.type) + "\" is not built by this engine yet";
            return nullptr;
        }
        // The table's spelling is kept, not `data.type`: this view lives on after the call and is
        // also given to the command, which stores only a pointer. A view into the scene data could
        // dangle once that data is released.
        lastType = found->type;
        lastMaker = found->maker;
    }
    // The CommandFields object is a temporary that ends with this statement, so a maker must not
    // leave a reference to it in the command. Makers also have to return a command, never null,
    // since the result is used straight away.
    CommandPtr command = (*lastMaker)(CommandFields(data.fields, objects, store));
    // Set after the maker has run, so these values win over anything it put there. The parent
    // block and the command index are not set here; until an owner supplies the block,
    // GetFlowchart on the new command gives null.
    command->SetItemId(data.itemId);
    command->SetIndentLevel(data.indentLevel);
    command->SetEnabled(data.enabled);
    command->SetTypeName(lastType);
    return command;
}

} // namespace Tessel
