// Small fixture trees: how the pipeline refuses broken sources and what a change moves.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "tests/content/ContentTestSupport.h"
#include "tools/content/ContentPipeline.h"
#include "tools/content/Md5.h"

namespace {

namespace fs = std::filesystem;
using Content::Json;
using ContentTest::ReadText;
using ContentTest::WriteText;

// Two bundles, the second depending on the first. Several cases below search this text for exact
// fragments and replace them, so a change of spacing or key order here makes find return npos and
// replace throw.
constexpr const char* kBundles = R"({
  "version": 242, "build": 7, "segment": "",
  "bundles": [
    {"name": "base", "flags": 13, "dependencies": []},
    {"name": "story-scenes", "flags": 0, "dependencies": ["base"]}
  ]
})";

// A scene the game accepts; SceneWith(...) breaks one part of it.
std::string SceneWith(const std::string& commands, const std::string& variables = R"(
      {"key": "nombre", "type": "String"}, {"key": "pronoun", "type": "Integer"},
      {"key": "upright", "type": "Boolean"})") {
    // Both arguments are comma-separated JSON objects without the outer brackets, so an empty
    // commands string gives an empty list. The block is always "Start" with itemId 1, which the
    // expected errors quote.
    return R"({"name": "Chapter1", "views": [{"name": "Sky", "sprite": "Assets/Art/Glow.png"}],
  "flowchart": {"variables": [)" +
           variables + R"(],
    "blocks": [{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted"}, "commands": [)" +
           commands + R"(]}]}})";
}

// A wheels asset of one wheel of `buckets` buckets, the last one given.
std::string WheelsWith(bool firstTime, int buckets, const std::string& last) {
    // Writes buckets - 1 plain buckets, each followed by a comma, and then the given one. With 8
    // buckets the given one has index 7, which is why errors are expected at mBucketItems[7].
    const std::string plain =
        R"({"rewardBucket": [{"bucketPickWeight": 1, "rewardItem": {"id": "c", "rewardType": 1}}]})";
    std::string list;
    for (int b = 0; b < buckets - 1; ++b)
        list += plain + ",";
    list += last;
    return std::string(R"({"wheels": [{"name": "w", "mbFirstTimeUserWheel": )") + (firstTime ? "true" : "false") +
           R"(, "mBucketItems": [)" + list + "]}]}";
}
// The file constants are relative to the source folder and serve twice: as the place to write and
// as the text an error must mention. SetUp writes none of these four files, so a tree without them
// has to build.
const char* kWheelsFile = "bundles/base/Assets/appdata/Dailies/Wheels.asset";
// An acceptable bucket, for cases where the fault lies in the number of buckets or in the wheel's
// flag.
const char* kGoodBucket = R"({"rewardBucket": [{"rewardItem": {"id": "k", "rewardType": 2}}]})";
const char* kPostcardSetsFile = "bundles/base/Assets/Content/BoardGame/PostcardSets.json";
const char* kPilesFile = "bundles/base/Assets/appdata/Dailies/TarotPiles.asset";
const char* kAvatarsFile = "bundles/base/Assets/Content/BoardGame/BoardGameAvatarData.json";
// Kesh's frame sheet (an Idle and a Walk of two frames) and avatar data with `clips`.
void WriteAvatars(const fs::path& src, const std::string& clips) {
    // Frames are referred to by clip name and index, so this sheet offers Idle_0, Idle_1, Walk_0
    // and Walk_1. The avatar data names the .png, while the source on disk is the .art.json
    // recipe.
    WriteText(src / "bundles/base/Assets/Art/Kesh.art.json",
              R"({"kind": "tokenframes", "cellWidth": 8, "cellHeight": 12, "clips": [
                  {"name": "Idle", "frames": 2, "motion": "breathe"}, {"name": "Walk", "frames": 2, "motion": "walk"}]})");
    WriteText(src / kAvatarsFile,
              R"({"avatars": [{"name": 6, "sheet": {"mName": "Assets/Art/Kesh.png"}, "animations": [)" + clips +
                  "]}]}");
}
// Valid by itself. Used alone it leaves the avatar without a Walk; placed first it pushes a second
// clip to animations[1].
const char* kIdleClip = R"({"type": 0, "frames": ["Idle_0", "Idle_1"], "wrap": 3, "frameRate": 5})";
// A piles asset with every pile the card stage looks up; `first` replaces the first pile.
std::string PilesWith(const std::string& first) {
    // The loop starts at 1, so "shuffle_main" is never written from this list; it is present only
    // if the caller's first pile has that id.
    const char* const ids[] = {"shuffle_main",     "interpretationcard", "shuffle_pick_stack",   "offscreen_pile_0",
                               "offscreen_pile_1", "offscreen_pile_2",   "offscreen_pile_3",     "shuffle_pile_0",
                               "shuffle_pile_1",   "shuffle_pile_2",     "shuffle_center_stack", "shuffle_center_card",
                               "3cardreading",     "happinessreading",   "lovereading",          "successreading"};
    std::string list = first;
    for (std::size_t i = 1; i < std::size(ids); ++i)
        list += std::string(R"(, {"id": ")") + ids[i] +
                R"(", "locators": [{"x": 0, "y": 0, "width": 2, "height": 3, "rotation": 0}]})";
    return R"({"piles": [)" + list + "]}";
}

