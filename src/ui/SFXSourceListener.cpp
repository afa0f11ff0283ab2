/*
 * Maps the audio sources of one object to categories and applies mute and volume to those that
 * match. Categories are set first; Register then collects the sources and reports to the sound
 * manager, normally from Start. Until sources are found, Mute and SetVolume do nothing.
 */
#include "ui/SFXSourceListener.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "foundation/Logger.h"
#include "ui/SFXManager.h"

namespace Talvorin {

void SFXSourceListener::SetSourceCategory(int index, Category category) {
    if (index >= 0)
        sourcecat[index] = category;
    else
        defaultCategory = category;
}

SFXSourceListener::Category SFXSourceListener::GetSourceCategory(int index) const {
    // An entry for the index wins over the default; with neither, the source is INVALID.
    if (const auto it = sourcecat.find(index); it != sourcecat.end())
        return it->second;
    return defaultCategory.value_or(Category::INVALID);
}

void SFXSourceListener::Register() {
    if (source)
        return;
    std::vector<Engine::AudioSource*> found = gameObject().GetComponents<Engine::AudioSource>();
    if (found.empty())
        return; // a later call tries again
    source = std::move(found);
    // A default covers every source; otherwise each index needs its own entry. With three sources
    // and entries for 0 and 1, the loop stops at 2 and the error is logged, but registration still
    // goes on.
    bool complete = defaultCategory.has_value();
    for (int i = 0; !complete && i < int(source->size()); ++i) {
        if (!sourcecat.count(i))
            break;
        complete = i + 1 == int(source->size());
    }
    if (!complete)
        Logger::LogError("Category must be set before registering audio source listener with SFXManager! " +
                         gameObject().name());
    if (SFXManager* manager = SFXManager::Instance()) {
        manager->RegisterAudioSource(*this);
        mRegistered = true;
    }
}

void SFXSourceListener::Mute(bool mute, Category category) {
    // INVALID is refused because it would match the sources that have no category.
    if (!source || category == Category::INVALID)
        return;
    for (int i = 0; i < int(source->size()); ++i) {
        if (GetSourceCategory(i) == category)
            (*source)[std::size_t(i)]->SetMute(mute);
    }
}

void SFXSourceListener::SetVolume(float volume, Category category) {
    if (!source || category == Category::INVALID)
        return;
    for (int i = 0; i < int(source->size()); ++i) {
        if (GetSourceCategory(i) == category)
            (*source)[std::size_t(i)]->SetVolume(volume);
    }
}

void SFXSourceListener::Start() { Register(); }

void SFXSourceListener::OnDestroy() {
    // A listener no manager took is skipped, which avoids the manager's "never registered"
    // warning.
    if (!mRegistered)
        return;
    mRegistered = false;
    if (SFXManager* manager = SFXManager::Instance())
        manager->UnRegisterAudioSource(*this);
}

} // namespace Talvorin
