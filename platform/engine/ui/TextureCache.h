#pragma once
// Decoded bundle pictures kept across scene loads, so a scene that comes back does not
// inflate its background and portraits again. Entries belong to one opening of a bundle
// (its serial): a bundle opened anew after an update never gets the old pictures. The
// bytes are bounded (least recently used go first), but a texture some sprite still holds
// is never dropped, so a hit never makes a second copy of a live picture. The textures
// are shared: nobody edits the pixels of one that came from here.

#include "engine/io/IoResult.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace Engine {

class AssetBundle;
class Texture2D;

class TextureCache {
public:
    static constexpr std::size_t kDefaultCapacityBytes = 64u * 1024 * 1024;

    // The picture at that path, decoded on the first call; the bundle's error (missing
    // asset, broken PNG, unloaded bundle) on every call that cannot decode it.
    static IoResult<std::shared_ptr<Texture2D>> Load(const AssetBundle& bundle, std::string_view contentPath);

    static void SetCapacityBytes(std::size_t bytes);
    static std::size_t CapacityBytes();
    // Pixel bytes of every kept texture, those in use included.
    static std::size_t SizeBytes();
    static std::size_t Count();
    static void Clear();
};

} // namespace Engine
