/*
 * Tests cameras, sprites and particle systems, from their state up to the quads and pixels they
 * produce. Scenes are built through small factories on a headless app, then stepped in frames of
 * 1/60 s or drawn into a list or an offscreen image. The particle tests share one system that
 * emits nothing by itself, so a test decides when particles appear. Positions are in world units,
 * and expected values follow from sizes, rates and times set in the tests.
 */
#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/io/ImageData.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/ParticleSystemRenderer.h"
#include "engine/world/SortingLayer.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/UIParticleRenderer.h"
#include "engine/world/WorldRenderer.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr float kTol = 1e-3f;
// Seconds to whole frames, rounded to the nearest: 0.6 s is 36 frames even if the float product
// lands just under 36, where a plain cast would give 35.
int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

class WorldTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    // The size is half the visible height in world units: a camera at y 2 with size 5 sees up to y
    // 7.
    Camera& MakeCamera(Vector3 position, float size, float depth = 0.0f) {
        auto* o = GameObject::Create("Camera");
        o->transform().SetPosition(position);
        auto& c = o->AddComponent<Camera>();
        c.orthographicSize = size;
        c.depth = depth;
        return c;
    }
    // The 200 x 100 texture makes a sprite of 2 x 1 units. The sorting arguments come last because
    // most tests leave them at the default.
    SpriteRenderer& MakeSprite(Vector3 position, Color color, int order = 0, int layer = 0) {
        auto* o = GameObject::Create("Sprite");
        o->transform().SetPosition(position);
        auto& r = o->AddComponent<SpriteRenderer>();
        r.sprite = Sprite::Create(Texture2D::Create(200, 100));
        r.color = color;
        r.sortingOrder = order;
        r.sortingLayerID = layer;
        return r;
    }
};

TEST_F(WorldTest, WorldToScreenRoundTrip) {
    Camera& camera = MakeCamera({3, 2, -10}, 5.0f);
    Vector2 screen = Canvas::ScreenSize();
    Vector3 centre = camera.WorldToScreenPoint({3, 2, 0});
    EXPECT_NEAR(centre.x, screen.x / 2, kTol);
    EXPECT_NEAR(centre.y, screen.y / 2, kTol);
    // The z of a screen point is the distance in front of the camera, 0 - (-10) = 10. The way back
    // needs it to restore the depth.
    EXPECT_NEAR(centre.z, 10.0f, kTol);
    EXPECT_NEAR(camera.WorldToScreenPoint({3, 7, 0}).y, screen.y, kTol);
    EXPECT_NEAR(camera.WorldToScreenPoint({3 - 5 * camera.aspect(), 2, 0}).x, 0.0f, kTol);

    // A turned camera and points at different depths, so that a conversion that skips the rotation
    // or drops z can't pass.
    camera.transform().SetRotation(Quaternion::Euler(0, 0, 30));
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{-4.5f, 7.25f, 1}, Vector3{10, -3, 5}}) {
        Vector3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, kTol);
        EXPECT_NEAR(back.y, p.y, kTol);
        EXPECT_NEAR(back.z, p.z, kTol);
    }
}

TEST_F(WorldTest, MainCameraAndDepthOrder) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& a = MakeCamera({}, 5.0f, 2.0f);
    Camera& b = MakeCamera({}, 5.0f, -1.0f);
    // No camera has been flagged by the test yet, and one is still found. Setting the flag on b
    // then wins over that choice, although b has the lower depth.
    EXPECT_EQ(Camera::main(), &a);
    b.isMainCamera = true;
    EXPECT_EQ(Camera::main(), &b);
    // Sorted by rising depth, -1 before 2, not in the order of creation.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &a}));
    b.gameObject().SetActive(false);
    // An inactive camera drops out of both lookups, even with its flag still set.
    EXPECT_EQ(Camera::main(), &a);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST_F(WorldTest, SpriteBoundsFollowPivotUnitsAndFlip) {
    SpriteRenderer& r = MakeSprite({1, 1, 0}, Color::White());
    // The pivot is the bottom-left corner and 100 pixels make a unit, so from (1, 1) the sprite
    // reaches x 3 and y 2. Flipped, it covers the 2 units on the other side of x 1.
    r.sprite = Sprite::Create(Texture2D::Create(200, 100), Rect(0, 0, 200, 100), {0.0f, 0.0f}, 100.0f);
    Bounds b = r.bounds();
    EXPECT_NEAR(b.min().x, 1.0f, kTol);
    EXPECT_NEAR(b.max().x, 3.0f, kTol);
    EXPECT_NEAR(b.max().y, 2.0f, kTol);
    r.flipX = true; // mirrored about the pivot
    b = r.bounds();
    EXPECT_NEAR(b.min().x, -1.0f, kTol);
    EXPECT_NEAR(b.max().x, 1.0f, kTol);
    r.transform().SetLocalScale({2, 2, 1});
    EXPECT_NEAR(r.bounds().size.y, 2.0f, kTol);
}

