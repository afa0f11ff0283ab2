/*
 * Checks rotation conversions, local and world values under a parent, and the replacement of an
 * object's transform by a derived type. Computed vectors go through ExpectNear, since float
 * trigonometry is not exact.
 */
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The shape of the UI's RectTransform: a transform type with state of its own.
class Boxed : public Cloneable<Boxed, Transform> {
public:
    Vector2 size{10, 20};
};

class TransformTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
};

// Compares plain numbers, so angles do not wrap: 0 and 360 would count as different.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    // The angles all lie from 0 up to 360, the form EulerAngles returns; below, -90 comes back as
    // 270.
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 270}, {30, 0, 0}, {0, 45, 0}, {10, 20, 30}};
    for (Vector3 angles : cases) {
        ExpectNear(Quaternion::Euler(angles).EulerAngles(), angles);
    }
    ExpectNear(Quaternion::Euler(0, 0, -90).EulerAngles(), {0, 0, 270});
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3(1, 0, 0), {0, 1, 0});
}

TEST_F(TransformTest, WorldValuesUnderARotatedScaledParentAndBack) {
    GameObject* parent = GameObject::Create("P");
    parent->transform().SetLocalPosition({5, 5, 0});
    parent->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("C", parent);
    child->transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotate, then move: (1,0,0) becomes (2,0,0), then (0,2,0), then (5,7,0).
    ExpectNear(child->transform().position(), {5, 7, 0});
    ExpectNear(child->transform().InverseTransformPoint({5, 7, 0}), {0, 0, 0});

    // Keeps the world placement. Without a parent, local values equal world values, so the child
    // takes over the parent's scale and rotation.
    child->SetParent(nullptr, true);
    ExpectNear(child->transform().localPosition(), {5, 7, 0});
    ExpectNear(child->transform().localScale(), {2, 2, 1});
    ExpectNear(child->transform().localEulerAngles(), {0, 0, 90});
    child->SetParent(parent, true);
    ExpectNear(child->transform().localPosition(), {1, 0, 0});
    ExpectNear(child->transform().localScale(), {1, 1, 1});

    // Takes a world position, so the parent's transform must be undone: the local value becomes
    // (-2.5, 2.5, 0).
    child->transform().SetPosition({0, 0, 0});
    ExpectNear(child->transform().position(), {0, 0, 0});
}

TEST_F(TransformTest, TransformTypeReplacesThePlainOneAndSurvivesCloning) {
    GameObject* go = GameObject::Create("Panel");
    go->transform().SetLocalPosition({3, 0, 0});
    Ref<Transform> plain = &go->transform();
    // Swaps the transform instead of adding a second one. The local position carries over, and the
    // Ref to the old transform becomes empty.
    Boxed& boxed = go->AddComponent<Boxed>();
    EXPECT_EQ(&go->transform(), &boxed);
    EXPECT_EQ(go->components().size(), 1u);
    EXPECT_EQ(boxed.localPosition(), Vector3(3, 0, 0));
    EXPECT_FALSE(plain);
    EXPECT_EQ(&go->AddComponent<Boxed>(), &boxed); // already that type

    boxed.size = {7, 8};
    GameObject* copy = Instantiate(*go);
    // transform() returns the base type, so the cast shows whether the clone kept the derived one.
    auto* copied = dynamic_cast<Boxed*>(&copy->transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->size, Vector2(7, 8));
    EXPECT_EQ(copy->GetComponent<Boxed>(), copied);
}

TEST_F(TransformTest, TransformCannotBeDestroyedAlone) {
    GameObject* go = GameObject::Create("A");
    Object::Destroy(&go->transform());
    // Steps a frame so that a destroy carried out later would show up as well.
    app.StepFrames(1);
    EXPECT_EQ(app.Logs().Count(LogType::Error, "Transform"), 1);
    EXPECT_NE(GameObject::Find("A"), nullptr);
}

} // namespace
