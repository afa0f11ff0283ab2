// Sprite, object, control and audio commands.

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "narrative/CommandFields.h"
#include "narrative/commands/ControlAudio.h"
#include "narrative/commands/Destroy.h"
#include "narrative/commands/FadeSprite.h"
#include "narrative/commands/GetToggleState.h"
#include "narrative/commands/PlayRandomSound.h"
#include "narrative/commands/SetSliderValue.h"
#include "narrative/commands/SetSprite.h"
#include "narrative/commands/SetSpriteOrder.h"
#include "narrative/commands/SetToggleState.h"
#include "narrative/commands/ShowSprite.h"
#include "narrative/commands/SpawnObject.h"

namespace Tessel {

namespace {

// The named entries of a kind's map, for a list field of object names.
template <class T>
std::vector<Engine::Ref<T>> RefList(const CommandFields& f, const std::map<std::string, T*, std::less<>>& named,
                                    std::string_view field) {
    // Names without a match are skipped, so the list can be shorter than the field: "a", "x", "b"
    // with "x" unknown gives two entries. Order and repeated names are kept.
    std::vector<Engine::Ref<T>> list;
    for (const Engine::SceneValue& entry : f.fields[field].Items()) {
        if (T* item = SceneObjects::Find(named, entry.AsText()))
            list.emplace_back(item);
    }
    return list;
}

// Builds the same SetSprite command for both SetSprite and SetUIImage, which differ only in the
// map searched and the field that lists the names. The sprite itself stays a text here and is not
// resolved to an image.
CommandPtr MakeSetSprite(const CommandFields& f, const std::map<std::string, Engine::Image*, std::less<>>& named,
                         std::string_view field) {
    auto c = f.New<SetSprite>();
    c->images = RefList(f, named, field);
    c->sprite = f.Text("sprite");
    return c;
}

} // namespace

// Pairs each command's type name with a function that builds it from its scene fields. The array
// is static, so the returned span stays valid after the call. A new command needs an entry here,
// and its key strings must match the scene data exactly, leading underscores included.
std::span<const CommandMakerEntry> ObjectCommandMakers() {
    static const CommandMakerEntry list[] = {
        {"FadeSprite",
         [](const CommandFields& f) {
             // The target is looked up by name among the sprites only. Unlike the audio commands
             // below, this one passes true as the fallback for waitUntilFinished.
             auto c = f.New<FadeSprite>();
             c->spriteRenderer = f.Named(f.objects.sprites, "spriteRenderer");
             c->duration = f.Data("_duration", 1.0f);
             c->targetColor = f.ColorOf("_targetColor", Engine::Color::White());
             c->waitUntilFinished = f.Bool("waitUntilFinished", true);
             return c;
         }},
        {"ShowSprite",
         [](const CommandFields& f) {
             // Takes an object reference although the field is called spriteRenderer, where
             // FadeSprite resolves the same field name to an image.
             auto c = f.New<ShowSprite>();
             c->spriteRenderer = f.ObjectRef("spriteRenderer");
             c->visible = f.Data("_visible", true);
             c->affectChildren = f.Bool("affectChildren", true);
             return c;
         }},
        {"SetSprite", [](const CommandFields& f) { return MakeSetSprite(f, f.objects.sprites, "spriteRenderers"); }},
        {"SetUIImage", [](const CommandFields& f) { return MakeSetSprite(f, f.objects.images, "images"); }},
        {"SetSpriteOrder",
         [](const CommandFields& f) {
             // The names are searched among the scene's objects, not its sprites as in SetSprite,
             // so RefList yields object references here.
             auto c = f.New<SetSpriteOrder>();
             c->targetSprites = RefList(f, f.objects.objects, "targetSprites");
             c->orderInLayer = f.Int("orderInLayer", 0);
             return c;
         }},
        {"SpawnObject",
         [](const CommandFields& f) {
             // Source and parent are object references and position and rotation are plain data,
             // falling back to the origin and no rotation. The last field is a variable reference,
             // not a value read now.
             auto c = f.New<SpawnObject>();
             c->sourceObject = f.ObjectRef("_sourceObject");
             c->parentTransform = f.ObjectRef("_parentTransform");
             c->spawnPosition = f.Data("_spawnPosition", Engine::Vector2{});
             c->spawnRotation = f.Data("_spawnRotation", 0.0f);
             c->newlySpawnedObject = f.VariableRef("_newlySpawnedObject");
             return c;
         }},
        {"Destroy",
         [](const CommandFields& f) {
             // The fallback delay is zero.
             auto c = f.New<Destroy>();
             c->targetGameObject = f.ObjectRef("_targetGameObject");
             c->delay = f.Float("delay", 0);
             return c;
         }},
        {"SetSliderValue",
         [](const CommandFields& f) {
             auto c = f.New<SetSliderValue>();
             c->slider = f.Named(f.objects.sliders, "slider");
             c->value = f.Float("value", 0);
             return c;
         }},
        {"SetToggleState",
         [](const CommandFields& f) {
             auto c = f.New<SetToggleState>();
             c->toggle = f.Named(f.objects.toggles, "toggle");
             c->value = f.Bool("value", false);
             return c;
         }},
        {"GetToggleState",
         [](const CommandFields& f) {
             // toggleState is bound as a variable reference, whereas SetToggleState above reads a
             // fixed bool while the command is being built.
             auto c = f.New<GetToggleState>();
             c->toggle = f.Named(f.objects.toggles, "toggle");
             c->toggleState = f.VariableRef("toggleState");
             return c;
         }},
        {"PlayRandomSound",
         [](const CommandFields& f) {
             // The key is the singular "soundClip" although it holds a list. The clips are kept as
             // texts, with no lookup at this point.
             auto c = f.New<PlayRandomSound>();
             c->soundClips = f.TextList("soundClip");
             c->volume = f.Float("volume", 1);
             c->waitUntilFinished = f.Bool("waitUntilFinished", false);
             return c;
         }},
        {"ControlAudio",
         [](const CommandFields& f) {
             // With no fields given, the fallbacks describe a PlayOnce with volumes from 0 to 1, a
             // fade duration of 1 and no waiting. The source is resolved by name among the scene's
             // audio sources.
             auto c = f.New<ControlAudio>();
             c->control = f.Enum("control", ControlAudio::Control::PlayOnce);
             c->audioSource = f.Named(f.objects.audioSources, "_audioSource");
             c->startVolume = f.Float("startVolume", 0);
             c->endVolume = f.Float("endVolume", 1);
             c->fadeDuration = f.Float("fadeDuration", 1);
             c->waitUntilFinished = f.Bool("waitUntilFinished", false);
             return c;
         }},
    };
    return list;
}

} // namespace Tessel
