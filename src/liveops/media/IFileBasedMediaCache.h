#pragma once

#include <cstdint>
#include <string>

namespace Talvorin {

class IFileBasedMediaCache {
public:
    virtual ~IFileBasedMediaCache() = default;
    virtual std::int32_t MaxItems() const = 0;
    virtual bool IsFull() const = 0;
    virtual bool Contains(const std::string& id) const = 0;
    virtual void Clear() = 0;
    virtual std::string GetFilePath(const std::string& id) const = 0;
    // Whether `id` may become a file of this cache at all (see FileBasedMediaCacheSo).
    virtual bool IsCachePath(const std::string& id) const = 0;
};

} // namespace Talvorin