TEST_F(WorldTest, DrawOrderIsLayerThenOrderThenDistance) {
    int front = SortingLayer::Add("Front");
    MakeCamera({0, 0, -10}, 5.0f).backgroundColor = Color::Black();
    // The sprites are created in an order that differs from the expected one, so drawing them as
    // they were made would fail.
    MakeSprite({0, 0, 0}, Color(1, 0, 0), 5, front); // drawn last: the front layer
    MakeSprite({0, 0, 0}, Color(0, 1, 0), 2);        // default layer, order 2
    MakeSprite({0, 0, 1}, Color(0, 0, 1), 0);        // order 0, farther
    MakeSprite({0, 0, 0}, Color(1, 1, 0), 0);        // order 0, nearer
    MakeSprite({0, 0, -20}, Color(1, 1, 1), 99);     // behind the camera: not drawn
    DrawList list;
    WorldRenderer::Draw(list);
    std::vector<Color32> firstVertexColors;
    for (const auto& command : list.commands)
        for (std::size_t i = 0; i < command.vertices.size(); i += 4)
            firstVertexColors.push_back({command.vertices[i].r, command.vertices[i].g, command.vertices[i].b, 255});
    // The black background comes first as a quad of its own, then blue, yellow, green and red.
    std::vector<Color32> expected = {
        {0, 0, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}};
    EXPECT_EQ(firstVertexColors, expected);
}

// Through the render seam: the world pass below the canvases, on the software renderer.
TEST_F(WorldTest, OffscreenFrameShowsTheCameraAndItsSprites) {
    MakeCamera({0, 0, -10}, 5.0f).backgroundColor = Color(1, 0, 0);
    SpriteRenderer& sprite = MakeSprite({0, 0, 0}, Color(0, 1, 0));
    auto& pixels = sprite.sprite->texture->EditPixels();
    // An opaque white texture lets the sprite's colour through unchanged, so the pixels can be
    // compared exactly.
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{255});
    ImageData frame;
    // The camera shows 10 units over 960 pixels, which is 96 pixels a unit.
    ASSERT_TRUE(Display::RenderOffscreen(540, 960, frame));
    auto at = [&](int x, int y) { // frame pixels, y down
        const std::uint8_t* p =
            frame.pixels.data() + (static_cast<std::size_t>(y) * 540 + static_cast<std::size_t>(x)) * 4;
        return Color32(p[0], p[1], p[2]);
    };
    EXPECT_EQ(at(270, 480), Color32(0, 255, 0));       // the sprite, 2 x 1 units at the centre
    EXPECT_EQ(at(270 + 120, 480), Color32(255, 0, 0)); // beyond its 96-pixel half width
    EXPECT_EQ(at(10, 10), Color32(255, 0, 0));
}

class ParticleTest : public WorldTest {
protected:
    // Must stay declared before the system: members are initialised in this order, and
    // MakeSystem() adds its component to this object. The app in the base class is built before
    // both.
    GameObject* object = GameObject::Create("Sparks");
    ParticleSystem& system = MakeSystem();
    ParticleSystem& MakeSystem() {
        auto& s = object->AddComponent<ParticleSystem>();
        s.main.playOnAwake = false;
        s.main.startLifetime = 1.0f;
        s.main.startSpeed = 2.0f;
        // No particles come over time unless a test sets a rate, so counts after Emit() are exact.
        s.emission.rateOverTime = 0.0f;
        return s;
    }
};

TEST_F(ParticleTest, ParticlesLiveTheirLifetimeThenTheSystemStops) {
    system.main.loop = false;
    system.main.duration = 0.2f;
    system.Play();
    system.Emit(5);
    // At 0.5 s the 0.2 s of emission are over but the particles have half their lifetime left. The
    // system counts as playing until the last one is gone, here at 1 s, before the second check at
    // 1.1 s.
    app.StepFrames(Frames(0.5f));
    EXPECT_EQ(system.particleCount(), 5);
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying());
    // Cone around +y at speed 2: about a unit up after half a second.
    EXPECT_NEAR(system.particles()[0].position.Magnitude(), 1.0f, 0.05f);
    app.StepFrames(Frames(0.6f));
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleTest, RateOverTimeGravityAndMaxParticles) {
    system.emission.rateOverTime = 20.0f;
    system.main.gravityModifier = 1.0f;
    system.main.startSpeed = 0.0f;
    system.Play();
    app.StepFrames(Frames(0.5f));
    // 20 a second for half a second makes 10; one either way is allowed for where the frames fall.
    EXPECT_NEAR(system.particleCount(), 10, 1);
    // The start speed is zero, so gravity alone gives this speed. It is the oldest particle, with
    // the longest fall.
    EXPECT_LT(system.particles()[0].velocity.y, -4.0f);
    system.main.maxParticles = 12;
    // At 0.9 s no particle has reached its lifetime of 1 s and the rate alone would have made 18,
    // so the cap is what holds the count at 12.
    app.StepFrames(Frames(0.4f));
    EXPECT_EQ(system.particleCount(), 12);
    system.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_TRUE(system.isStopped());
}

