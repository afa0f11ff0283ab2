#pragma once
#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/BaseWrapper.h"

#include "foundation/Logger.h"

#include <memory>
#include <string>

namespace Talvorin {

// The part of a path after its last "resources/" (any letter case), without extension;
// empty when there is none.
std::string ResourceNameOf(const std::string& path);
// The asset of the built-in resources ("Assets/Resources/<name>.<ext>") at that name.
std::string FindResourcePath(const std::string& name);

template <class T>
class ResourceWrapper : public BaseWrapper {
public:
    std::string Name() const override { return ResourceNameOf(mName); }
    virtual std::shared_ptr<T> LoadResources() const {
        std::string path = FindResourcePath(Name());
        return path.empty() ? nullptr : AssetBundleMan::LoadAsset<T>(path);
    }
    std::shared_ptr<T> GetInstance() const {
        auto asset = LoadResources();
        if (!asset)
            Logger::LogWarning("ReferenceWrapper::LoadResources() - Unabled to load resource at :" + Name());
        return asset;
    }
};

} // namespace Talvorin