// Gives each test a small source tree that builds, in src, with the output going to out beside it.
// Tests count the entries of the common parent folder, so nothing else may be put there.
class ContentValidationTest : public ::testing::Test {
protected:
    // Writes the whole valid tree. The broken-source test calls it again by hand for each case, so
    // it must work on a folder that has just been deleted; WriteText recreates the parents.
    void SetUp() override {
        WriteText(Src() / "bundles.json", kBundles);
        WriteText(Src() / "bundles/base/Assets/Data/Tuning.asset", R"({"keysMax": 5})");
        WriteText(Src() / "bundles/base/Assets/Art/Glow.art.json",
                  R"({"kind": "icon", "shape": "star", "size": 16, "color": "#ffd040"})");
        // The common sheet needs all three languages for each key, or the build is refused.
        WriteText(Src() / "bundles/base/Assets/Localization/CommonLocalization.json",
                  R"({"app.ok": {"en-us": "OK", "de-de": "OK", "ja-jp": "OK"}})");
        // Other sheets fall back to en-us: a text in one language is enough.
        WriteText(Src() / "bundles/base/Assets/Localization/TrinketLocalization.json",
                  R"({"trinket.locket": {"en-us": "Locket"}})");
        WriteText(Src() / "bundles/story-scenes/Assets/Scenes/Chapter1.json", SceneWith(""));
    }

    fs::path Src() const { return mFolder.Path() / "src"; }
    fs::path Out() const { return mFolder.Path() / "out"; }

    // Parses the file anew on each call, so the result belongs to the latest build. To compare
    // across builds, copy the value before building again.
    Json Manifest() const { return Json::parse(ReadText(Out() / "manifest.json")); }
    ::testing::AssertionResult BuildOk() const {
        // Returns an AssertionResult rather than a bool so that a failed ASSERT_TRUE prints the
        // pipeline's own error.
        const Content::BuildOutcome outcome = Content::ContentPipeline::Build(Src(), Out());
        if (outcome.ok)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "build failed: " << outcome.error;
    }
    // Searches the manifest's "d" list for the entry whose "n" is the bundle and returns its "h".
    // The hash is also the suffix of the bundle's file name, as in base_ plus hash. A bundle that
    // is not listed gives an empty string.
    std::string HashOf(const std::string& bundle) const {
        const Json manifest = Manifest();
        for (const Json& entry : manifest["d"]) {
            if (entry["n"] == bundle)
                return entry["h"];
        }
        return "";
    }

    // GoogleTest builds a new fixture object for each test, so each gets its own folder, deleted
    // with the object.
    ContentTest::TempFolder mFolder;
};

// Runs a table of faults, one at a time. Each case starts from a valid tree, builds it, breaks one
// thing and builds again into the same output. The second build must fail with a message that
// locates the fault, and the first build's output must survive it.
TEST_F(ContentValidationTest, BrokenSourcesStopTheBuildNamingFileAndFieldAndKeepThePreviousOutput) {
    // breakIt receives the source folder and changes files in it. Every string in errorMentions
    // must occur somewhere in the one error message, in no set order.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> breakIt;
        std::vector<std::string> errorMentions;
    };
    const std::vector<Case> cases = {
        {"malformed JSON",
         [](const fs::path& src) {
             WriteText(src / "bundles/base/Assets/Data/Tuning.asset", "{\n  \"keysMax\": ,\n}");
         },
         {"bundles/base/Assets/Data/Tuning.asset", "malformed JSON", "line 2"}},
        {"malformed bundle list",
         [](const fs::path& src) { WriteText(src / "bundles.json", "{\"version\": 1,"); },
         {"bundles.json", "malformed JSON", "line 1"}},
        {"dependency cycle",
         [](const fs::path& src) {
             std::string text = kBundles;
             // 18 is the length of the replaced fragment. Only base has an empty list, so base now
             // depends on story-scenes, which already depends on base.
             text.replace(text.find("\"dependencies\": []"), 18, "\"dependencies\": [\"story-scenes\"]");
             WriteText(src / "bundles.json", text);
         },
         {"bundles.json", "dependency cycle", "base -> story-scenes -> base"}},
        {"unknown dependency",
         [](const fs::path& src) {
             std::string text = kBundles;
             // 8 is the length of the replaced fragment, which occurs once, in the entry of
             // story-scenes.
             text.replace(text.find("[\"base\"]"), 8, "[\"basis\"]");
             WriteText(src / "bundles.json", text);
         },
         {"bundles.json", "unknown bundle \"basis\""}},
        {"bad bundle name",
         [](const fs::path& src) {
             std::string text = kBundles;
             // The search includes the flags key to find the bundle's own entry, but only the 6
             // characters of the quoted name are replaced, so the rest of the entry stays intact.
             text.replace(text.find("\"base\", \"flags\""), 6, "\"Base_1\"");
             WriteText(src / "bundles.json", text);
         },
         {"bundles.json", "bundles[0].name", "Base_1"}},
        {"duplicate asset path in another letter case",
         [](const fs::path& src) { WriteText(src / "bundles/story-scenes/Assets/data/tuning.asset", "{}"); },
         {"bundles/story-scenes/Assets/data/tuning.asset", "duplicate asset path",
          "bundles/base/Assets/Data/Tuning.asset"}},
        {"missing referenced asset",
         [](const fs::path& src) {
             // This replaces the scene with an object that has no flowchart at all, yet the
             // message must be about the missing asset and give its path inside the JSON.
             WriteText(src / "bundles/story-scenes/Assets/Scenes/Chapter1.json",
                       R"({"art": {"mName": "Assets/Art/Gone.png"}})");
         },
         {"bundles/story-scenes/Assets/Scenes/Chapter1.json", "/art/mName", "missing referenced asset"}},
        {"scene command of an unknown type",
         [](const fs::path& src) {
             // The valid Wait comes first so that position and id differ: the faulty command is
             // number 1 but has itemId 3, and the message must give both.
             WriteText(src / "bundles/story-scenes/Assets/Scenes/Chapter1.json",
                       SceneWith(R"({"itemId": 2, "type": "Wait"}, {"itemId": 3, "type": "Dance"})"));
         },
         {"bundles/story-scenes/Assets/Scenes/Chapter1.json", "block \"Start\" (itemId 1)",
          "command 1 (itemId 3, Dance)", "unknown command type"}},
        {"scene command naming a missing asset",
         [](const fs::path& src) {
             WriteText(src / "bundles/story-scenes/Assets/Scenes/Chapter1.json",
                       SceneWith(R"({"itemId": 2, "type": "PlayMusic", "musicClip": "Assets/Audio/Gone.wav"})"));
         },
         {"Chapter1.json", "command 0 (itemId 2, PlayMusic)", "field \"musicClip\"", "missing asset"}},
        {"wheel with seven buckets",
         [](const fs::path& src) { WriteText(src / kWheelsFile, WheelsWith(true, 7, kGoodBucket)); },
         {kWheelsFile, "wheels[0] (w)", "exactly 8 buckets"}},
        {"wheel bucket without an active prize",
         [](const fs::path& src) {
             // Type 1 is also what the plain buckets use, so the inactive flag is the one thing
             // wrong. Those buckets leave "active" out, and a missing flag does not count as
             // inactive.
             WriteText(
                 src / kWheelsFile,
                 WheelsWith(true, 8, R"({"rewardBucket": [{"rewardItem": {"rewardType": 1, "active": false}}]})"));
         },
         {kWheelsFile, "mBucketItems[7]", "no active prize"}},
        {"wheel prize of a type no spin grants",
         [](const fs::path& src) {
             WriteText(src / kWheelsFile,
                       WheelsWith(true, 8, R"({"rewardBucket": [{"rewardItem": {"rewardType": 4}}]})"));
         },
         {kWheelsFile, "rewardBucket[0] field \"rewardType\"", "Coin, Key or Trinket"}},
        {"wheels without a first-time wheel",
         [](const fs::path& src) { WriteText(src / kWheelsFile, WheelsWith(false, 8, kGoodBucket)); },
         {kWheelsFile, "first-time wheel"}},
        {"postcard set without postcards",
         [](const fs::path& src) {
             // The first set is valid, so the error has to carry index 1 and the name of the
             // second.
             WriteText(src / kPostcardSetsFile,
                       R"({"lootBoxSets": [{"name": "PostcardSet_1", "postcards": [{"character": 1, "place": 7}]},
                                           {"name": "PostcardSet_2", "postcards": []}]})");
         },
         {kPostcardSetsFile, "lootBoxSets[1] (PostcardSet_2)", "at least one postcard"}},
        {"postcard set without a name",
         [](const fs::path& src) {
             // With no name to quote, the message can identify the set by index alone.
             WriteText(src / kPostcardSetsFile, R"({"lootBoxSets": [{"postcards": [{"character": 1, "place": 7}]}]})");
         },
         {kPostcardSetsFile, "lootBoxSets[0]", "needs its name"}},
        {"avatar clip naming a frame its sheet lacks",
         [](const fs::path& src) {
             // Walk_0 exists but the sheet's Walk has two frames, so Walk_5 is the one reported.
             // The valid Idle clip before it makes the expected index 1.
             WriteAvatars(src, std::string(kIdleClip) +
                                   R"(, {"type": 1, "frames": ["Walk_0", "Walk_5"], "wrap": 2, "frameRate": 10})");
         },
         {kAvatarsFile, "avatars[0] (avatar 6) animations[1]", "no frame \"Walk_5\""}},
        {"avatar without a Walk clip",
         [](const fs::path& src) { WriteAvatars(src, kIdleClip); },
         {kAvatarsFile, "avatars[0] (avatar 6)", "an Idle and a Walk clip"}},
        {"card pile without locators",
         [](const fs::path& src) {
             // PilesWith puts the given pile first, hence piles[0]; the piles after it are well
             // formed.
             WriteText(src / kPilesFile, PilesWith(R"({"id": "shuffle_main", "locators": []})"));
         },
         {kPilesFile, "piles[0] (shuffle_main)", "at least one locator"}},
        {"card pile locator without a size",
         [](const fs::path& src) {
             // Every locator field but width is given, so the message must name that field.
             WriteText(
                 src / kPilesFile,
                 PilesWith(R"({"id": "shuffle_main", "locators": [{"x": 0, "y": 0, "height": 3, "rotation": 0}]})"));
         },
         {kPilesFile, "shuffle_main).locators[0] field \"width\""}},
        {"card pile the stage needs missing",
         [](const fs::path& src) {
             // The pile "spare" is well formed, but it takes the place of shuffle_main, which is
             // then absent from the file.
             WriteText(
                 src / kPilesFile,
                 PilesWith(
                     R"({"id": "spare", "locators": [{"x": 0, "y": 0, "width": 2, "height": 3, "rotation": 0}]})"));
         },
         {kPilesFile, "no pile \"shuffle_main\""}},
        {"community item the game would drop",
         [](const fs::path& src) {
             // The first item shows that a uri starting with the {backend} placeholder is
             // accepted; the relative one after it must be reported as index 1.
             WriteText(src / "title-data.json",
                       R"({"community_info": {"comItems": [{"type": 2, "title": "G", "uri": "{backend}/ok"},
                                                           {"type": 2, "title": "H", "uri": "/relative"}]}})");
         },
         {"title-data.json", "comItems[1] \"H\"", "URL(/relative) malformed"}},
        {"community popup without its template text",
         [](const fs::path& src) {
             // With the template flag set, popup_message is a key to look up rather than the text
             // to show, and this file supplies no text for "purple".
             WriteText(src / "title-data.json",
                       R"({"community_info": {"fallbackItems": [{"type": 2, "title": "G", "uri": "https://a.example",
                           "popup_message": "purple", "popup_use_template_message": true}]}})");
         },
         {"title-data.json", "fallbackItems[0]", "Template text for key purple not found"}},
        {"scene without the story variables",
         [](const fs::path& src) {
             // Two of the three story variables are left out, pronoun and upright; the message
             // must name pronoun.
             WriteText(src / "bundles/story-scenes/Assets/Scenes/Chapter1.json",
                       SceneWith("", R"({"key": "nombre", "type": "String"})"));
         },
         {"Chapter1.json", "missing variable \"pronoun\""}},
        {"unsupported sheet language",
         [](const fs::path& src) {
             WriteText(src / "bundles/base/Assets/Localization/CommonLocalization.json",
                       R"({"app.ok": {"fr-fr": "OK"}})");
         },
         {"CommonLocalization.json", "app.ok.fr-fr", "unsupported language"}},
        {"common key without one language",
         [](const fs::path& src) {
             // The complete app.ok entry stays in place, so the error must single out app.leave
             // and the language it lacks.
             WriteText(
                 src / "bundles/base/Assets/Localization/CommonLocalization.json",
                 R"({"app.ok": {"en-us": "OK", "de-de": "OK", "ja-jp": "OK"}, "app.leave": {"en-us": "Leave?", "de-de": "Verlassen?"}})");
         },
         {"CommonLocalization.json", "\"app.leave\"", "no ja-jp text"}},
        {"unknown art kind",
         [](const fs::path& src) {
             WriteText(src / "bundles/base/Assets/Art/Glow.art.json", R"({"kind": "sculpture"})");
         },
         {"bundles/base/Assets/Art/Glow.art.json", "kind"}},
        {"bad sound recipe value",
         [](const fs::path& src) {
             WriteText(src / "bundles/base/Assets/Audio/Theme.sfx.json", R"({"kind": "music", "chords": [["la"]]})");
         },
         {"bundles/base/Assets/Audio/Theme.sfx.json", "bad recipe value"}},
        {"missing source folder",
         [](const fs::path& src) { fs::remove_all(src / "bundles/story-scenes"); },
         {"bundles.json", "story-scenes", "does not exist"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this removal a file from an earlier case, such as the wheels asset, would stay
        // behind, because SetUp overwrites only its own files.
        fs::remove_all(mFolder.Path());
        SetUp();
        // This build proves the tree valid before it is broken and creates the output that the
        // failing build must leave alone.
        const Content::BuildOutcome good = Content::ContentPipeline::Build(Src(), Out());
        ASSERT_TRUE(good.ok) << good.error;
        const std::string manifestBefore = ReadText(Out() / "manifest.json");

        c.breakIt(Src());
        const Content::BuildOutcome bad = Content::ContentPipeline::Build(Src(), Out());
        EXPECT_FALSE(bad.ok);
        for (const std::string& mention : c.errorMentions) {
            EXPECT_NE(bad.error.find(mention), std::string::npos) << "error \"" << bad.error << "\" lacks " << mention;
        }
        // Compares the full text, so even a rewritten manifest with other contents would be
        // noticed.
        EXPECT_EQ(ReadText(Out() / "manifest.json"), manifestBefore);
        EXPECT_TRUE(fs::exists(Out() / "title-data.json"));
        // Nothing half-done is left beside the output.
        std::size_t siblings = 0;
        // Counts everything beside src. Only out may remain, so a temporary folder left by the
        // failed build would make the count 2.
        for (const auto& item : fs::directory_iterator(mFolder.Path()))
            siblings += item.path() != Src();
        EXPECT_EQ(siblings, 1u);
    }
}

