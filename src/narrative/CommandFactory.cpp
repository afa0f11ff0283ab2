#include "narrative/CommandFactory.h"

#include <functional>
#include <utility>

#include "engine/scenefile/SceneName.h"
#include "engine/scenefile/SceneNameTable.h"
#include "engine/ui/RichText.h"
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

// Typed field reads over a checked command.
struct Fields {
    Fields(const Engine::SceneFields& commandFields, const SceneObjects& sceneObjects, CommandStore& commandStore)
        : fields(commandFields), objects(sceneObjects), store(commandStore) {
        for (const auto& field : fields.All())
            present |= Mark(field.Name());
    }

    const Engine::SceneFields& fields;
    const SceneObjects& objects;
    CommandStore& store;
    // A mark per field name the command holds: most names a maker asks for are absent, and
    // this tells so without a look at each field.
    std::uint64_t present = 0;

    static std::uint64_t Mark(std::string_view name) {
        return name.empty() ? 1
                            : std::uint64_t(1) << ((name.size() * 7 + static_cast<unsigned char>(name.back())) % 64);
    }

    template <class C>
    std::unique_ptr<C, CommandDelete> New() const {
        return store.Make<C>();
    }
    // A text the command only reads: kept in the store beside it, no allocation of its own.
    std::string_view KeptText(std::string_view name) const {
        const Engine::SceneValue* value = Find(name);
        return value ? store.Keep(value->AsText()) : std::string_view();
    }

    const Engine::SceneValue* Find(std::string_view name) const {
        return (present & Mark(name)) ? fields.Find(name) : nullptr;
    }
    std::string Text(std::string_view name, std::string fallback = {}) const {
        const Engine::SceneValue* value = Find(name);
        return value ? value->AsString() : fallback;
    }
    std::string_view TextView(std::string_view name) const { return fields[name].AsText(); }
    // For names only compared, not kept: no copy.
    std::string_view Word(std::string_view name, std::string_view fallback = {}) const {
        const Engine::SceneValue* value = Find(name);
        return value ? value->AsText() : fallback;
    }
    bool Bool(std::string_view name, bool fallback) const {
        const Engine::SceneValue* value = Find(name);
        return value ? value->AsBool() : fallback;
    }
    std::int32_t Int(std::string_view name, std::int32_t fallback) const {
        const Engine::SceneValue* value = Find(name);
        return value ? std::int32_t(value->AsInt()) : fallback;
    }
    float Float(std::string_view name, float fallback) const {
        const Engine::SceneValue* value = Find(name);
        return value ? float(value->AsNumber()) : fallback;
    }
    template <class E>
    E Enum(std::string_view name, E fallback) const {
        const Engine::SceneValue* value = Find(name);
        if (!value)
            return fallback;
        return Runtime::ParseEnum<E>(value->AsText()).value_or(fallback);
    }
    Block* BlockRef(std::string_view name) const {
        const Engine::SceneValue* value = Find(name);
        return value ? objects.flowchart->FindBlock(value->AsText()) : nullptr;
    }
    Variable* VariableRef(std::string_view name) const {
        const Engine::SceneValue* value = Find(name);
        return value ? objects.flowchart->GetVariable(value->AsText()) : nullptr;
    }
    template <class T>
    T* Named(const std::map<std::string, T*, std::less<>>& named, std::string_view name) const {
        const Engine::SceneValue* value = Find(name);
        if (!value)
            return nullptr;
        // A scene's few characters and dialogs: a look at each beats the tree's comparisons.
        if (named.size() <= 16) {
            for (const auto& [key, object] : named) {
                if (Engine::SameName(key, value->AsText()))
                    return object;
            }
            return nullptr;
        }
        return SceneObjects::Find(named, value->AsText());
    }
    Stage* StageRef(std::string_view name) const { return Named(objects.stages, name); }
    std::vector<Engine::GameObject*> ObjectList(std::string_view name) const {
        std::vector<Engine::GameObject*> list;
        for (const Engine::SceneValue& entry : fields[name].Items())
            list.push_back(SceneObjects::Find(objects.objects, entry.AsText()));
        return list;
    }
    std::vector<std::string> TextList(std::string_view name) const {
        std::vector<std::string> list;
        for (const Engine::SceneValue& entry : fields[name].Items())
            list.push_back(entry.AsString());
        return list;
    }
    Engine::Vector2 Vector(std::string_view name) const {
        const auto items = fields[name].Items();
        return items.size() < 2 ? Engine::Vector2{}
                                : Engine::Vector2{float(items[0].AsNumber()), float(items[1].AsNumber())};
    }
    Engine::Color ColorOf(std::string_view name, Engine::Color fallback) const {
        const Engine::SceneValue* value = Find(name);
        if (!value)
            return fallback;
        const auto c = Engine::ParseRichTextColor(value->AsText());
        return c ? Engine::Color{c->r, c->g, c->b, c->a} : fallback;
    }
    Character* CharacterRef(std::string_view name) const { return Named(objects.characters, name); }
    SayDialog* SayDialogRef(std::string_view name) const { return Named(objects.sayDialogs, name); }
    View* ViewRef(std::string_view name) const { return Named(objects.views, name); }
    MenuDialog* MenuDialogRef(std::string_view name) const { return Named(objects.menuDialogs, name); }
    // A literal of the type of the command's variable.
    VariableValue Value(const Variable* variable) const {
        const Engine::SceneValue* value = Find("value");
        const VariableType type = variable ? variable->Type() : VariableType::Boolean;
        if (!value) {
            switch (type) {
            case VariableType::Boolean: return false;
            case VariableType::Integer: return std::int32_t(0);
            case VariableType::Float: return 0.0f;
            case VariableType::String: return std::string();
            }
        }
        switch (type) {
        case VariableType::Boolean: return value->AsBool();
        case VariableType::Integer: return std::int32_t(value->AsInt());
        case VariableType::Float: return float(value->AsNumber());
        case VariableType::String: return value->AsString();
        }
        return false;
    }
};

