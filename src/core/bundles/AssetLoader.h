#pragma once
// How an asset of one type is made from a bundle entry. Data assets (any struct with
// nlohmann's from_json) read their JSON; pictures, fonts and texts have their own loaders.
#include "core/bundles/TextAsset.h"

#include "engine/core/DataAsset.h"
#include "engine/io/AssetBundle.h"

#include <memory>
#include <string>

namespace Engine {
class Font;
class Sprite;
class Texture2D;
struct SpriteSheet;
} // namespace Engine

namespace Talvorin {

template <class T>
struct AssetLoader {
    static std::shared_ptr<T> Load(const Engine::AssetBundle& bundle, const std::string& path) {
        auto text = bundle.LoadText(path);
        if (!text.ok())
            return nullptr;
        auto value = Engine::DataAsset::Read<T>(text.value(), path);
        return value ? std::make_shared<T>(std::move(*value)) : nullptr;
    }
};

template <>
struct AssetLoader<TextAsset> {
    static std::shared_ptr<TextAsset> Load(const Engine::AssetBundle& bundle, const std::string& path);
};
template <>
struct AssetLoader<Engine::Texture2D> {
    static std::shared_ptr<Engine::Texture2D> Load(const Engine::AssetBundle& bundle, const std::string& path);
};
// A picture with its sprite sidecar ("X.sprite.json" beside "X.png") when it has one.
template <>
struct AssetLoader<Engine::Sprite> {
    static std::shared_ptr<Engine::Sprite> Load(const Engine::AssetBundle& bundle, const std::string& path);
};
template <>
struct AssetLoader<Engine::SpriteSheet> {
    static std::shared_ptr<Engine::SpriteSheet> Load(const Engine::AssetBundle& bundle, const std::string& path);
};
template <>
struct AssetLoader<Engine::Font> {
    static std::shared_ptr<Engine::Font> Load(const Engine::AssetBundle& bundle, const std::string& path);
};

} // namespace Talvorin
