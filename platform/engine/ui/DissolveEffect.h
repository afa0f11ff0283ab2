#pragma once
// The burn-away dissolve a material asks for with a slice guide: pixels whose guide value
// lies below the slice amount are cut, a band of burn size above it takes the burn ramp's
// colour, the rest shows the main texture. The SDL renderers have no shaders, so the
// result is composited on the CPU into a texture that is made again only when an input
// changes (the effect's pictures are small). Headless runs never draw, so they only keep
// the parameters on the material.

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Material;
class Texture2D;

class DissolveEffect {
public:
    static constexpr const char* kMainTex = "_MainTex";
    static constexpr const char* kSliceGuide = "_SliceGuide";
    static constexpr const char* kBurnRamp = "_BurnRamp";
    static constexpr const char* kBurnSize = "_BurnSize";
    static constexpr const char* kSliceAmount = "_SliceAmount";

    // A material dissolves once it has a slice guide.
    static bool Applies(const Material& material);

    // The RGBA8 pixels of `main` dissolved by `guide` (its red channel, 0..1, sampled at the
    // same relative position) with edge colours from `ramp` (its middle row, left = at the
    // cut). Without a main texture the picture is white at the guide's size.
    static std::vector<std::uint8_t> Composite(const Texture2D* main, const Texture2D& guide, const Texture2D* ramp,
                                               float sliceAmount, float burnSize, int& width, int& height);

    // What a graphic drawing `texture` under `material` draws instead: the texture itself
    // while nothing is cut, none once everything is, else the cached composite.
    static std::shared_ptr<Texture2D> Apply(const std::shared_ptr<Material>& material,
                                            const std::shared_ptr<Texture2D>& texture);
    // Cached composites alive (for tests); composites of dropped materials are freed.
    static std::size_t CachedCount();
};

} // namespace Engine