template <class C>
CommandPtr ToView(const Fields& f) {
    auto c = f.New<C>();
    c->duration = f.Float("duration", 1);
    c->targetView = f.ViewRef("targetView");
    c->waitUntilFinished = f.Bool("waitUntilFinished", true);
    return c;
}

template <class C>
CommandPtr Condition(const Fields& f) {
    auto c = f.New<C>();
    c->variable = f.VariableRef("variable");
    c->compareOperator = f.Enum("compareOperator", CompareOperator::Equals);
    c->value = f.Value(c->variable);
    return c;
}

template <class S>
void FillSay(S& say, const Fields& f) {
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

void FillMenu(Menu& menu, const Fields& f) {
    menu.text = f.KeptText("text");
    menu.description = f.KeptText("description");
    menu.targetBlock = f.BlockRef("targetBlock");
    menu.hideIfVisited = f.Bool("hideIfVisited", false);
    menu.interactable = f.Bool("interactable", true);
    menu.setMenuDialog = f.MenuDialogRef("setMenuDialog");
    menu.choiceType = f.Enum("choiceType", Talvorin::MenuChoiceType::None);
    const std::string_view tier = f.Word("URPointWeightTier", "Low");
    menu.URPointWeightTier = tier == "High"     ? Menu::URTierWeight::High
                             : tier == "Medium" ? Menu::URTierWeight::Medium
                                                : Menu::URTierWeight::Low;
    menu.hideThisOption = f.Bool("hideThisOption", false);
}

using Maker = std::function<CommandPtr(const Fields&)>;

// The factory's own spelling of a type (which a command keeps as its name) and its maker.
struct TypeMaker {
    std::string_view type;
    Maker maker;
};

// By type, in the open-addressed table the reader uses for names: asked at every change of type.
const Engine::SceneNameTable<TypeMaker>& Makers() {
    static const std::pair<std::string_view, Maker> list[] = {
        {"If", [](const Fields& f) { return Condition<If>(f); }},
        {"ElseIf", [](const Fields& f) { return Condition<ElseIf>(f); }},
        {"While", [](const Fields& f) { return Condition<While>(f); }},
        {"Else", [](const Fields& f) { return f.New<Else>(); }},
        {"End", [](const Fields& f) { return f.New<End>(); }},
        {"Break", [](const Fields& f) { return f.New<Break>(); }},
        {"Call",
         [](const Fields& f) {
             auto c = f.New<Call>();
             c->targetBlock = f.BlockRef("targetBlock");
             c->startLabel = f.Text("startLabel");
             c->startIndex = f.Int("startIndex", 0);
             const std::string_view mode = f.Word("callMode", "Stop");
             c->callMode = mode == "Continue"            ? CallMode::Continue
                           : mode == "WaitUntilFinished" ? CallMode::WaitUntilFinished
                           : mode == "StopThenCall"      ? CallMode::StopThenCall
                                                         : CallMode::Stop;
             return c;
         }},
        {"Jump",
         [](const Fields& f) {
             auto c = f.New<Jump>();
             c->_targetLabel = f.Text("_targetLabel");
             return c;
         }},
        {"Label",
         [](const Fields& f) {
             auto c = f.New<Label>();
             c->key = f.Text("key");
             return c;
         }},
        {"Comment",
         [](const Fields& f) {
             auto c = f.New<Comment>();
             c->commenterName = f.Text("commenterName");
             c->commentText = f.Text("commentText");
             return c;
         }},
        {"Stop", [](const Fields& f) { return f.New<Stop>(); }},
        {"StopBlock",
         [](const Fields& f) {
             auto c = f.New<StopBlock>();
             c->blockName = f.Text("blockName");
             return c;
         }},
        {"StopFlowchart",
         [](const Fields& f) {
             auto c = f.New<StopFlowchart>();
             c->stopParentFlowchart = f.Bool("stopParentFlowchart", false);
             return c;
         }},
        {"Wait",
         [](const Fields& f) {
             auto c = f.New<Wait>();
             c->_duration = f.Float("_duration", 1.0f);
             return c;
         }},
        {"WaitFrames",
         [](const Fields& f) {
             auto c = f.New<WaitFrames>();
             c->frameCount = f.Int("frameCount", 1);
             return c;
         }},
        {"LoadScene",
         [](const Fields& f) {
             auto c = f.New<LoadScene>();
             c->_sceneName = f.Text("_sceneName");
             return c;
         }},
        {"Reset",
         [](const Fields& f) {
             auto c = f.New<Reset>();
             c->resetCommands = f.Bool("resetCommands", true);
             c->resetVariables = f.Bool("resetVariables", true);
             return c;
         }},
        {"SendMessage",
         [](const Fields& f) {
             auto c = f.New<SendMessage>();
             c->messageTarget = f.Word("messageTarget") == "AllFlowcharts" ? SendMessage::MessageTarget::AllFlowcharts
                                                                           : SendMessage::MessageTarget::SameFlowchart;
             c->_message = f.Text("_message");
             return c;
         }},
        {"DebugLog",
         [](const Fields& f) {
             auto c = f.New<DebugLog>();
             const std::string_view type = f.Word("logType", "Info");
             c->logType = type == "Error"     ? DebugLog::LogType::Error
                          : type == "Warning" ? DebugLog::LogType::Warning
                                              : DebugLog::LogType::Info;
             c->logMessage = f.Text("logMessage");
             return c;
         }},
        {"OpenURL",
         [](const Fields& f) {
             auto c = f.New<OpenURL>();
             c->url = f.Text("url");
             return c;
         }},
        {"SetVariable",
         [](const Fields& f) {
             auto c = f.New<SetVariable>();
             c->variable = f.VariableRef("variable");
             c->setOperator = f.Enum("setOperator", SetOperator::Assign);
             c->value = f.Value(c->variable);
             return c;
         }},
        {"RandomInteger",
         [](const Fields& f) {
             auto c = f.New<RandomInteger>();
             c->variable = f.VariableRef("variable");
             c->minValue = f.Int("minValue", 0);
             c->maxValue = f.Int("maxValue", 10);
             return c;
         }},
        {"RandomFloat",
         [](const Fields& f) {
             auto c = f.New<RandomFloat>();
             c->variable = f.VariableRef("variable");
             c->minValue = f.Float("minValue", 0);
             c->maxValue = f.Float("maxValue", 1);
             return c;
         }},
        {"Say",
         [](const Fields& f) {
             auto c = f.New<Say>();
             c->storyText = f.KeptText("storyText");
             FillSay(*c, f);
             return c;
         }},
        {"SayGendered",
         [](const Fields& f) {
             auto c = f.New<SayGendered>();
             c->storyTextTheyThem = f.KeptText("storyTextTheyThem");
             c->storyTextHeHim = f.KeptText("storyTextHeHim");
             c->storyTextSheHer = f.KeptText("storyTextSheHer");
             FillSay(*c, f);
             return c;
         }},
        {"Menu",
         [](const Fields& f) {
             auto c = f.New<Menu>();
             FillMenu(*c, f);
             return c;
         }},
        {"JuicyMenu",
         [](const Fields& f) {
             auto c = f.New<JuicyMenu>();
             FillMenu(*c, f);
             c->pricingTier = f.Int("pricingTier", -1);
             return c;
         }},
        {"SkinnedMenu",
         [](const Fields& f) {
             auto c = f.New<SkinnedMenu>();
             FillMenu(*c, f);
             c->skinnedBackground = f.Text("skinnedBackground");
             c->skinnedHighlightedSprite = f.Text("skinnedHighlightedSprite");
             c->skinnedPressedSprite = f.Text("skinnedPressedSprite");
             c->skinnedSelectedSprite = f.Text("skinnedSelectedSprite");
             c->skinnedDisabledSprite = f.Text("skinnedDisabledSprite");
             c->skinnedTextColor = f.Text("skinnedTextColor");
             return c;
         }},
        {"MenuTimer",
         [](const Fields& f) {
             auto c = f.New<MenuTimer>();
             c->_duration = f.Float("_duration", 1.0f);
             c->targetBlock = f.BlockRef("targetBlock");
             return c;
         }},
        {"MenuShuffle",
         [](const Fields& f) {
             auto c = f.New<MenuShuffle>();
             c->shuffleMode =
                 f.Text("shuffleMode", "Once") == "Every" ? MenuShuffle::Mode::Every : MenuShuffle::Mode::Once;
             c->seed = f.Int("seed", -1);
             return c;
         }},
        {"ClearMenu",
         [](const Fields& f) {
             auto c = f.New<ClearMenu>();
             c->menuDialog = f.MenuDialogRef("menuDialog");
             return c;
         }},
        {"SetMenuDialog",
         [](const Fields& f) {
             auto c = f.New<SetMenuDialog>();
             c->menuDialog = f.MenuDialogRef("menuDialog");
             return c;
         }},
        {"SetSayDialog",
         [](const Fields& f) {
             auto c = f.New<SetSayDialog>();
             c->sayDialog = f.SayDialogRef("sayDialog");
             return c;
         }},
        {"Conversation",
         [](const Fields& f) {
             auto c = f.New<Conversation>();
             c->conversationText = f.Text("conversationText");
             c->clearPrevious = f.Bool("clearPrevious", true);
             c->waitForInput = f.Bool("waitForInput", true);
             c->waitForSeconds = f.Float("waitForSeconds", 0);
             c->fadeWhenDone = f.Bool("fadeWhenDone", true);
             for (const auto& [name, character] : f.objects.characters)
                 c->characters.push_back(character);
             return c;
         }},
        {"EndRouteChapter", [](const Fields& f) { return f.New<EndRouteChapter>(); }},
        {"ShowNameDialog", [](const Fields& f) { return f.New<ShowNameDialog>(); }},
        {"UnlockIllustration",
         [](const Fields& f) {
             auto c = f.New<UnlockIllustration>();
             c->character = f.Enum("character", Talvorin::Characters::None);
             c->index = f.Int("index", 0);
             return c;
         }},
        {"UITransition", [](const Fields& f) { return f.New<UITransition>(); }},
        {"PlayMusic",
         [](const Fields& f) {
             auto c = f.New<PlayMusic>();
             c->musicClip = f.Text("musicClip");
             c->atTime = f.Float("atTime", 0);
             c->loop = f.Bool("loop", true);
             c->fadeDuration = f.Float("fadeDuration", 1);
             return c;
         }},
        {"StopMusic", [](const Fields& f) { return f.New<StopMusic>(); }},
        {"SetActive",
         [](const Fields& f) {
             auto c = f.New<SetActive>();
             c->targetGameObject = SceneObjects::Find(f.objects.objects, f.Text("targetGameObject"));
             c->activeState = f.Bool("activeState", true);
             return c;
         }},
        {"Portrait",
         [](const Fields& f) {
             auto c = f.New<Portrait>();
             c->stage = f.StageRef("stage");
             c->portraits = f.TextList("portraits");
             c->fromPosition = f.Text("fromPosition");
             c->toPosition = f.Text("toPosition");
             PortraitOptions& o = c->settings;
             o.character = f.CharacterRef("character");
             o.replacedCharacter = f.CharacterRef("replacedCharacter");
             o.offset = f.Enum("offset", PositionOffset::None);
             o.facing = f.Enum("facing", FacingDirection::None);
             o.useDefaultSettings = f.Bool("useDefaultSettings", true);
             o.fadeDuration = f.Float("fadeDuration", 0.5f);
             o.moveDuration = f.Float("moveDuration", 1.0f);
             o.shiftOffset = f.Vector("shiftOffset");
             o.move = f.Bool("move", false);
             o.shiftIntoPlace = f.Bool("shiftIntoPlace", false);
             o.waitUntilFinished = f.Bool("waitUntilFinished", false);
             o.display = f.Enum("display", DisplayType::None);
             return c;
         }},
        {"ControlStage",
         [](const Fields& f) {
             auto c = f.New<ControlStage>();
             c->stage = f.StageRef("stage");
             c->replacedStage = f.StageRef("replacedStage");
             c->useDefaultSettings = f.Bool("useDefaultSettings", true);
             c->fadeDuration = f.Float("fadeDuration", 0.5f);
             c->waitUntilFinished = f.Bool("waitUntilFinished", false);
             c->display = f.Enum("display", StageDisplayType::None);
             return c;
         }},
        {"FadeUI",
         [](const Fields& f) {
             auto c = f.New<FadeUI>();
             c->targetObjects = f.ObjectList("targetObjects");
             c->duration = f.Float("duration", 1);
             c->waitUntilFinished = f.Bool("waitUntilFinished", true);
             c->fadeMode = f.Enum("fadeMode", FadeUI::FadeMode::Alpha);
             c->targetColor = f.ColorOf("targetColor", Engine::Color::White());
             c->targetAlpha = f.Float("targetAlpha", 0);
             return c;
         }},
        {"SetInteractable",
         [](const Fields& f) {
             auto c = f.New<SetInteractable>();
             c->targetObjects = f.ObjectList("targetObjects");
             c->interactableState = f.Bool("interactableState", true);
             return c;
         }},
        {"SetCollider",
         [](const Fields& f) {
             auto c = f.New<SetCollider>();
             c->targetObjects = f.ObjectList("targetObjects");
             c->targetTag = f.Text("targetTag");
             c->activeState = f.Bool("activeState", false);
             return c;
         }},
        {"MoveToView", [](const Fields& f) { return ToView<MoveToView>(f); }},
        {"CrossFadeToView", [](const Fields& f) { return ToView<CrossFadeToView>(f); }},
        {"FadeToView",
         [](const Fields& f) {
             auto c = ToView<FadeToView>(f);
             auto& fade = static_cast<FadeToView&>(*c);
             fade.fadeOut = f.Bool("fadeOut", true);
             fade.fadeColor = f.ColorOf("fadeColor", Engine::Color(0, 0, 0, 1));
             fade.fadeTexture = f.Text("fadeTexture");
             return c;
         }},
        {"FadeScreen",
         [](const Fields& f) {
             auto c = f.New<FadeScreen>();
             c->duration = f.Float("duration", 1);
             c->targetAlpha = f.Float("targetAlpha", 1);
             c->waitUntilFinished = f.Bool("waitUntilFinished", true);
             c->fadeColor = f.ColorOf("fadeColor", Engine::Color(0, 0, 0, 1));
             c->fadeTexture = f.Text("fadeTexture");
             return c;
         }},
        {"ShakeCamera",
         [](const Fields& f) {
             auto c = f.New<ShakeCamera>();
             c->duration = f.Float("duration", 0.5f);
             if (const Engine::SceneValue* amount = f.Find("amount")) {
                 c->amountX = float(amount->Items()[0].AsNumber());
                 c->amountY = float(amount->Items()[1].AsNumber());
             }
             c->waitUntilFinished = f.Bool("waitUntilFinished", false);
             return c;
         }},
        {"StopAmbiance", [](const Fields& f) { return f.New<StopAmbiance>(); }},
        {"PlaySound",
         [](const Fields& f) {
             auto c = f.New<PlaySound>();
             c->soundClip = f.Text("soundClip");
             c->volume = f.Float("volume", 1);
             c->waitUntilFinished = f.Bool("waitUntilFinished", false);
             return c;
         }},
        {"PlayAmbianceSound",
         [](const Fields& f) {
             auto c = f.New<PlayAmbianceSound>();
             c->soundClip = f.Text("soundClip");
             c->volume = f.Float("volume", 1);
             c->loop = f.Bool("loop", true);
             return c;
         }},
        {"SetAudioVolume",
         [](const Fields& f) {
             auto c = f.New<SetAudioVolume>();
             c->volume = f.Float("volume", 1);
             c->fadeDuration = f.Float("fadeDuration", 1);
             c->waitUntilFinished = f.Bool("waitUntilFinished", true);
             return c;
         }},
        {"SetAudioPitch",
         [](const Fields& f) {
             auto c = f.New<SetAudioPitch>();
             c->pitch = f.Float("pitch", 1);
             c->fadeDuration = f.Float("fadeDuration", 1);
             c->waitUntilFinished = f.Bool("waitUntilFinished", true);
             return c;
         }},
    };
    static const Engine::SceneNameTable<TypeMaker> makers = [] {
        Engine::SceneNameTable<TypeMaker> table;
        for (const auto& [type, maker] : list)
            table.Insert(type, {type, maker});
        return table;
    }();
    return makers;
}

} // namespace

CommandPtr CommandFactory::Create(const Engine::SceneDocument::Command& data, const SceneObjects& objects,
                                  CommandStore& store, std::string& error) {
    // A scene's commands come in runs of one type: the last maker saves most lookups.
    thread_local std::string_view lastType;
    thread_local const Maker* lastMaker = nullptr;
    if (!lastMaker || !Engine::SameName(data.type, lastType)) {
        const TypeMaker* found = Makers().Find(data.type);
        if (!found) {
            error = "command type \"" + std::string(data.type) + "\" is not built by this engine yet";
            return nullptr;
        }
        lastType = found->type;
        lastMaker = &found->maker;
    }
    CommandPtr command = (*lastMaker)(Fields(data.fields, objects, store));
    command->SetItemId(data.itemId);
    command->SetIndentLevel(data.indentLevel);
    command->SetEnabled(data.enabled);
    command->SetTypeName(lastType);
    return command;
}

} // namespace Tessel
