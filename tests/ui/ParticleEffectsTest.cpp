/*
 * Tests the shared particle layer: the attractor that pulls particles to a target, and the pool of
 * sparks. Most attractor tests set it up with emission off, place particles by hand, call Steer
 * with a chosen time step and read the particles back. This leaves no randomness and no dependence
 * on the frame loop. Arrivals reach the tests through the callback given to Setup.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/ParticleSystem.h"
#include "tests/harness/HeadlessApp.h"
#include "ui/ParticleCanvas.h"
#include "ui/ParticleSystemController.h"
#include "ui/UIPointAttractor.h"
#include "ui/UISparkManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Talvorin;

namespace {

class ParticleEffectsTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    // Members are built in the order they are declared, so the app exists before the layer and the
    // objects below are created.
    ParticleCanvas& layer = ParticleCanvas::EnsureCreated();
    UIPointAttractor& attractor = *layer.canvasPA;
    Engine::Transform& from = Engine::GameObject::Create("From")->transform();
    Engine::Transform& to = Engine::GameObject::Create("To")->transform();
    std::vector<Engine::Particle> arrivals;

    void SetUpAttractor(Engine::Vector3 source, Engine::Vector3 goal) {
        from.SetPosition(source);
        to.SetPosition(goal);
        attractor.Setup(
            from, nullptr, 1, to, nullptr, 1, 20, 0, {}, [this](const Engine::Particle& p) { arrivals.push_back(p); },
            false);
        // With no emission and both ends standing still, the only particles are those a test
        // places, and distances change only when the test changes them.
        attractor.SetEmitRateOverTime(0);
        attractor.isMovingSource = false;
        attractor.isMovingTarget = false;
    }
    // Replaces the live particles with ones at the given positions, at rest.
    void Place(const std::vector<Engine::Vector3>& positions) {
        std::vector<Engine::Particle> ps(positions.size());
        for (std::size_t i = 0; i < ps.size(); ++i) {
            ps[i].position = positions[i];
            ps[i].remainingLifetime = 5;
            ps[i].startLifetime = 5;
        }
        layer.canvasPS->SetParticles(ps.data(), static_cast<int>(ps.size()));
    }
    // Returns a copy. A change to it reaches the system only through SetParticles.
    Engine::Particle Live(int i) { return layer.canvasPS->particles()[static_cast<std::size_t>(i)]; }
};

} // namespace

TEST_F(ParticleEffectsTest, BufferHasATenthSpareAndOneLayerPersists) {
    SetUpAttractor({0, 0, 0}, {100, 0, 0});
    // Setup asked for 20 particles, and a tenth more makes 22.
    EXPECT_EQ(attractor.particles.size(), 22u);
    EXPECT_EQ(&ParticleCanvas::EnsureCreated(), &layer);
    EXPECT_EQ(layer.gameObject().name(), "@ParticleCanvas");
}

TEST_F(ParticleEffectsTest, OvershootingParticleArrivesThatFrame) {
    SetUpAttractor({0, 0, 0}, {100, 0, 0});
    attractor.killOnArrival = true;
    attractor.SetKillDistance(0.4f);
    Place({{90, 0, 0}});
    // The particle is 10 from the goal, far outside the kill distance of 0.4, so this step only
    // gives the next one a distance to compare with.
    attractor.Steer(1.0f / 60);
    EXPECT_TRUE(arrivals.empty());
    // Flew past: now farther than last frame.
    auto p = Live(0);
    // Now 12 beyond the goal at 100, against 10 before it. It is outside the kill distance on both
    // sides, so only the growing distance can count as an arrival.
    p.position = {112, 0, 0};
    std::vector<Engine::Vector4> custom;
    // The custom data is read before the particles are replaced and written back after, so that
    // what Steer remembered about the particle survives the move.
    layer.canvasPS->GetCustomParticleData(custom);
    layer.canvasPS->SetParticles(&p, 1);
    layer.canvasPS->SetCustomParticleData(custom);
    attractor.Steer(1.0f / 60);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(Live(0).remainingLifetime, 0.0f);
}

TEST_F(ParticleEffectsTest, InverseSquaredPullFallsWithDistance) {
    SetUpAttractor({0, 0, 0}, {0, 0, 0});
    attractor.forceMode = UIPointAttractor::ForceMode2D::InverseSquared;
    attractor.power = 1000;
    // At twice the distance the pull is a quarter: 1/100 against 1/400. Each particle lies on its
    // own axis, so one velocity component holds its whole pull.
    Place({{10, 0, 0}, {0, 20, 0}});
    attractor.Steer(0.1f);
    float near = std::abs(Live(0).velocity.x);
    float far = std::abs(Live(1).velocity.y);
    EXPECT_FLOAT_EQ(far, near / 4);
    EXPECT_LT(Live(0).velocity.x, 0.0f); // towards the target
}

TEST_F(ParticleEffectsTest, SourceOnTargetIsFullProgress) {
    SetUpAttractor({50, 50, 0}, {50, 50, 0});
    // Progress is measured against the starting distance, which is zero here and cannot be divided
    // by. It counts as complete instead, so the curve gives 2 and the size becomes 10 * 2 = 20,
    // although the particle itself is 10 away from the target.
    EXPECT_EQ(attractor.initialDistanceSqr, 0.0f);
    attractor.useSizeOverDistance = true;
    attractor.sizeOverDistance = Engine::AnimationCurve::Linear(0, 0, 1, 2);
    attractor.systemStartSize = 10;
    Place({{60, 50, 0}});
    attractor.Steer(1.0f / 60);
    EXPECT_FLOAT_EQ(Live(0).startSize, 20.0f);
}

TEST_F(ParticleEffectsTest, GentleCloseWaitsForTheParticles) {
    SetUpAttractor({0, 0, 0}, {500, 0, 0});
    Place({{10, 0, 0}});
    attractor.Close(false);
    EXPECT_TRUE(attractor.gameObject().activeSelf());
    // The loop takes references, so it shortens the lives of the real particles. At 0.05 s they
    // run out well within the 20 frames, and only then may the object switch itself off.
    for (auto& p : layer.canvasPS->particles()) {
        p.remainingLifetime = 0.05f;
    }
    app.StepFrames(20);
    EXPECT_FALSE(attractor.gameObject().activeSelf());
}

TEST_F(ParticleEffectsTest, SparksAreReusedInTurnAndAnEmptyBoxLandsOnThePoint) {
    UISparkManager& sparks = *layer.canvasSM;
    // With three sparks, the four calls use indices 0, 1, 2 and 0 again, which leaves 1 as the
    // next. Spark 0 therefore ends at the fourth point, while spark 1 keeps the second.
    sparks.spark_pool.resize(3);
    std::vector<Engine::Vector3> points = {{100, 200, 0}, {300, 400, 0}, {500, 600, 0}, {700, 800, 0}};
    for (const auto& point : points) {
        sparks.SparkIt(point, nullptr, {});
    }
    EXPECT_EQ(sparks.pool_index, 1);
    app.StepFrames(1);
    Engine::Vector3 first = sparks.spark_pool[0]->transform().position();
    EXPECT_FLOAT_EQ(first.x, 700.0f);
    EXPECT_FLOAT_EQ(first.y, 800.0f);
    EXPECT_FLOAT_EQ(sparks.spark_pool[1]->transform().position().x, 300.0f);
    EXPECT_TRUE(sparks.spark_pool[0]->main->isPlaying());

    // Positions without any camera are screen points times the factor.
    Engine::Vector3 p = layer.GetPositionInParticleSpace2({10, 20, 5}, nullptr, 2);
    // 10 * 2 = 20 and 20 * 2 = 40. The depth of 5 is dropped, so the result lies flat in the
    // layer.
    EXPECT_EQ(p, (Engine::Vector3{20, 40, 0}));
}
