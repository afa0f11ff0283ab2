#pragma once
// Story sounds load from the bundles like any asset: AssetBundleMan::LoadAsset<Engine::AudioClip>.

#include <memory>
#include <string>

#include "core/bundles/AssetLoader.h"
#include "engine/audio/AudioClip.h"

namespace Talvorin {

template <>
struct AssetLoader<Engine::AudioClip> {
    static std::shared_ptr<Engine::AudioClip> Load(const Engine::AssetBundle& bundle, const std::string& path) {
        auto clip = Engine::AudioClip::LoadFromBundle(bundle, path);
        return clip.ok() ? clip.value() : nullptr;
    }
};

} // namespace Talvorin