// Builds three times into the same output, changing first a scene and then a base asset, and
// follows which hashes move after each step.
TEST_F(ContentValidationTest, AChangedAssetMovesOnlyItsBundleAndTheManifest) {
    ASSERT_TRUE(BuildOk());
    // Copied into strings because the next build replaces the manifest they come from.
    const std::string base = HashOf("base"), scenes = HashOf("story-scenes"), manifest = Manifest()["h"];

    WriteText(Src() / "bundles/story-scenes/Assets/Scenes/Chapter1.json",
              SceneWith(R"({"itemId": 2, "type": "Wait"})"));
    ASSERT_TRUE(BuildOk());
    EXPECT_EQ(HashOf("base"), base);
    EXPECT_NE(HashOf("story-scenes"), scenes);
    EXPECT_NE(Manifest()["h"], manifest);

    // A dependency's change leaves its dependents' hashes alone.
    const std::string scenesNow = HashOf("story-scenes");
    // Base is what story-scenes depends on, so this edit would show up in the second bundle's hash
    // if dependency contents were mixed into it.
    WriteText(Src() / "bundles/base/Assets/Data/Tuning.asset", R"({"keysMax": 6})");
    ASSERT_TRUE(BuildOk());
    EXPECT_NE(HashOf("base"), base);
    EXPECT_EQ(HashOf("story-scenes"), scenesNow);
    // Shipped bundles follow into StreamingAssets; the stale file is gone with the old output.
    EXPECT_TRUE(fs::exists(Out() / "StreamingAssets/android" / ("base_" + HashOf("base"))));
    // Here base is the hash from the first build, so this looks for the file name of the bundle as
    // it was before the change.
    EXPECT_FALSE(fs::exists(Out() / "StreamingAssets/android" / ("base_" + base)));
}

