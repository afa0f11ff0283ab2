/*
 * Cuts a picture away where a guide texture's red channel lies below the slice amount, and colours
 * a band just above the cut from a ramp. Apply decides whether the picture passes through,
 * vanishes or needs a composite, and Composite computes the pixels. One composite is cached per
 * material and rebuilt only when a texture, its version or a setting differs from the inputs
 * stored with it.
 */
#include "engine/ui/DissolveEffect.h"

#include "engine/core/ResetRegistry.h"
#include "engine/ui/Material.h"
#include "engine/ui/Texture2D.h"

#include <algorithm>
#include <unordered_map>

namespace Engine {

namespace {

// Ids catch a swapped texture and versions catch one edited in place; 0 stands for a missing
// texture. The floats compare exactly, so any change of slice rebuilds.
struct Inputs {
    std::uint64_t mainId = 0, mainVersion = 0, guideId = 0, guideVersion = 0, rampId = 0, rampVersion = 0;
    float slice = 0, burn = 0;
    bool operator==(const Inputs&) const = default;
};

struct Entry {
    std::weak_ptr<Material> owner;
    Inputs inputs;
    std::shared_ptr<Texture2D> composite;
};

// Keyed by the material; the weak owner tells a reused address from the same material.
std::unordered_map<const Material*, Entry>& Cache() {
    static std::unordered_map<const Material*, Entry> cache;
    return cache;
}

ResetRegistration gReset{"Engine.DissolveEffect", [] { Cache().clear(); }};

void DropExpired() {
    auto& cache = Cache();
    std::erase_if(cache, [](const auto& item) { return item.second.owner.expired(); });
}

// Nearest pixel, four bytes each, without filtering. At width 4, u = 1 gives 4 and is clamped to
// 3. The texture must have passed Usable, or the clamp bounds and the pointer would be invalid.
const std::uint8_t* Sample(const Texture2D& texture, float u, float v) {
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(texture.Width())), 0, texture.Width() - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(texture.Height())), 0, texture.Height() - 1);
    return texture.Pixels().data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.Width()) + static_cast<std::size_t>(x)) * 4;
}

bool Usable(const Texture2D* texture) {
    return texture && texture->Width() > 0 && texture->Height() > 0 &&
           texture->Pixels().size() >=
               static_cast<std::size_t>(texture->Width()) * static_cast<std::size_t>(texture->Height()) * 4;
}

} // namespace

bool DissolveEffect::Applies(const Material& material) { return material.GetTexture(kSliceGuide) != nullptr; }

std::vector<std::uint8_t> DissolveEffect::Composite(const Texture2D* main, const Texture2D& guide,
                                                    const Texture2D* ramp, float sliceAmount, float burnSize,
                                                    int& width, int& height) {
    const bool hasMain = Usable(main);
    const bool hasRamp = Usable(ramp);
    width = hasMain ? main->Width() : guide.Width();
    height = hasMain ? main->Height() : guide.Height();
    // Starts fully transparent, so a cut pixel needs no write.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    if (!Usable(&guide) || sliceAmount >= 1.0f) {
        return out; // all cut
    }
    const std::uint8_t white[4] = {255, 255, 255, 255};
    for (int y = 0; y < height; ++y) {
        // Samples at pixel centres: in a height of 4, row 0 reads v = 0.125.
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float value = static_cast<float>(Sample(guide, u, v)[0]) / 255.0f;
            // A value equal to the slice is kept.
            if (value < sliceAmount) {
                continue;
            }
            const std::uint8_t* colour = hasMain ? Sample(*main, u, v) : white;
            std::uint8_t* p =
                out.data() +
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            std::copy(colour, colour + 4, p);
            // No edge before anything is cut: slice 0 shows the plain picture.
            if (sliceAmount > 0.0f && burnSize > 0.0f && value < sliceAmount + burnSize && hasRamp) {
                // Position in the band picks the ramp column: slice 0.4, burn 0.2 and value 0.5
                // read the ramp's middle. The ramp replaces the colour, while the two alphas
                // multiply, so 128 and 128 give 64.
                const std::uint8_t* edge = Sample(*ramp, (value - sliceAmount) / burnSize, 0.5f);
                std::copy(edge, edge + 3, p);
                p[3] = static_cast<std::uint8_t>(colour[3] * edge[3] / 255);
            }
        }
    }
    return out;
}

// A null result means nothing is left to draw. A returned composite is shared with the cache, and
// a later call for the same material may rewrite its pixels.
std::shared_ptr<Texture2D> DissolveEffect::Apply(const std::shared_ptr<Material>& material,
                                                 const std::shared_ptr<Texture2D>& texture) {
    if (!material) {
        return texture;
    }
    const std::shared_ptr<Texture2D> guide = material->GetTexture(kSliceGuide);
    const float slice = material->GetFloat(kSliceAmount, 0.0f);
    if (!guide || slice <= 0.0f) {
        return texture;
    }
    if (slice >= 1.0f) {
        return nullptr;
    }
    // An image without a picture of its own draws the material's main texture.
    std::shared_ptr<Texture2D> main = texture;
    if (!main || main == Texture2D::White()) {
        if (auto own = material->GetTexture(kMainTex)) {
            main = own;
        }
    }
    const std::shared_ptr<Texture2D> ramp = material->GetTexture(kBurnRamp);
    Inputs inputs;
    inputs.mainId = main ? main->Id() : 0;
    inputs.mainVersion = main ? main->Version() : 0;
    inputs.guideId = guide->Id();
    inputs.guideVersion = guide->Version();
    inputs.rampId = ramp ? ramp->Id() : 0;
    inputs.rampVersion = ramp ? ramp->Version() : 0;
    inputs.slice = slice;
    inputs.burn = material->GetFloat(kBurnSize, 0.0f);

    auto& cache = Cache();
    auto it = cache.find(material.get());
    if (it != cache.end() && it->second.owner.lock() != material) {
        cache.erase(it);
        it = cache.end();
    }
    if (it == cache.end()) {
        // Cleaning only when a new material arrives keeps repeat calls cheap and stops dead
        // entries from piling up.
        DropExpired();
        it = cache.emplace(material.get(), Entry{material, {}, nullptr}).first;
    }
    Entry& entry = it->second;
    if (entry.composite && entry.inputs == inputs) {
        return entry.composite;
    }
    int width = 0, height = 0;
    // White is passed as no picture, so the composite takes the guide's size instead of White's.
    auto pixels = Composite(main.get() == Texture2D::White().get() ? nullptr : main.get(), *guide, ramp.get(), slice,
                            inputs.burn, width, height);
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    if (entry.composite && entry.composite->Width() == width && entry.composite->Height() == height) {
        // Same texture, new version: the renderer updates its upload in place.
        entry.composite->EditPixels() = std::move(pixels);
    } else {
        entry.composite = std::make_shared<Texture2D>(width, height, std::move(pixels));
        entry.composite->name = (main ? main->name : std::string("white")) + " (dissolve)";
    }
    // Stored only once the composite matches them; the early return above leaves the old inputs in
    // place.
    entry.inputs = inputs;
    return entry.composite;
}

// Expired entries are dropped first, so only living materials count.
std::size_t DissolveEffect::CachedCount() {
    DropExpired();
    return Cache().size();
}

} // namespace Engine
