/*
 * Stands in where no sound is to be heard: opening succeeds, and Play returns -1, the value that
 * sources hold for no channel, so AudioDevice can forward calls here as to the mixer.
 */
#include "engine/audio/AudioBackend.h"

namespace Engine::Detail {
namespace {

class SilentAudioBackend final : public AudioBackend {
public:
    bool Open() override { return true; }
    bool IsSilent() const override { return true; }
    int Play(AudioClip&, float, bool, float) override { return -1; }
    void Stop(int) override {}
    void SetPaused(int, bool) override {}
    void SetVolume(int, float) override {}
    bool IsChannelPlaying(int) override { return false; }
    void SetAllPaused(bool) override {}
    void Housekeeping() override {}
};

} // namespace

std::unique_ptr<AudioBackend> AudioBackend::CreateSilent() { return std::make_unique<SilentAudioBackend>(); }

} // namespace Engine::Detail