TEST_F(ContentValidationTest, SlicedSpritesGetASidecarAndScenesAreIndexed) {
    // The four border values all differ, so swapped edges would show in the sidecar.
    WriteText(Src() / "bundles/base/Assets/Art/Panel.art.json",
              R"({"kind": "panel", "width": 48, "height": 32, "radius": 8, "border": [10, 9, 8, 7]})");
    ASSERT_TRUE(BuildOk());
    const auto base = ContentTest::ReadArchive(Out() / "bundles" / ("base_" + HashOf("base")));
    const Json sidecar = Json::parse(*base.Find("Assets/Art/Panel.sprite.json"));
    EXPECT_EQ(sidecar["border"], Json::array({10, 9, 8, 7}));
    EXPECT_EQ(sidecar["texture"], "Assets/Art/Panel.png");
    EXPECT_EQ(base.Find("Assets/Art/Glow.sprite.json"), nullptr); // a plain icon needs none
    EXPECT_NE(base.Find("Assets/Art/Glow.png"), nullptr);

    const auto scenes = ContentTest::ReadArchive(Out() / "bundles" / ("story-scenes_" + HashOf("story-scenes")));
    // The archive carries its own index, bundle.json, with the scene paths and the names of the
    // bundles it depends on.
    const Json index = Json::parse(*scenes.Find("bundle.json"));
    EXPECT_EQ(index["scenes"], Json::array({"Assets/Scenes/Chapter1.json"}));
    EXPECT_EQ(index["dependencies"], Json::array({"base"}));
}

