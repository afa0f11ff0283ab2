/*
 * Plays and records a story run from inside the game loop. Install puts one driver component on an
 * object of its own and copies the switches into it; from then on Update answers dialogs, taps
 * lines and picks options, one step per frame. The log is written from the narrative log's event
 * and the dump when the application quits, so neither depends on Update. A priced pick spans
 * frames: Update notes it in mSpendPending, and the next Update starts looking for the button that
 * confirms it.
 */
#include "StoryDebugDriver.h"

#include <nlohmann/json.hpp>

#include <type_traits>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "narrative/Block.h"
#include "narrative/Character.h"
#include "narrative/Flowchart.h"
#include "narrative/MenuDialog.h"
#include "narrative/MusicManager.h"
#include "narrative/NarrativeLog.h"
#include "narrative/SayDialog.h"
#include "narrative/Stage.h"
#include "narrative/Variable.h"
#include "runtime/Enum.h"
#include "ui/ModalDialog.h"
#include "ui/NameDialog.h"

namespace Talvorin {

namespace {

using Json = nlohmann::json;

Json ValueJson(const Tessel::VariableValue& value) {
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Numbers and bools keep their JSON type, and strings go in as they are. The other
            // kinds are written as the text Variable::ToText gives, so the dump needs no case for
            // each of them.
            if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
                return Json(v);
            else
                return Json(Tessel::Variable::ToText(value));
        },
        value);
}

Json SourceJson(const Engine::AudioSource& source, const std::string& clip) {
    return {{"clip", clip}, {"playing", source.isPlaying()}, {"muted", source.mute()}};
}

} // namespace

// The picks are tested for being given, not for having entries: an empty list still makes a
// driver, which then taps lines and leaves the menus alone.
void StoryDebugDriver::Install(const LaunchOptions& options) {
    if (!options.storyPicks && options.storyLog.empty() && !options.storyName && options.storyDump.empty())
        return;
    Engine::GameObject* object = Engine::GameObject::Create("@StoryDebugDriver");
    Engine::Object::DontDestroyOnLoad(object);
    auto& driver = object->AddComponent<StoryDebugDriver>();
    driver.mPicks = options.storyPicks;
    driver.mName = options.storyName;
    driver.mLogFile = options.storyLog;
    driver.mDumpFile = options.storyDump;
    // The lambda holds the driver's address, so the subscription is stored in that same driver.
    if (!options.storyLog.empty())
        driver.mLogAdded = Tessel::NarrativeLog::Instance().OnNarrativeAdded.Listen([&driver] { driver.WriteLog(); });
}

// Each new entry rewrites the whole history instead of appending, so the file is complete up to
// the latest entry even if the run stops early.
void StoryDebugDriver::WriteLog() const {
    if (!Engine::Files::WriteAllTextAtomic(mLogFile, Tessel::NarrativeLog::Instance().GetPrettyHistory(false)).ok())
        Engine::Debug::LogError("--story-log: cannot write " + mLogFile);
}

// Update calls this in each frame while a name is given. It returns until a dialog exists, has
// been initialised and has its input field. The name is never cleared, so a dialog that opens
// later gets the same answer.
void StoryDebugDriver::AnswerNameDialog() {
    NameDialog* dialog = Engine::GameObject::FindObjectOfType<NameDialog>();
    if (!dialog || !dialog->mbInit || !dialog->NameInput)
        return;
    dialog->NameInput->SetText(mName->first);
    // A pronoun set other than SheHer and HeHim falls to the "they" toggle.
    Engine::Toggle* toggle = mName->second == PronounSet::SheHer  ? dialog->ShePronounToggle.Get()
                             : mName->second == PronounSet::HeHim ? dialog->HePronounToggle.Get()
                                                                  : dialog->TheyPronounToggle.Get();
    if (toggle)
        toggle->SetIsOn(true);
    // ValidateData has to see the text and toggle set above; Confirm is reached only when it
    // accepts them.
    if (!dialog->ValidateData()) {
        Engine::Debug::LogWarning("--story-name: the name \"" + mName->first + "\" is empty in its safe form");
        return;
    }
    dialog->Confirm();
}

// Presses the first green button that is active and whose dialog isn't already being destroyed.
// The flag is cleared only after a press, so a dialog that isn't up yet is looked for again in the
// next frame.
void StoryDebugDriver::ConfirmSpend() {
    for (ModalDialog* dialog : Engine::GameObject::FindObjectsOfType<ModalDialog>()) {
        Engine::Button* confirm = dialog->greenButton0.Get();
        if (confirm && confirm->gameObject().activeInHierarchy() && !dialog->gameObject().IsDestroyPending()) {
            confirm->Press();
            mSpendPending = false;
            return;
        }
    }
}

