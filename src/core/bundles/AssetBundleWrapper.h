#pragma once
#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/BaseWrapper.h"

#include <memory>

namespace Engine {
class Sprite;
class Texture2D;
} // namespace Engine

namespace Talvorin {

template <class T>
class AssetBundleWrapper : public BaseWrapper {
public:
    std::string Name() const override { return mName; }
    const std::string& GetName() const { return mName; }
    // None while no loaded bundle holds the asset.
    std::shared_ptr<T> GetInstance() const { return AssetBundleMan::LoadAsset<T>(mName); }
};

class SpriteBundleWrapper : public AssetBundleWrapper<Engine::Sprite> {};
class TextureBundleWrapper : public AssetBundleWrapper<Engine::Texture2D> {};

// Templates are prototypes owned by the engine, not shared assets.
class PrefabBundleWrapper : public BaseWrapper {
public:
    std::string Name() const override { return mName; }
    const std::string& GetName() const { return mName; }
    Engine::GameObject* GetInstance() const { return AssetBundleMan::LoadPrefab(mName); }
};

} // namespace Talvorin