TEST_F(ParticleTest, UnscaledSimulationIgnoresTheTimeScale) {
    system.main.useUnscaledTime = true;
    system.Play();
    system.Emit(1);
    Time::SetTimeScale(0.0f);
    app.StepFrames(Frames(0.5f));
    // Half of the 1 s lifetime must be used up although scaled time stands still.
    EXPECT_NEAR(system.particles()[0].remainingLifetime, 0.5f, kTol);
}

// The attractor's shape: steer every particle to a target each step, report and kill
// the arrivals, keep per-particle data paired with its particle.
TEST_F(ParticleTest, AttractorHookSteersAndRetiresArrivals) {
    // Longer than the 300 frames, or 5 s, allowed below, so a particle can only vanish because the
    // hook retired it.
    system.main.startLifetime = 10.0f;
    system.main.startSpeed = 0.0f;
    system.shape.radius = 0.0f;
    Vector3 target{0, 3, 0};
    int arrived = 0;
    system.SetStepHook([&](ParticleSystem& s, float dt) {
        // The data is fetched into a vector of the hook's own, so changes count only once they are
        // handed back below. Entry i belongs to particle i.
        std::vector<Vector4> custom;
        s.GetCustomParticleData(custom);
        auto particles = s.particles();
        for (std::size_t i = 0; i < particles.size(); ++i) {
            Particle& p = particles[i];
            Vector3 d = target - p.position;
            // From 3 units away the pull brings a particle to about 14.4 units a second, or 0.24
            // units in a 1/60 s step. That is less than this radius, so none can jump over the
            // target.
            if (d.Magnitude() <= 0.4f) {
                // Marks the particle as finished without removing it, so the indices of both lists
                // still match for the rest of the loop. It must be gone before the next step, or
                // it would be counted twice.
                p.remainingLifetime = 0.0f;
                ++arrived;
                continue;
            }
            p.velocity += d.Normalized() * 40.0f * dt;
            // 16 bits fit into a float without rounding, which allows the exact comparison below.
            custom[i].x = static_cast<float>(p.randomSeed & 0xFFFF);
        }
        s.SetCustomParticleData(custom);
    });
    system.Play();
    system.Emit(3);
    // Enough for the hook to have run, but too short for an arrival, so all three pairs are still
    // there.
    app.StepFrames(2);
    std::vector<Vector4> custom;
    system.GetCustomParticleData(custom);
    ASSERT_EQ(custom.size(), 3u);
    EXPECT_EQ(custom[1].x, static_cast<float>(system.particles()[1].randomSeed & 0xFFFF));
    EXPECT_TRUE(app.RunUntil([&] { return system.particleCount() == 0; }, 300));
    EXPECT_EQ(arrived, 3);
}

TEST_F(ParticleTest, ChildrenFollowPlayStopAndClear) {
    auto* child = GameObject::Create("Child", object);
    auto& inner = child->AddComponent<ParticleSystem>();
    inner.main.playOnAwake = false;
    system.Play();
    EXPECT_TRUE(inner.isPlaying());
    inner.Emit(2);
    // A plain stop ends emission on the child too but leaves its two particles, which is why it
    // still counts as playing.
    system.Stop();
    EXPECT_TRUE(inner.isPlaying()); // its particles live on
    EXPECT_FALSE(inner.isEmitting());
    system.Clear();
    EXPECT_EQ(inner.particleCount(), 0);
}

TEST_F(ParticleTest, RenderersDrawAQuadPerParticle) {
    // Without this the camera's background quad would add four vertices to the 16 of the
    // particles.
    MakeCamera({0, 0, -10}, 5.0f).clearFlags = Camera::ClearFlags::Nothing;
    object->AddComponent<ParticleSystemRenderer>();
    system.Play();
    system.Emit(4);
    DrawList list;
    WorldRenderer::Draw(list);
    EXPECT_EQ(list.VertexCount(), 16u);

    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    auto* layer = GameObject::Create("ParticleLayer", canvasObject);
    layer->AddComponent<RectTransform>();
    auto& uiSystem = layer->AddComponent<ParticleSystem>();
    uiSystem.main.playOnAwake = false;
    uiSystem.main.startSize = 10.0f;
    auto& uiRenderer = layer->AddComponent<UIParticleRenderer>();
    uiSystem.Play();
    uiSystem.Emit(3);
    // The mesh is read straight from the renderer with no draw pass: 3 particles of 4 vertices.
    // Vertices 0 and 2 are opposite corners, so their distance in x is the start size.
    EXPECT_EQ(uiRenderer.Mesh().vertices.size(), 12u);
    EXPECT_NEAR(uiRenderer.Mesh().vertices[2].x - uiRenderer.Mesh().vertices[0].x, 10.0f, kTol);
}

} // namespace
