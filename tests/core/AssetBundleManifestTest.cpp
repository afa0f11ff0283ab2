/*
 * Checks the asset-bundle manifest as data: reading and writing its compact text, linking entries
 * to their dependencies, and deciding whether a new manifest may replace the current one. The
 * fixture registers the manifest's processor with a live headless app before each test. Some tests
 * parse the built-in text, others build small manifests with the helper below or assemble JSON by
 * hand.
 */
#include "core/bundles/AssetBundleConst.h"
#include "core/bundles/AssetBundleManifestPlus.h"

#include "foundation/Serializer.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

namespace Talvorin {
namespace {

constexpr const char* kHashA = "0123456789abcdef0123456789abcdef";
constexpr const char* kHashB = "fedcba9876543210fedcba9876543210";

// The manifest starts with "misc" at position 0, so an entry added later with dependencies {0}
// depends on "misc".
AssetBundleManifestPlus Manifest(std::string hash, int version, int build, std::string segment = "") {
    AssetBundleManifestPlus m;
    m.hash = std::move(hash);
    m.version = version;
    m.build = build;
    m.segment = std::move(segment);
    m.data.emplace_back("misc", 7u, kHashA, std::vector<std::int32_t>{}, 7u, 10);
    return m;
}

class ManifestTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    void SetUp() override { AssetBundleManifestPlus::RegisterProcessor(); }
};

TEST_F(ManifestTest, BuiltInTextReadThroughTheSerializer) {
    auto manifest = Serializer::Deserialize<AssetBundleManifestPlus>(AssetBundleConst::kDefaultManifest());
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->Data().size(), 43u);
    EXPECT_EQ(manifest->Version(), 242);
    EXPECT_EQ(manifest->Build(), 11452);
    EXPECT_EQ(manifest->Segment(), "");

    const auto* scenes = manifest->GetAssetBundleManifestData("core-scenes");
    ASSERT_NE(scenes, nullptr);
    ASSERT_EQ(scenes->Dependencies().size(), 2u);
    EXPECT_EQ(scenes->Dependencies()[0]->Name(), "core");
    EXPECT_EQ(scenes->Dependencies()[1]->Name(), "misc");
    // 13 is 8 + 4 + 1: app only, required and in the streaming assets. The missing 2 is the
    // background download flag.
    EXPECT_EQ(scenes->RawFlags(), 13u);
    const auto* misc = manifest->GetAssetBundleManifestData("misc");
    ASSERT_NE(misc, nullptr);
    EXPECT_TRUE(misc->Dependencies().empty());
    // Bundle names are matched with case, unlike asset paths in the bundle manager.
    EXPECT_EQ(manifest->GetAssetBundleManifestData("MISC"), nullptr);

    for (const auto& entry : manifest->Data()) {
        EXPECT_TRUE(entry.HasFlags(0u));
        // HasFlags wants every bit asked for: 5 is 4 + 1, so an entry with only 4 fails. Asking
        // for 0 therefore holds for any entry.
        EXPECT_EQ(entry.HasFlags(5u), entry.InStreamingAssetsFolder() && entry.Required()) << entry.Name();
    }
    EXPECT_EQ(manifest->GetBackgroundDownloadData().size(), 1u);
}

TEST_F(ManifestTest, CopiesKeepTheirOwnDependencyLists) {
    auto manifest = AssetBundleManifestPlus::Read(AssetBundleConst::kDefaultManifest(), "built-in");
    ASSERT_TRUE(manifest);
    AssetBundleManifestPlus copy = *manifest;
    // With the source gone, a dependency pointer still aimed at its entries would dangle. The
    // pointer comparison below shows that the copy points into its own array.
    manifest.reset();
    const auto* scenes = copy.GetAssetBundleManifestData("core-scenes");
    ASSERT_EQ(scenes->Dependencies().size(), 2u);
    EXPECT_EQ(scenes->Dependencies()[0], copy.GetAssetBundleManifestData("core"));
}

TEST_F(ManifestTest, CompactTextUsesTheShortMembersInOrder) {
    auto m = Manifest(kHashB, 242, 5);
    // The largest unsigned 32-bit value must come out as 4294967295, which a signed conversion
    // would turn into -1.
    m.data.emplace_back("core", 4294967295u, kHashB, std::vector<std::int32_t>{0}, 13u, 99);
    EXPECT_EQ(AssetBundleManifestPlus::Write(m), std::string(R"({"h":")") + kHashB +
                                                     R"(","v":242,"b":5,"s":"","d":[{"n":"misc","c":7,"h":")" + kHashA +
                                                     R"(","d":[],"f":7,"l":10},{"n":"core","c":4294967295,"h":")" +
                                                     kHashB + R"(","d":[0],"f":13,"l":99}]})");
}

