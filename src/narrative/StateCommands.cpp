// Saved keys, scene and app, input and priority commands.

#include "narrative/CommandFields.h"
#include "narrative/commands/DeleteSaveKey.h"
#include "narrative/commands/Fullscreen.h"
#include "narrative/commands/GetAxis.h"
#include "narrative/commands/GetKey.h"
#include "narrative/commands/LoadVariable.h"
#include "narrative/commands/Quit.h"
#include "narrative/commands/ReloadScene.h"
#include "narrative/commands/SaveVariable.h"
#include "narrative/commands/SetMouseCursor.h"
#include "narrative/commands/SetSaveProfile.h"
#include "narrative/commands/TesselPriorityCount.h"
#include "narrative/commands/TesselPriorityDecrease.h"
#include "narrative/commands/TesselPriorityIncrease.h"
#include "narrative/commands/TesselPriorityReset.h"

namespace Tessel {

namespace {

// Serves commands whose maker sets no members: what CommandFields::New returns goes straight to
// the factory. ReloadScene, Quit and three of the priority commands use it.
template <class C>
CommandPtr Plain(const CommandFields& f) {
    return f.New<C>();
}

// Shared by SaveVariable and LoadVariable, so both read the same two field names. A type can use
// it only if it has `key` and `variable` members that accept these results.
template <class C>
CommandPtr KeyAndVariable(const CommandFields& f) {
    auto c = f.New<C>();
    c->key = f.Text("key");
    c->variable = f.VariableRef("variable");
    return c;
}

} // namespace

// Pairs each command type's name in a scene with the function that makes it. The table is a
// function-local static, so the returned span stays valid after the call. A maker captures nothing
// and works only from the CommandFields it is given.
std::span<const CommandMakerEntry> StateCommandMakers() {
    // Made on first use: the factory asks while building its table, not at start-up.
    static const CommandMakerEntry makers[] = {
        {"SaveVariable", KeyAndVariable<SaveVariable>},
        {"LoadVariable", KeyAndVariable<LoadVariable>},
        {"DeleteSaveKey",
         [](const CommandFields& f) {
             auto c = f.New<DeleteSaveKey>();
             c->key = f.Text("key");
             return c;
         }},
        {"SetSaveProfile",
         [](const CommandFields& f) {
             auto c = f.New<SetSaveProfile>();
             c->saveProfileName = f.Text("saveProfileName");
             return c;
         }},
        {"ReloadScene", Plain<ReloadScene>},
        {"Quit", Plain<Quit>},
        {"Fullscreen",
         [](const CommandFields& f) {
             auto c = f.New<Fullscreen>();
             // Toggle is passed as the value to use when the field supplies no mode of its own.
             c->fullscreenMode = f.Enum("fullscreenMode", Fullscreen::FullscreenMode::Toggle);
             return c;
         }},
        {"SetMouseCursor",
         [](const CommandFields& f) {
             auto c = f.New<SetMouseCursor>();
             c->cursorTexture = f.KeptText("cursorTexture");
             c->hotSpot = f.Vector("hotSpot");
             return c;
         }},
        {"GetAxis",
         [](const CommandFields& f) {
             auto c = f.New<GetAxis>();
             c->axisName = f.KeptText("axisName");
             c->axisRaw = f.Bool("axisRaw", false);
             c->outValue = f.VariableRef("outValue");
             return c;
         }},
        {"GetKey",
         [](const CommandFields& f) {
             auto c = f.New<GetKey>();
             // There are two fallbacks here: Word is given "None" as its default, and a word that
             // ParseKeyCode does not know becomes KeyCode::None. An unknown key name therefore
             // does not make the command fail to build.
             c->keyCode = Engine::ParseKeyCode(f.Word("keyCode", "None")).value_or(Engine::KeyCode::None);
             c->keyCodeName = f.KeptText("keyCodeName");
             c->keyQueryType = f.Enum("keyQueryType", GetKey::KeyQueryType::Down);
             c->outValue = f.VariableRef("outValue");
             return c;
         }},
        {"TesselPriorityIncrease", Plain<TesselPriorityIncrease>},
        {"TesselPriorityDecrease", Plain<TesselPriorityDecrease>},
        {"TesselPriorityReset", Plain<TesselPriorityReset>},
        {"TesselPriorityCount",
         [](const CommandFields& f) {
             auto c = f.New<TesselPriorityCount>();
             c->outVar = f.VariableRef("outVar");
             return c;
         }},
    };
    // The array converts to a span that views it without copying the entries.
    return makers;
}

} // namespace Tessel
