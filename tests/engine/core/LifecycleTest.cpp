/*
 * Checks the order and timing of component callbacks as objects are created, switched, moved and
 * destroyed. A recording component appends each callback to a shared log, with the frame number
 * where timing matters, and the tests step frames and compare the whole log. Creation and
 * activation call back at once, Start waits for the first frame in which the component is enabled,
 * and destruction is carried out at the end of a frame. Further tests cover lookup, sibling order,
 * reparenting and quitting.
 */
#include "engine/core/Application.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Shared by the recording components of a test, so the order between different objects can be
// compared too.
std::vector<std::string> gCalls;

class Recorder : public Cloneable<Recorder> {
public:
    // Set after AddComponent returns, so Awake and OnEnable are still logged as "r"; tests that
    // use other tags clear the log after setup.
    std::string tag = "r";
    void Awake() override { gCalls.push_back(tag + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
    // The frame number shows that Start and the first Update fall in the same frame.
    void Start() override { gCalls.push_back(tag + ".Start@" + std::to_string(Time::FrameCount())); }
    void Update() override { gCalls.push_back(tag + ".Update@" + std::to_string(Time::FrameCount())); }
    void LateUpdate() override { gCalls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { gCalls.push_back(tag + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { gCalls.push_back(tag + ".Quit"); }
};

// Overrides no callback, for the tests that need a component without an Update or just one to look
// up.
class Quiet : public Cloneable<Quiet> {};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    Testing::HeadlessApp app;
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    gCalls.clear();
    // Frames count from 1. Start comes once, right before the first Update, and the second frame
    // has only the two updates.
    app.StepFrames(2);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"r.Start@1", "r.Update@1", "r.LateUpdate", "r.Update@2", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    // A frame passing does not wake the component; activation does, within the SetActive call
    // itself.
    app.StepFrames(1);
    EXPECT_TRUE(gCalls.empty());
    go->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndStopsTheirUpdates) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>().tag = "c";
    app.StepFrames(1);
    gCalls.clear();
    // The child's own flag is untouched; only its state in the hierarchy changes. That is how it
    // comes back when the parent does, without being activated itself. Frame 2 passes silently, so
    // its next update is in frame 3.
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    app.StepFrames(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnDisable"}));
    gCalls.clear();
    parent->SetActive(true);
    app.StepFrames(1);
    // Awake and Start are not repeated.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnEnable", "c.Update@3", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartWaitsForEnable) {
    GameObject* go = GameObject::Create("A");
    auto& r = go->AddComponent<Recorder>();
    // AddComponent has already run Awake and OnEnable, so this adds OnDisable. Start, still owed,
    // comes in frame 2 after the component is enabled again.
    r.SetEnabled(false);
    app.StepFrames(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    gCalls.clear();
    r.SetEnabled(true);
    app.StepFrames(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.OnEnable", "r.Start@2", "r.Update@2", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndClearsRefs) {
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<Recorder>().tag = "p";
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>().tag = "c";
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> childComponent = child->GetComponent<Recorder>();
    app.StepFrames(1);
    gCalls.clear();

    // The frame still runs in full for both objects. At its end OnDisable goes to the whole tree,
    // parent first, before the first OnDestroy, so no object is destroyed while another in the
    // tree is still enabled.
    Object::Destroy(parent);
    EXPECT_TRUE(parentRef); // still there until the frame ends
    app.StepFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childComponent);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p.Update@2", "c.Update@2", "p.LateUpdate", "c.LateUpdate",
                                                "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForScaledTime) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref = go;
    Object::Destroy(go, 0.5f);
    // Half a second is 30 frames at 60 per second, so the object outlives 29 and goes with the
    // next.
    app.StepFrames(29);
    EXPECT_TRUE(ref);
    app.StepFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("A");
    auto& r = go->AddComponent<Recorder>();
    // A Ref turns false when its component is destroyed, even though the object that held it lives
    // on.
    Ref<Recorder> ref = &r;
    Object::Destroy(&r);
    app.StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(gCalls.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, ObjectNeverActiveGetsNoOnDestroy) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    // The component never woke, so it has nothing to undo: neither OnDisable nor OnDestroy is
    // called.
    Object::Destroy(go);
    app.StepFrames(1);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersStillRun) {
    struct Thrower : Cloneable<Thrower> {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before the recorder, so its exception comes first and would cut off the recorder's
    // update if it were not caught for each component.
    GameObject::Create("A")->AddComponent<Thrower>();
    GameObject::Create("B")->AddComponent<Recorder>();
    app.StepFrames(1);
    EXPECT_EQ(app.Logs().Count(LogType::Exception, "boom"), 1);
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "r.Update@1"), gCalls.end());
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryActiveComponent) {
    GameObject::Create("A")->AddComponent<Recorder>().tag = "a";
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>().tag = "b";
    b->SetActive(false);
    gCalls.clear();
    app.Pause();
    app.Pause(); // no change, no second call
    app.Resume();
    // Outside a frame, quitting takes effect at once. The inactive object hears nothing of it, nor
    // of the pause.
    Application::Quit();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit"}));
    EXPECT_FALSE(Application::isPlaying());
}

TEST_F(LifecycleTest, UpdateVisitsOnlyTypesThatOverrideIt) {
    // Decided at compile time from the type, so a component without an Update costs nothing per
    // frame.
    static_assert(Detail::OverridesUpdate<Recorder>());
    static_assert(!Detail::OverridesUpdate<Quiet>());
    GameObject::Create("A")->AddComponent<Quiet>();
    app.StepFrames(1); // nothing to check but that it runs
}

TEST_F(LifecycleTest, FindByNamePathAndType) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* header = GameObject::Create("Header", canvas);
    GameObject* back = GameObject::Create("Back", header);
    back->AddComponent<Quiet>();
    GameObject* hidden = GameObject::Create("Hidden", canvas);
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);

    // A global search takes a bare name or a path, with or without the leading slash, and skips
    // inactive objects. FindChild works from its own object and does return inactive ones.
    EXPECT_EQ(GameObject::Find("Back"), back);
    EXPECT_EQ(GameObject::Find("Canvas/Header/Back"), back);
    EXPECT_EQ(GameObject::Find("/Canvas/Header/Back"), back);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(canvas->FindChild("Hidden"), hidden);
    EXPECT_EQ(canvas->FindChild("Header/Back"), back);
    EXPECT_EQ(canvas->FindChild("Header/Nope"), nullptr);
    // The search upwards begins with the object itself.
    EXPECT_EQ(back->GetComponentInParent<Quiet>(), back->GetComponent<Quiet>());
    EXPECT_EQ(canvas->GetComponentInChildren<Quiet>(), back->GetComponent<Quiet>());
    // Component searches skip inactive objects unless true is passed.
    EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(canvas->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(GameObject::FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(back->GetPath(), "Canvas/Header/Back");
}

TEST_F(LifecycleTest, SiblingOrderAndReparenting) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root);
    GameObject* b = GameObject::Create("B", root);
    GameObject* c = GameObject::Create("C", root);
    c->SetAsFirstSibling();
    EXPECT_EQ(root->children(), (std::vector<GameObject*>{c, a, b}));
    // An index past the end is clamped, so the child lands last, at 2.
    a->SetSiblingIndex(5);
    EXPECT_EQ(root->children(), (std::vector<GameObject*>{c, b, a}));
    EXPECT_EQ(a->GetSiblingIndex(), 2);

    root->transform().SetLocalPosition({10, 0, 0});
    b->transform().SetLocalPosition({1, 2, 0});
    // True keeps the world position: (1, 2) under a parent at x 10 becomes (11, 2) at the root.
    // False, on the way back, keeps those local numbers, so the world position moves to x 21.
    b->SetParent(nullptr, true);
    EXPECT_EQ(b->transform().localPosition(), Vector3(11, 2, 0));
    b->SetParent(root, false);
    EXPECT_EQ(b->transform().localPosition(), Vector3(11, 2, 0));
    EXPECT_EQ(b->transform().position(), Vector3(21, 2, 0));

    a->SetParent(nullptr);
    root->SetParent(a); // fine: a is no longer under root
    EXPECT_EQ(root->parent(), a);
    // The chain is now a, root, c, so this would close a loop. It is refused with a logged error,
    // not an exception.
    a->SetParent(c); // c is under a now: refused
    EXPECT_EQ(app.Logs().Count(LogType::Error, "descendant"), 1);
}

} // namespace

namespace {

TEST_F(LifecycleTest, QuitFromInsideAFrameEndsRunAfterThatFrame) {
    struct Quitter : Cloneable<Quitter> {
        void Update() override {
            if (Time::FrameCount() == 3) {
                // Asked from inside Update, so the quit callback waits until the frame is done.
                // Run then returns the code 4 after frame 3, long before its limit of 100.
                Application::Quit(4);
                gCalls.push_back("asked");
            }
        }
        void OnApplicationQuit() override { gCalls.push_back("quit@" + std::to_string(Time::FrameCount())); }
    };
    GameObject::Create("Q")->AddComponent<Quitter>();
    EXPECT_EQ(Application::Run(100), 4);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"asked", "quit@3"}));
}

TEST_F(LifecycleTest, HierarchyChangesAreAnnounced) {
    struct Watcher : Cloneable<Watcher> {
        void OnTransformParentChanged() override { gCalls.push_back(gameObject().name() + ".parent"); }
        void OnTransformChildrenChanged() override { gCalls.push_back(gameObject().name() + ".children"); }
    };
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* item = GameObject::Create("Item", a);
    GameObject* sub = GameObject::Create("Sub", item);
    // Added once the tree is built, so building it leaves no entries in the log.
    for (GameObject* go : {a, b, item, sub}) {
        go->AddComponent<Watcher>();
    }
    // The moved object and its descendant are both told that their ancestry changed, then the old
    // parent and the new one that their children did.
    item->SetParent(b, false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Item.parent", "Sub.parent", "A.children", "B.children"}));
}

} // namespace