TEST_F(ManifestTest, DebugTexts) {
    auto m = Manifest(kHashB, 242, 5);
    m.data.emplace_back("core", 1u, kHashB, std::vector<std::int32_t>{0}, 13u, 99);
    EXPECT_EQ(m.data[1].ToString(), std::string("name:core crc:1 hash:") + kHashB +
                                        "\n StreamAssetDir:True DwnldInBck:False Req:True AppOnly:True Dep: 0");
    // Only the heading before the first tab is compared, so the entry texts that follow are free
    // to change.
    EXPECT_EQ(m.ToString().substr(0, m.ToString().find('\t')),
              std::string("Hash:") + kHashB + " Version:242 Build:5 Segment: Assets:2\n");
}

TEST_F(ManifestTest, AcceptanceRulesInTheirOrder) {
    const auto current = Manifest(kHashA, 242, 100);
    auto inSegment = [](const std::string& segment) { return segment == "readers"; };
    struct Case {
        const char* what;
        AssetBundleManifestPlus candidate;
        const char* message; // none: accepted
    };
    // The first candidate also has a lower build and a foreign segment, so its message proves that
    // the version is checked first. The second shows the hash check beating a higher build, 200
    // against 100. Only a lower build is refused, so an equal one with another hash passes.
    const Case cases[] = {
        {"version above the app's, before any other rule", Manifest(kHashA, 243, 1, "x"),
         "Manifest version is greater than client. Content too new for client."},
        {"same hash, even with a higher build", Manifest(kHashA, 242, 200),
         "Manifest hashes match. No new content available."},
        {"lower build", Manifest(kHashB, 242, 99), "Manifest build is less than client. Content too old for client"},
        {"segment the player is not in", Manifest(kHashB, 242, 101, "others"),
         "Manifest's segment does not include player. Content not for player."},
        {"same build, other hash", Manifest(kHashB, 242, 100), nullptr},
        {"version equal to the app's, player's segment", Manifest(kHashB, 242, 101, "readers"), nullptr},
    };
    for (const auto& c : cases) {
        auto error = AssetBundleManifestPlus::CheckAcceptable(c.candidate, current, "2.42", inSegment);
        if (c.message) {
            ASSERT_TRUE(error) << c.what;
            EXPECT_EQ(error->ErrorMessage, c.message) << c.what;
            // Each refusal carries the same code, -1, so only the message tells the reasons apart.
            EXPECT_EQ(static_cast<int>(error->Error), -1) << c.what;
        } else {
            EXPECT_FALSE(error) << c.what << ": " << error->ErrorMessage;
        }
    }
}

TEST_F(ManifestTest, OutsideTextThatCouldSteerPathsIsRefused) {
    // The text holds a single entry, so 0 is the only valid dependency position; 1 and -1 both
    // fall outside.
    auto textWith = [](std::string name, std::string hash, std::string deps) {
        return std::string(R"({"h":")") + kHashA + R"(","v":242,"b":1,"s":"","d":[{"n":")" + name + R"(","c":1,"h":")" +
               hash + R"(","d":)" + deps + R"(,"f":0,"l":1}]})";
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // The hash with a slash still has 32 characters, so it must fail on the character and not on
    // the length.
    const Case cases[] = {
        {"name with a folder part", textWith("../book06", kHashA, "[]")},
        {"upper-case name", textWith("Book06", kHashA, "[]")},
        {"empty name", textWith("", kHashA, "[]")},
        {"short hash", textWith("book06", "abc", "[]")},
        {"hash with a slash", textWith("book06", "0123456789abcdef0123456789abcd/e", "[]")},
        {"dependency out of range", textWith("book06", kHashA, "[1]")},
        {"negative dependency", textWith("book06", kHashA, "[-1]")},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the count of one below belongs to this text alone.
        app.Logs().Clear();
        EXPECT_FALSE(AssetBundleManifestPlus::Read(c.text, "backend")) << c.what;
        EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "Refused the backend asset-bundle manifest"), 1) << c.what;
    }
    // The same template with valid parts is accepted, so the refusals above come from the changed
    // part. An entry may even name itself as a dependency.
    EXPECT_TRUE(AssetBundleManifestPlus::Read(textWith("book06", kHashA, "[0]"), "backend"));
    EXPECT_FALSE(AssetBundleManifestPlus::Read("not json", "stored"));
}

} // namespace
} // namespace Talvorin
