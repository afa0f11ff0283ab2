#pragma once
// Puts the audio sources of its object into sound categories (sound effects, music,
// ambience), by index in the object's source order or by a default, and registers them with
// the application's sound manager, which mutes and sets volumes per category.

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class AudioSource;
}

namespace Talvorin {

class SFXSourceListener : public Engine::Cloneable<SFXSourceListener> {
public:
    enum class Category { INVALID = 0, SFX = 1, MUSIC = 2, AMBIENCE = 3 };

    std::map<int, Category> sourcecat;
    std::optional<std::vector<Engine::AudioSource*>> source; // found at registration
    std::optional<Category> defaultCategory;

    SFXSourceListener() = default;
    // A copy keeps the categories; it finds its own sources when it registers.
    SFXSourceListener(const SFXSourceListener& other)
        : Cloneable(other), sourcecat(other.sourcecat), defaultCategory(other.defaultCategory) {}

    // A negative index sets the default category.
    void SetSourceCategory(int index, Category category);
    Category GetSourceCategory(int index) const;
    // Takes the object's sources once (none yet: tries again next time) and registers.
    void Register();
    void Mute(bool mute, Category category);
    void SetVolume(float volume, Category category);

    void Start() override;
    void OnDestroy() override;

private:
    bool mRegistered = false;
};

} // namespace Talvorin
