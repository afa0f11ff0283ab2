#pragma once
// The typing sound of a say dialog's writer: short beeps while glyphs appear, or the speaking
// character's sound effect while the line is written. Its source is a sound-effect source of
// the sound manager, so the sound toggle mutes it.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessel {

class WriterAudio : public Engine::Cloneable<WriterAudio> {
public:
    enum class AudioMode { Beeps, SoundEffect };

    float volume = 1.0f;
    bool loop = true;
    AudioMode audioMode = AudioMode::SoundEffect;
    std::vector<std::string> beepSounds; // content paths
    std::string soundEffect;             // when the speaker has none
    std::string inputSound;              // played at a tap

    WriterAudio() = default;
    WriterAudio(const WriterAudio& other);

    void Awake() override;
    void Update() override;

    // `clip`: the speaker's sound effect (empty: the own one).
    void OnStart(const std::string& clip);
    void OnGlyph();
    void OnPause();
    void OnResume();
    void OnEnd(bool stopAudio);
    void OnInput();
    // Plays the clip once at `volume`, in place of the typing sound, until it ends or a line
    // that stops its audio ends.
    void PlayVoiceover(const std::string& clip);
    bool IsPlayingVoiceover() const;

    Engine::AudioSource* Source() const { return mSource.Get(); }
    float TargetVolume() const { return mTargetVolume; }

private:
    Engine::Ref<Engine::AudioSource> mSource;
    float mTargetVolume = 0;
    bool mPlayBeeps = false;
    bool mPlayingVoiceover = false;
    float mNextBeepTime = 0;
};

} // namespace Tessel