TEST_F(ContentValidationTest, AnOutputFolderNamedWithATrailingSlashIsReplacedWhole) {
    ASSERT_TRUE(BuildOk());
    // Appending an empty path adds a trailing separator. Such a path has an empty filename and its
    // parent_path is the folder itself, so code deriving a sibling from those parts would land
    // inside out, which the checks below would reveal.
    const Content::BuildOutcome again = Content::ContentPipeline::Build(Src() / "", Out() / "");
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_TRUE(fs::exists(Out() / "manifest.json"));
    EXPECT_FALSE(fs::exists(Out() / "out"));
    std::size_t entries = 0;
    for (const auto& item : fs::directory_iterator(mFolder.Path()))
        entries += item.path() != Src();
    // Again only out may stand beside src, so a folder set aside during the replacement must be
    // gone.
    EXPECT_EQ(entries, 1u);
}

// Checks the one-call digest against known values, from the empty text to 1000 bytes, which is 15
// full 64-byte blocks and 40 bytes more. The piecewise digest must agree with it.
TEST(Md5Test, KnownDigests) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(Content::Md5::HexOf(text), digest) << text.size();

    Content::Md5 pieces; // fed in odd chunks across block borders
    const std::string text(1000, 'a');
    // 37 does not divide the 64-byte block, so pieces straddle block borders. 27 pieces cover 999
    // bytes and the last one holds a single byte, as substr stops at the end of the text.
    for (std::size_t at = 0; at < text.size(); at += 37)
        pieces.Update(text.substr(at, 37));
    EXPECT_EQ(pieces.FinishHex(), "cabe45dcc9ae5b66ba86600cca6b8ba8");
}

} // namespace
