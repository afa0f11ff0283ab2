/*
 * Checks scene loading, which objects survive it, and the reading of JSON into structs. The
 * fixture registers two scene builders, each creating a root object whose Marker appends its Awake
 * and OnDestroy to a global list. A test requests a load, steps a frame so that it takes place,
 * then inspects the operation, the active scene and the objects left.
 */
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

// Global because Markers are created inside scene builders, which have no access to the fixture.
// It outlives each test, so SetUp empties it.
std::vector<std::string> gEvents;

class Marker : public Cloneable<Marker> {
public:
    void Awake() override { gEvents.push_back(gameObject().name() + ".Awake"); }
    void OnDestroy() override { gEvents.push_back(gameObject().name() + ".OnDestroy"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        gEvents.clear();
        SceneManager::RegisterScene("title", [](Scene&) { GameObject::Create("TitleRoot")->AddComponent<Marker>(); });
        SceneManager::RegisterScene(
            "mainmenu", [](Scene&) { GameObject::Create("MenuRoot")->AddComponent<Marker>(); },
            "Assets/Scenes/mainmenu.unity");
    }
    Testing::HeadlessApp app;
};

TEST_F(SceneTest, SingleLoadReplacesTheSceneAndKeepsPersistentObjects) {
    GameObject* keeper = GameObject::Create("@keeper");
    // With a Marker of its own, the keeper would add an "@keeper.OnDestroy" event if a load
    // destroyed it.
    keeper->AddComponent<Marker>();
    Object::DontDestroyOnLoad(keeper);
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().Subscribe([&](Scene& s) { loaded.push_back(s.name()); });

    AsyncOperation op = SceneManager::LoadSceneAsync("title");
    EXPECT_FALSE(op.isDone());
    app.StepFrames(1);
    EXPECT_TRUE(op.isDone());
    EXPECT_FALSE(op.failed());
    EXPECT_EQ(op.progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "title");

    // Drops the Awake events so far, leaving just those of the second load to compare.
    gEvents.clear();
    SceneManager::LoadSceneAsync("mainmenu");
    app.StepFrames(1);
    // The order matters: the old scene's objects are gone before the new scene's wake.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"TitleRoot.OnDestroy", "MenuRoot.Awake"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"title", "mainmenu"}));
    EXPECT_EQ(SceneManager::GetActiveScene().path(), "Assets/Scenes/mainmenu.unity");
    EXPECT_EQ(GameObject::Find("@keeper"), keeper);
    EXPECT_EQ(GameObject::Find("TitleRoot"), nullptr);
}

TEST_F(SceneTest, UnknownSceneLogsAndFails) {
    AsyncOperation op = SceneManager::LoadSceneAsync("nowhere");
    // An unknown name finishes as failed straight away, with no frame needed, unlike the load of a
    // registered scene.
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(op.failed());
    EXPECT_EQ(app.Logs().Count(LogType::Error, "nowhere"), 1);
}

TEST_F(SceneTest, SceneFromASourceAndAFailedBuildKeepsTheCurrentScene) {
    bool broken = false;
    // The three callbacks say whether the source knows a name, build the scene, and give its path.
    // The builder captures broken by reference, so setting it later makes the next build fail.
    SceneManager::AddSceneSource({
        [](std::string_view name) { return name == "chapter1"; },
        [&](std::string_view, Scene&) {
            if (broken) {
                return false;
            }
            GameObject::Create("Flowchart");
            return true;
        },
        [](std::string_view) { return std::string("Assets/Stories/chapter1.json"); },
    });
    SceneManager::LoadSceneAsync("chapter1");
    app.StepFrames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "chapter1");
    EXPECT_NE(GameObject::Find("Flowchart"), nullptr);

    // Moves away from "chapter1" first, so that a failed return to it can be told from a scene
    // that simply stayed active.
    SceneManager::LoadSceneAsync("title");
    app.StepFrames(1);
    broken = true;
    AsyncOperation op = SceneManager::LoadSceneAsync("chapter1");
    app.StepFrames(1);
    EXPECT_TRUE(op.failed());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "title");
    EXPECT_NE(GameObject::Find("TitleRoot"), nullptr);
}

TEST_F(SceneTest, RoutineAwaitsTheLoadOperation) {
    struct Loader : Cloneable<Loader> {
        int doneAt = 0;
    };
    GameObject* keeper = GameObject::Create("@loader");
    // The routine is waiting while the load replaces the scene. Without this its owner would be
    // destroyed with the old scene, and the routine stopped before it could resume.
    Object::DontDestroyOnLoad(keeper);
    auto& loader = keeper->AddComponent<Loader>();
    auto body = [](Loader& l) -> Routine {
        bool ok = co_await SceneManager::LoadSceneAsync("title");
        if (ok) {
            l.doneAt = Time::FrameCount();
        }
    };
    loader.StartRoutine(body(loader));
    app.StepFrames(2);
    EXPECT_EQ(loader.doneAt, 2); // loaded at the end of frame 1, resumed in frame 2
}

struct Tuning {
    int mCoins = 0;
    std::string mName;
};
// A missing key takes its value from a default-constructed Tuning, but a key of the wrong type
// still throws inside the JSON library.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Tuning, mCoins, mName)

TEST_F(SceneTest, DataAssetReadsStructsAndRejectsBadInput) {
    auto ok = DataAsset::Read<Tuning>(R"({"mCoins": 12, "mName": "x"})", "tuning.json");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->mCoins, 12);
    EXPECT_FALSE(DataAsset::Read<Tuning>("{not json", "broken.json").has_value());
    // Well-formed JSON whose string does not convert to int. Like the syntax error, it gives an
    // empty result and one error naming the file.
    EXPECT_FALSE(DataAsset::Read<Tuning>(R"({"mCoins": "many"})", "typed.json").has_value());
    EXPECT_EQ(app.Logs().Count(LogType::Error, "broken.json"), 1);
    EXPECT_EQ(app.Logs().Count(LogType::Error, "typed.json"), 1);
}

} // namespace
