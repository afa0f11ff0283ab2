/*
 * Checks that copying an object tree yields an independent tree whose references are rewired. A
 * test component holds references of several kinds and counts its Awake calls, which shows both
 * where the copied references point and whether they were set before the copy woke. The template
 * test goes one step further: a builder registered under a path makes a dormant prototype on first
 * lookup, and copies of that prototype are what come alive.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Templates.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Counts Awake calls over originals and copies alike; SetUp resets it before each test.
int gAwakes = 0;

// Carries a plain value, single references and a list of them, so one clone exercises each form.
class Linker : public Cloneable<Linker> {
public:
    int value = 0;
    Ref<GameObject> target;
    Ref<Linker> peer;
    std::vector<Ref<Component>> list;
    void Awake() override {
        ++gAwakes;
        // An original gets its target only after AddComponent has run Awake, so it holds false
        // here. A true in a clone can therefore come only from the clone's own Awake seeing a
        // remapped target.
        awokeWithTarget = static_cast<bool>(target);
    }
    // Passes each reference member to the visitor, the way cloning gets at them. A new Ref member
    // in this class belongs in this list as well.
    void VisitReferences(ReferenceVisitor& v) override { v.Visit(target, peer, list); }
    bool awokeWithTarget = false;
};

class CloneTest : public ::testing::Test {
protected:
    void SetUp() override { gAwakes = 0; }
    Testing::HeadlessApp app;
};

TEST_F(CloneTest, InternalRefsPointIntoTheCloneExternalOnesStay) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Panel");
    GameObject* child = GameObject::Create("Label", root);
    child->transform().SetLocalPosition({3, 4, 0});
    auto& a = root->AddComponent<Linker>();
    auto& b = child->AddComponent<Linker>();
    a.value = 7;
    a.target = child;
    a.peer = &b;
    // One entry inside the cloned tree and one outside, so a single list needs both treatments.
    a.list = {Ref<Component>(&b), Ref<Component>(outside->GetComponent<Transform>())};
    b.target = outside;

    // Two Linkers woke when they were added and their two copies wake here, which makes the 4
    // counted below.
    GameObject* clone = Instantiate(*root);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Panel(Clone)");
    GameObject* cloneChild = clone->FindChild("Label");
    ASSERT_NE(cloneChild, nullptr);
    EXPECT_EQ(cloneChild->transform().localPosition(), Vector3(3, 4, 0));
    auto* ca = clone->GetComponent<Linker>();
    auto* cb = cloneChild->GetComponent<Linker>();
    EXPECT_EQ(ca->value, 7);
    EXPECT_EQ(ca->target.Get(), cloneChild);
    EXPECT_EQ(ca->peer.Get(), cb);
    EXPECT_EQ(ca->list[0].Get(), cb);
    EXPECT_EQ(ca->list[1].Get(), &outside->transform());
    EXPECT_EQ(cb->target.Get(), outside);
    // The original is untouched.
    EXPECT_EQ(a.target.Get(), child);
    // Awake ran inside Instantiate, after the refs were remapped.
    EXPECT_EQ(gAwakes, 4);
    EXPECT_TRUE(ca->awokeWithTarget);
}

TEST_F(CloneTest, CloneUnderAParentKeepsLocalValuesAndActiveFlags) {
    GameObject* root = GameObject::Create("Item");
    GameObject* off = GameObject::Create("Off", root);
    off->SetActive(false);
    off->AddComponent<Linker>();
    GameObject* parent = GameObject::Create("List");
    parent->transform().SetLocalPosition({100, 0, 0});
    root->transform().SetLocalPosition({1, 0, 0});
    gAwakes = 0;
    // The local position (1, 0, 0) is carried over as it is, not adjusted for the parent at x 100.
    // The inactive child stays inactive, so its Linker does not wake.
    GameObject* clone = Instantiate(*root, parent);
    EXPECT_EQ(clone->parent(), parent);
    EXPECT_EQ(clone->transform().localPosition(), Vector3(1, 0, 0));
    EXPECT_FALSE(clone->FindChild("Off")->activeSelf());
    EXPECT_EQ(gAwakes, 0);
}

TEST_F(CloneTest, InstantiateAComponentReturnsTheClonesComponent) {
    GameObject* root = GameObject::Create("Root");
    auto& l = GameObject::Create("Inner", root)->AddComponent<Linker>();
    // Copies the component's own object, not the whole tree from its root, and returns the
    // matching component on the copy.
    Linker* copy = Instantiate(l);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &l);
    EXPECT_EQ(copy->gameObject().name(), "Inner(Clone)");
}

TEST_F(CloneTest, TemplatesBuildOncePrototypesNeverWakeCopiesDo) {
    int builds = 0;
    // Registering only stores the builder; it runs at the first lookup.
    Templates::Register("Assets/Prefabs/UI/Toast.prefab", [&](GameObject& root) {
        ++builds;
        root.AddComponent<Linker>().value = 3;
        GameObject::Create("Text", &root);
    });
    // Paths are matched without regard to case. The prototype takes its name from the file name
    // without the extension.
    GameObject* prototype = Templates::Find("assets/prefabs/ui/TOAST.prefab");
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->name(), "Toast");
    EXPECT_FALSE(prototype->activeInHierarchy());
    // The builder did add a Linker, but the prototype is inactive in the hierarchy, so Awake has
    // not run. GameObject::Find does not see it either.
    EXPECT_EQ(gAwakes, 0);
    EXPECT_EQ(GameObject::Find("Toast"), nullptr);

    GameObject* a = Templates::Instantiate("Assets/Prefabs/UI/Toast.prefab");
    GameObject* b = Instantiate(*Templates::Find("Assets/Prefabs/UI/Toast.prefab"));
    // Two more lookups reuse the prototype already built; only the two copies have woken.
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(gAwakes, 2);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(b->GetComponent<Linker>()->value, 3);
    EXPECT_NE(b->FindChild("Text"), nullptr);

    // An unknown path gives null and one logged error naming it, not an exception.
    EXPECT_EQ(Templates::Find("Assets/Prefabs/Missing.prefab"), nullptr);
    EXPECT_EQ(app.Logs().Count(LogType::Error, "Missing.prefab"), 1);
}

} // namespace