// The spend is confirmed before the next option is picked, so a priced pick made at the end of one
// Update is first handled in the following one. Without picks only the name dialog is answered.
void StoryDebugDriver::Update() {
    if (mName)
        AnswerNameDialog();
    if (!mPicks)
        return;
    if (mSpendPending)
        ConfirmSpend();
    if (Tessel::SayDialog* say = Tessel::SayDialog::ActiveSayDialog(); say && say->writer.IsWaitingForInput())
        say->NextLine();
    Tessel::MenuDialog* menu = Tessel::MenuDialog::ActiveMenuDialog();
    if (!menu || !menu->IsShowing() || menu->Options().empty() || mNextPick >= mPicks->size())
        return;
    // The index moves on before the press, so a refused pick is used up. With picks 5 and 0, if
    // the menu refuses 5, the next Update tries 0 on it.
    const int pick = (*mPicks)[mNextPick++];
    // The bounds test must come before the indexing, since the number comes from the switch. A -1
    // becomes the largest size_t and fails the test, so it counts as unpriced.
    const bool priced = std::size_t(pick) < menu->Options().size() &&
                        menu->Options()[std::size_t(pick)].configuration.cost.value_or(0) > 0;
    if (!menu->Pick(std::size_t(pick)))
        Engine::Debug::LogWarning("--story-picks: option " + std::to_string(pick) + " of " +
                                  std::to_string(menu->Options().size()) + " cannot be pressed");
    else if (priced)
        mSpendPending = true; // the confirmation opens in this frame, if the setting asks for one
}

std::string StoryDebugDriver::DumpText() {
    Json dump;
    dump["scene"] = Engine::SceneManager::ActiveSceneName();
    Json blocks = Json::array();
    Json variables = Json::object();
    for (const Tessel::Flowchart* flowchart : Tessel::Flowchart::CachedFlowcharts()) {
        for (const Tessel::Block* block : flowchart->GetExecutingBlocks())
            blocks.push_back(
                {{"flowchart", flowchart->GetName()}, {"block", block->BlockName()}, {"itemId", block->ItemId()}});
        // Variables of all cached flowcharts share one object keyed by the variable's key alone.
        // If two flowcharts use the same key, the one visited later wins.
        for (const auto& variable : flowchart->Variables())
            variables[variable->Key()] = ValueJson(variable->Value());
    }
    dump["executingBlocks"] = blocks;
    // A missing dialog or camera is written as null, so a reader of the dump finds the same
    // top-level keys in every case.
    if (const Tessel::SayDialog* say = Tessel::SayDialog::ActiveSayDialog())
        dump["say"] = {{"name", say->NameText()}, {"text", say->StoryText()}};
    else
        dump["say"] = nullptr;
    Json characters = Json::array();
    if (const Tessel::Stage* stage = Tessel::Stage::GetActiveStage()) {
        for (const Tessel::Character* character : stage->charactersOnStage) {
            const Tessel::PortraitState& state = character->State();
            characters.push_back(
                {{"name", character->gameObject().name()},
                 {"position", state.position ? Json(state.position->gameObject().name()) : Json(nullptr)},
                 {"sprites", state.portraits},
                 {"facing", Runtime::EnumToString(state.facing)}});
        }
    }
    dump["characters"] = characters;
    if (const Engine::Camera* camera = Engine::Camera::main()) {
        const Engine::Vector3 p = camera->transform().position();
        dump["camera"] = {{"position", {p.x, p.y}}, {"size", camera->orthographicSize}};
    } else {
        dump["camera"] = nullptr;
    }
    const Tessel::MusicManager& music = Tessel::MusicManager::Instance();
    dump["music"] = SourceJson(music.Music(), music.MusicClipPath());
    dump["ambience"] = SourceJson(music.Ambiance(), music.AmbianceClipPath());
    dump["variables"] = variables;
    return dump.dump(2) + "\n";
}

void StoryDebugDriver::OnApplicationQuit() {
    if (mDumpFile.empty())
        return;
    if (!Engine::Files::WriteAllTextAtomic(mDumpFile, DumpText()).ok())
        Engine::Debug::LogError("--story-dump: cannot write " + mDumpFile);
}

} // namespace Talvorin
