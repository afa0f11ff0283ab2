/*
 * Checks how DissolveEffect mixes a picture, a grey guide and a burn ramp, first through
 * Composite, which yields raw RGBA bytes, then through Apply, which returns a texture cached for a
 * material. Row builds inputs one pixel high and PixelAt reads the result back, so an expected
 * pixel is matched to the guide value at the same x. The cache outlives a single call, so the
 * Apply test compares versions and counts before and after a step instead of using fixed numbers.
 */
#include "engine/ui/DissolveEffect.h"
#include "engine/ui/Material.h"
#include "engine/ui/Texture2D.h"

#include <gtest/gtest.h>

#include <array>

using namespace Engine;

namespace {

std::shared_ptr<Texture2D> Row(const std::vector<std::array<std::uint8_t, 4>>& pixels) {
    std::vector<std::uint8_t> rgba;
    for (const auto& p : pixels)
        rgba.insert(rgba.end(), p.begin(), p.end());
    return std::make_shared<Texture2D>(static_cast<int>(pixels.size()), 1, std::move(rgba));
}

std::array<std::uint8_t, 4> Grey(std::uint8_t v) { return {v, v, v, 255}; }

std::array<std::uint8_t, 4> PixelAt(const std::vector<std::uint8_t>& out, int x) {
    const auto i = static_cast<std::size_t>(x) * 4;
    return {out[i], out[i + 1], out[i + 2], out[i + 3]};
}

} // namespace

// Guide values below, at, inside the burn band above, and past the band of a slice at 128/255.
TEST(DissolveEffectTest, PixelsAreCutBurntOrKeptByTheirGuideValue) {
    auto main =
        Row({{10, 200, 30, 255}, {10, 200, 30, 255}, {10, 200, 30, 200}, {10, 200, 30, 255}, {10, 200, 30, 255}});
    auto guide = Row({Grey(0), Grey(127), Grey(128), Grey(150), Grey(200)});
    auto ramp = Row({{255, 0, 0, 255}, {0, 0, 255, 128}});
    // The slice equals guide byte 128 exactly. With a band of 0.1, byte 150 lies 22 / 255 = 0.086
    // above it, about 0.86 of the way through the band and so in the second of the ramp's two
    // pixels. Byte 200 lies 0.28 above and is past the band.
    const float slice = 128.0f / 255.0f;
    int w = 0, h = 0;
    const auto out = DissolveEffect::Composite(main.get(), *guide, ramp.get(), slice, 0.1f, w, h);
    ASSERT_EQ(w, 5);
    ASSERT_EQ(h, 1);
    EXPECT_EQ(PixelAt(out, 0)[3], 0) << "far below the slice: cut";
    EXPECT_EQ(PixelAt(out, 1)[3], 0) << "just below the slice: cut";
    // The colour comes from the ramp, but the picture's alpha of 200 still carries through. At x =
    // 3 the ramp's own 128 sets the alpha.
    EXPECT_EQ(PixelAt(out, 2), (std::array<std::uint8_t, 4>{255, 0, 0, 200})) << "at the slice: the ramp's start";
    EXPECT_EQ(PixelAt(out, 3), (std::array<std::uint8_t, 4>{0, 0, 255, 128})) << "late in the band: the ramp's end";
    EXPECT_EQ(PixelAt(out, 4), (std::array<std::uint8_t, 4>{10, 200, 30, 255})) << "past the band: the picture";
}

TEST(DissolveEffectTest, EndsOfTheSliceShowAllOrNothing) {
    auto main = Row({{10, 200, 30, 255}, {10, 200, 30, 255}});
    auto guide = Row({Grey(0), Grey(255)});
    auto ramp = Row({{255, 0, 0, 255}});
    int w = 0, h = 0;
    // Guide 0 sits exactly at slice 0, which by the rule of the test above would burn it. The
    // untouched picture is expected instead.
    auto none = DissolveEffect::Composite(main.get(), *guide, ramp.get(), 0.0f, 0.011f, w, h);
    EXPECT_EQ(PixelAt(none, 0), (std::array<std::uint8_t, 4>{10, 200, 30, 255})) << "slice 0 has no burnt edge";
    // Guide 255 equals slice 1.0, where a slice in between would burn the pixel rather than cut
    // it.
    auto all = DissolveEffect::Composite(main.get(), *guide, ramp.get(), 1.0f, 0.011f, w, h);
    EXPECT_EQ(PixelAt(all, 1)[3], 0) << "slice 1 cuts even the brightest guide";
}

TEST(DissolveEffectTest, ApplyCachesOneCompositePerMaterialAndRemakesItOnlyOnChange) {
    auto main = Row({{10, 200, 30, 255}, {10, 200, 30, 255}});
    auto material = std::make_shared<Material>();
    material->SetTexture(DissolveEffect::kSliceGuide, Row({Grey(0), Grey(255)}));
    material->SetTexture(DissolveEffect::kBurnRamp, Row({{255, 0, 0, 255}}));
    material->SetFloat(DissolveEffect::kBurnSize, 0.011f);

    material->SetFloat(DissolveEffect::kSliceAmount, 0.0f);
    EXPECT_EQ(DissolveEffect::Apply(material, main), main) << "nothing cut: the picture itself";
    material->SetFloat(DissolveEffect::kSliceAmount, 1.0f);
    EXPECT_EQ(DissolveEffect::Apply(material, main), nullptr) << "everything cut: nothing to draw";

    // At 0.5 guide 0 is cut and guide 255 is far past the 0.011 band, so neither shortcut for the
    // two ends applies and a composite is needed.
    material->SetFloat(DissolveEffect::kSliceAmount, 0.5f);
    auto first = DissolveEffect::Apply(material, main);
    ASSERT_NE(first, nullptr);
    const auto version = first->Version();
    EXPECT_EQ(DissolveEffect::Apply(material, main), first);
    EXPECT_EQ(first->Version(), version) << "unchanged inputs composite nothing";
    // Both guide values stay on the same side at 0.6, so the version rises because an input
    // changed, not because the pixels differ.
    material->SetFloat(DissolveEffect::kSliceAmount, 0.6f);
    EXPECT_EQ(DissolveEffect::Apply(material, main), first) << "the same texture is updated";
    EXPECT_GT(first->Version(), version);

    const auto cached = DissolveEffect::CachedCount();
    // The test still holds the texture in first, so the cache entry has to go with the material
    // and not with the last user of its composite.
    material.reset();
    EXPECT_EQ(DissolveEffect::CachedCount(), cached - 1) << "a dropped material frees its composite";
}
