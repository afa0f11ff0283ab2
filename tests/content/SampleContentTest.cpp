// Builds the real content/ tree and checks what the engine and the backend rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "tests/content/ContentTestSupport.h"
#include "tools/content/ContentPipeline.h"

namespace {

namespace fs = std::filesystem;
using Content::Json;
using ContentTest::ReadArchive;
using ContentTest::ReadText;

// The environment variable names the source root; with it set to /src the tests read /src/content.
// Without it the path is relative, so the test program has to run from the source root.
fs::path ContentSource() {
    const char* root = std::getenv("MIRELO_SOURCE_DIR");
    return fs::path(root ? root : ".") / "content";
}

// Holds one build shared by the whole suite. SetUpTestSuite runs the pipeline once into a
// temporary folder and parses the manifest, and the tests then read the results through the static
// helpers. Every test starts by asserting sOutcome.ok, because after a failed build the manifest
// is empty and the helpers have nothing to look up. Tests must leave the shared files and statics
// as they found them, since a later test may read the same ones.
class SampleContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder has to exist before the build starts, because Out() dereferences sFolder.
        sFolder = std::make_unique<ContentTest::TempFolder>();
        // A throw here would only mark every test skipped; each test asserts the outcome instead.
        try {
            sOutcome = Content::ContentPipeline::Build(ContentSource(), Out());
            if (sOutcome.ok)
                sManifest = Json::parse(ReadText(Out() / "manifest.json"));
        } catch (const std::exception& e) {
            // Build may already have returned ok when reading or parsing the manifest throws, so
            // the flag is cleared again here. The prefix in the error tells such a failure apart
            // from one the pipeline reported itself.
            sOutcome.ok = false;
            sOutcome.error = std::string("reading the build: ") + e.what();
        }
    }
    // Destroys the folder object when the suite ends instead of leaving it to static destruction
    // at program exit.
    static void TearDownTestSuite() { sFolder.reset(); }

    static fs::path Out() { return sFolder->Path() / "out"; }

    // Searches the manifest's bundle list by name and returns a reference into sManifest, so
    // nothing is copied. An unknown name throws, which fails the calling test with the name in the
    // message.
    static const Json& Entry(const std::string& name) {
        for (const Json& entry : sManifest["d"]) {
            if (entry["n"] == name)
                return entry;
        }
        throw std::runtime_error("no manifest entry " + name);
    }
    // A bundle's own "d" holds positions in the manifest's "d" array, not names. Each number is
    // looked up there and the order is kept, so an ascending index list over the name-sorted array
    // gives names in alphabetical order.
    static std::vector<std::string> DependencyNames(const std::string& name) {
        std::vector<std::string> names;
        for (const Json& index : Entry(name)["d"])
            names.push_back(sManifest["d"][index.get<std::size_t>()]["n"]);
        return names;
    }
    // Bundle files are called name_hash, with the hash taken from the manifest entry, so a test
    // can find a file without knowing its content hash.
    static fs::path BundleFile(const std::string& name) {
        return Out() / "bundles" / (name + "_" + Entry(name)["h"].get<std::string>());
    }
    // Throws when the bundle has no such path, so a missing asset is reported with its bundle and
    // path instead of ending in a null dereference. The archive stays in a local while the text
    // found in it is parsed.
    static Json JsonAsset(const std::string& bundle, const std::string& path) {
        const auto contents = ReadArchive(BundleFile(bundle));
        const std::string* bytes = contents.Find(path);
        if (!bytes)
            throw std::runtime_error(bundle + " lacks " + path);
        return Json::parse(*bytes);
    }
    // Opens the bundles in manifest order and returns the first whose index lists the path, or an
    // empty string when none does. Each call reads archives from disk until it finds a match, and
    // every bundle it opens must hold a bundle.json, as the result of Find is dereferenced
    // unchecked.
    static std::string BundleOfAsset(const std::string& path) {
        for (const Json& entry : sManifest["d"]) {
            const Json index = Json::parse(*ReadArchive(BundleFile(entry["n"])).Find("bundle.json"));
            for (const Json& asset : index["assets"]) {
                if (asset == path)
                    return entry["n"];
            }
        }
        return "";
    }

    static std::unique_ptr<ContentTest::TempFolder> sFolder;
    static Content::BuildOutcome sOutcome;
    // Not const, so operator[] with a key that is absent would add that key as null to the value
    // all tests share. Look up only keys known to exist.
    static Json sManifest;
};

std::unique_ptr<ContentTest::TempFolder> SampleContentTest::sFolder;
Content::BuildOutcome SampleContentTest::sOutcome;
Json SampleContentTest::sManifest;

TEST_F(SampleContentTest, ManifestListsEveryBundleInItsShortForm) {
    ASSERT_TRUE(sOutcome.ok) << sOutcome.error;
    // Key order is part of the format being checked. items() yields the keys as they are stored; a
    // Json type that sorted its keys would give b, d, h, s, v and fail here.
    const std::vector<std::string> order = {"h", "v", "b", "s", "d"};
    std::vector<std::string> keys;
    for (const auto& [key, value] : sManifest.items())
        keys.push_back(key);
    EXPECT_EQ(keys, order);
    EXPECT_EQ(sManifest["v"], 242);
    EXPECT_EQ(sManifest["b"], 11452);
    EXPECT_EQ(sManifest["s"], "");
    EXPECT_EQ(sManifest["h"], sOutcome.manifestHash);
    EXPECT_EQ(sManifest["h"].get<std::string>().size(), 32u);

    const Json& entries = sManifest["d"];
    // The total agrees with the bundles the next test looks up by name: core, core-scenes and misc
    // make 3, books 06 to 21 with their scene bundles make 32, and four tales with theirs make 8.
    // Adding a book or a tale changes this number as well as the loops there.
    ASSERT_EQ(entries.size(), 43u);
    const std::vector<std::string> entryOrder = {"n", "c", "h", "d", "f", "l"};
    std::vector<std::string> names;
    for (const Json& entry : entries) {
        std::vector<std::string> entryKeys;
        for (const auto& [key, value] : entry.items())
            entryKeys.push_back(key);
        EXPECT_EQ(entryKeys, entryOrder);
        // Ascending indices give each dependency set a single spelling, and DependencyNames
        // inherits that order.
        const auto indices = entry["d"].get<std::vector<int>>();
        EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end())) << entry["n"];
        names.push_back(entry["n"]);
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // is_sorted accepts equal neighbours, so duplicate names need this separate check. Entry
    // returns only the first match, and a second bundle of the same name would never be seen.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // The text is compact: exactly what the serializer writes back.
    EXPECT_EQ(ReadText(Out() / "manifest.json"), sManifest.dump());
}

TEST_F(SampleContentTest, FlagsAndDependencyShapes) {
    ASSERT_TRUE(sOutcome.ok) << sOutcome.error;
    // Compared as an exact list: nothing beyond these two, and core before misc because indices
    // ascend over sorted names.
    EXPECT_EQ(DependencyNames("core-scenes"), (std::vector<std::string>{"core", "misc"}));
    EXPECT_EQ(DependencyNames("core"), std::vector<std::string>{"misc"});
    EXPECT_TRUE(DependencyNames("misc").empty());
    EXPECT_EQ(Entry("core")["f"], 13);
    EXPECT_EQ(Entry("core-scenes")["f"], 13);
    EXPECT_EQ(Entry("misc")["f"], 7);
    // Covers sixteen books. The content bundle and its -scenes partner both carry flag value 0, so
    // neither has the low bit that puts a file into StreamingAssets.
    for (int book = 6; book <= 21; ++book) {
        char name[16];
        std::snprintf(name, sizeof name, "book%02d", book);
        EXPECT_EQ(Entry(name)["f"], 0);
        EXPECT_EQ(Entry(std::string(name) + "-scenes")["f"], 0);
        const auto deps = DependencyNames(std::string(name) + "-scenes");
        // Scene bundles depend on their own book and on every earlier one: book08-scenes must list
        // book06, book07 and book08. Only presence is tested, so further dependencies are allowed.
        for (int earlier = 6; earlier <= book; ++earlier) {
            char needed[16];
            std::snprintf(needed, sizeof needed, "book%02d", earlier);
            EXPECT_NE(std::find(deps.begin(), deps.end(), needed), deps.end()) << name << "-scenes needs " << needed;
        }
        for (const char* shared : {"core", "misc"}) {
            EXPECT_NE(std::find(deps.begin(), deps.end(), shared), deps.end()) << name << "-scenes needs " << shared;
        }
    }
    // A tale's scenes need the tale's own bundle and the two shared ones. Unlike the books,
    // nothing here asks for earlier tales.
    for (const char* tale : {"kesh-tales01", "kesh-tales02", "corvan-tales01", "vilme-tales01"}) {
        EXPECT_EQ(Entry(tale)["f"], 0);
        const auto deps = DependencyNames(std::string(tale) + "-scenes");
        for (const std::string& needed : {std::string(tale), std::string("core"), std::string("misc")}) {
            EXPECT_NE(std::find(deps.begin(), deps.end(), needed), deps.end()) << tale << "-scenes needs " << needed;
        }
    }
}

TEST_F(SampleContentTest, ChecksumsLengthsAndOutputTree) {
    ASSERT_TRUE(sOutcome.ok) << sOutcome.error;
    // The manifest hash is also the name of the folder under server/android that holds this
    // build's bundles.
    const std::string hash = sManifest["h"];
    std::set<std::string> shipped;
    for (const Json& entry : sManifest["d"]) {
        const std::string file = entry["n"].get<std::string>() + "_" + entry["h"].get<std::string>();
        const std::string bytes = ReadText(Out() / "bundles" / file);
        // Checksum and length both describe the finished archive file as it lies on disk, not the
        // assets packed inside it.
        EXPECT_EQ(entry["c"].get<std::uint32_t>(), ContentTest::Crc32Of(bytes)) << file;
        EXPECT_EQ(entry["l"].get<std::int64_t>(), std::int64_t(bytes.size())) << file;
        // The backend's copy must match byte for byte, or the checksum and length in the manifest
        // would not fit the file being served.
        EXPECT_EQ(ReadText(Out() / "server" / "android" / hash / file), bytes) << file;
        // The lowest flag bit marks a bundle that ships with the app. Values 13 and 7 both have it
        // set and 0 does not, which leaves core, core-scenes and misc.
        if (entry["f"].get<unsigned>() & 1u)
            shipped.insert(file);
    }
    // Collected into a set because directory iteration has no fixed order. Comparing whole sets
    // catches a stray file in the folder as well as a missing one.
    std::set<std::string> streaming;
    for (const auto& item : fs::directory_iterator(Out() / "StreamingAssets" / "android")) {
        streaming.insert(item.path().filename().string());
    }
    EXPECT_EQ(streaming, shipped);
    EXPECT_EQ(shipped.size(), 3u);

    const Json titleData = Json::parse(ReadText(Out() / "title-data.json"));
    // The complete manifest travels as one text value, so it is compared with the file's text and
    // not with the parsed object.
    EXPECT_EQ(titleData["abm_android"], ReadText(Out() / "manifest.json"));
    // Title data holds texts throughout these checks: the version is "242" here but the number 242
    // in the manifest, and the update switch is the word "false", not a boolean.
    EXPECT_EQ(titleData["ver_android"], "242");
    EXPECT_EQ(titleData["force_update_android"], "false");
    // Each of these values is a JSON document stored as text. The string check comes first because
    // get<std::string>() throws on other types; accept then tests the syntax without throwing.
    for (const char* key : {"qv_lootbox_tuning", "release_dates", "special_events", "app_tuning", "community_info",
                            "dailies_button_order", "merch_info"}) {
        ASSERT_TRUE(titleData.contains(key)) << key;
        ASSERT_TRUE(titleData[key].is_string()) << key;
        EXPECT_TRUE(Json::accept(titleData[key].get<std::string>())) << key;
    }
    // A second parse is needed, as the first one only yields the text of the record.
    const Json tuning = Json::parse(titleData["app_tuning"].get<std::string>());
    EXPECT_EQ(tuning["data"][0]["Key"], "DailyTarotNewPlayer");

    // The generated source is searched as text only. The two strings pin the namespace and the
    // declaration that other code has to match.
    const std::string source = ReadText(Out() / "DefaultManifest.cpp");
    EXPECT_NE(source.find("namespace Talvorin {"), std::string::npos);
    EXPECT_NE(source.find("extern const char* const kDefaultManifestText;"), std::string::npos);
}

TEST_F(SampleContentTest, BundlesReadBackWithTheirIndexInPathOrder) {
    ASSERT_TRUE(sOutcome.ok) << sOutcome.error;
    const auto core = ReadArchive(BundleFile("core"));
    EXPECT_TRUE(std::is_sorted(core.names.begin(), core.names.end()));
    for (std::size_t i = 0; i < core.names.size(); ++i) {
        // In the DOS date layout the day takes bits 0 to 4, the month bits 5 to 8 and the years
        // since 1980 the bits above. (1 << 5) | 1 is 33, which reads as 1 January 1980. A fixed
        // stamp keeps the time of the build out of the archive, which the byte comparison of two
        // builds depends on.
        EXPECT_EQ(core.dosDates[i], (1u << 5) | 1u) << core.names[i];
        EXPECT_EQ(core.dosTimes[i], 0u) << core.names[i];
    }
    const Json index = Json::parse(*core.Find("bundle.json"));
    EXPECT_EQ(index["name"], "core");
    EXPECT_EQ(index["dependencies"], Json::array({"misc"}));
    EXPECT_NE(
        std::find(index["templates"].begin(), index["templates"].end(), "Assets/Prefabs/ApplicationManager.prefab"),
        index["templates"].end());
    // Index and archive are compared both ways: each listed path must be in the archive, and the
    // count must then match, so no file goes unlisted. Because this is a set, a path listed twice
    // would make the count too small and fail.
    std::set<std::string> listed;
    for (const Json& asset : index["assets"]) {
        listed.insert(asset);
        EXPECT_NE(core.Find(asset), nullptr) << asset;
    }
    EXPECT_EQ(listed.size() + 1, core.names.size()); // everything but bundle.json is listed
    for (const char* path : {"Assets/Fonts/DejaVuSans.ttf", "Assets/Fonts/DejaVuSans-Bold.ttf",
                             "Assets/appdata/Tuning/AppTuningData.asset", "Assets/Art/Icons/Coin.png",
                             "Assets/Art/Icons/Key.png", "Assets/Art/Sprites/rewards.png",
                             "Assets/Audio/SFX/buttonClick.wav", "Assets/Audio/Music/MainMenuTheme.wav"}) {
        EXPECT_TRUE(listed.count(path)) << path;
    }
    // A PNG starts with the byte 0x89 followed by the letters, hence the offset of 1.
    EXPECT_EQ(core.Find("Assets/Art/Icons/Coin.png")->substr(1, 3), "PNG");

    const auto misc = ReadArchive(BundleFile("misc"));
    EXPECT_NE(misc.Find("Assets/appdata/Localization/TitleLocalization.json"), nullptr);
    EXPECT_NE(misc.Find("Assets/appdata/Character Route Data/master_route_data.asset"), nullptr);

    const Json scenes = Json::parse(*ReadArchive(BundleFile("book06-scenes")).Find("bundle.json"))["scenes"];
    // Without this an empty list would skip the loop below and pass.
    ASSERT_FALSE(scenes.empty());
    for (const Json& scene : scenes)
        EXPECT_EQ(scene.get<std::string>().rfind("Assets/Scenes/", 0), 0u);
}

TEST_F(SampleContentTest, RouteCatalogueScenesLiveInTheBundlesTheirNamesPredict) {
    ASSERT_TRUE(sOutcome.ok) << sOutcome.error;
    const Json routes = JsonAsset("misc", "Assets/appdata/Character Route Data/master_route_data.asset")["routes"];
    // Must stop the test on a mismatch, because the loops below use a route's position as an index
    // into the seven names that follow.
    ASSERT_EQ(routes.size(), 7u);
    const char* const characters[] = {"none", "kesh", "vilme", "corvan", "tharro", "sabrel", "dravo"};
    // Inverts the bundle indexes so that a scene path leads to the bundle holding it. Looking up
    // an unknown scene yields an empty name, which equals no expected bundle, so a missing scene
    // fails the comparison instead of throwing.
    std::map<std::string, std::string> owner; // scene path -> bundle
    for (const Json& entry : sManifest["d"]) {
        const Json index = Json::parse(*ReadArchive(BundleFile(entry["n"])).Find("bundle.json"));
        for (const Json& scene : index["scenes"])
            owner[scene] = entry["n"];
    }
    // Starts at 1 because route 0 follows another rule: its scenes are all in core-scenes, as the
    // last loop checks.
    for (std::size_t c = 1; c < routes.size(); ++c) {
        const Json& books = routes[c]["books"];
        ASSERT_LE(books.size(), 18u) << characters[c]; // routes still being written have fewer books
        for (std::size_t b = 0; b < books.size(); ++b) {
            const int marker = books[b]["UprightReverseType"];
            // Zero for the first fourteen books, then counting up from position 14: positions 14,
            // 15, 16 and 17 give 1, 2, 3 and 4.
            EXPECT_EQ(marker, b >= 14 ? int(b) - 13 : 0);
            // The last four positions share two book numbers. Positions 14 and 15 both become 14
            // and lead to book20-scenes; 16 and 17 both become 15 and lead to book21-scenes.
            // Earlier positions stand for themselves, so position 0 leads to book06-scenes. The
            // cap of 18 books keeps the result within the bundles that exist.
            const int display = b == 15 ? 14 : b == 16 || b == 17 ? 15 : int(b);
            char bundle[24];
            std::snprintf(bundle, sizeof bundle, "book%02d-scenes", display + 6);
            for (const Json& chapter : books[b]["chapters"]) {
                EXPECT_EQ(owner[chapter["scene"]["mName"]], bundle) << chapter["scene"]["mName"];
            }
        }
        // Tales are numbered from 1 within each character, so the first tale of route 1 belongs in
        // kesh-tales01-scenes.
        for (std::size_t t = 0; t < routes[c]["tales"].size(); ++t) {
            const Json& tale = routes[c]["tales"][t];
            char bundle[40];
            std::snprintf(bundle, sizeof bundle, "%s-tales%02zu-scenes", characters[c], t + 1);
            EXPECT_EQ(owner[tale["scene"]["mName"]], bundle);
            EXPECT_EQ(tale["routeCharacter"], int(c));
        }
    }
    for (const Json& book : routes[0]["books"]) {
        for (const Json& chapter : book["chapters"])
            EXPECT_EQ(owner[chapter["scene"]["mName"]], "core-scenes");
    }
}

TEST_F(SampleContentTest, SheetsHoldTheKeysTheEarlySubsystemsLookUp) {
    ASSERT_TRUE(sOutcome.ok) << sOutcome.error;
    const Json common = JsonAsset("core", "Assets/appdata/Localization/CommonLocalization.json");
    for (const char* key : {"app.ok",
                            "app.cancel",
                            "app.confirm",
                            "app.back",
                            "app.retry",
                            "app.leave",
                            "app.connectionerror",
                            "app.reconnecting",
                            "app.connecting",
                            "app.initializing",
                            "app.error.accountbanned",
                            "app.fatalerror",
                            "app.prologue.reset",
                            "assetbundles.downloading",
                            "keys.notificationtitle",
                            "keys.notificationmsg",
                            "keys.tickermsg",
                            "dailyfortune.notificationtitle",
                            "dailytarot.notificationtitle",
                            "settings.processing",
                            "utils.deletefiles.nofiles",
                            "add.linkaccount.unlink",
                            "app.linkaccount.connectfacebook",
                            "app.linkaccount.unlinkfacebook",
                            "app.linkaccount.connectgoogle",
                            "app.linkaccount.unlinkgoogle",
                            "app.unlinkdevice.btn_label",
                            "app.unlinkdevice.warn.title",
                            "app.unlinkdevice.warn.desc",
                            "app.deletingaccount",
                            "app.deletedaccount.title",
                            "app.deletedaccount.body",
                            "creditsdialog.title",
                            "creditsdialog.body",
                            "app.notificationpopup",
                            "app.notificationpopuptitle",
                            "app.turnon",
                            "app.nothanks",
                            "app.linkaccount.suppresswarning",
                            "settings.supportemail.subject",
                            "settings.supportemail.body"}) {
        // Has to be an ASSERT: common is const, and operator[] on a const object requires the key
        // to exist.
        ASSERT_TRUE(common.contains(key)) << key;
        EXPECT_TRUE(common[key].contains("en-us")) << key;
    }
    // The text must keep its {0} placeholder, or there would be no place to put the detail of the
    // error.
    EXPECT_NE(common["app.fatalerror"]["en-us"].get<std::string>().find("{0}"), std::string::npos);
    EXPECT_TRUE(common["app.ok"].contains("de-de"));
    EXPECT_TRUE(common["app.ok"].contains("ja-jp"));

    // Every sheet the settings asset names exists, one per database, in database order.
    const Json settings = JsonAsset("core", "Assets/appdata/Localization/LocalizationSettings.asset");
    // Position matters as much as the name, since each sheet's database number must equal its
    // index here: Cards is 3. A new database goes at the same place in the settings asset and in
    // this list.
    const std::vector<std::string> databases = {"Common", "Trinkets", "Titles", "Cards", "BoardGame", "Tales"};
    ASSERT_EQ(settings["sheets"].size(), databases.size());
    for (std::size_t i = 0; i < databases.size(); ++i) {
        const Json& sheet = settings["sheets"][i];
        EXPECT_EQ(sheet["sheetName"], databases[i]);
        EXPECT_EQ(sheet["database"], int(i));
        // The sheets may live in different bundles, so this asks only that some bundle lists the
        // file.
        EXPECT_FALSE(BundleOfAsset(sheet["jsonFile"]["mName"]).empty()) << sheet["jsonFile"]["mName"];
    }

    const Json tuning = JsonAsset("core", "Assets/appdata/Tuning/AppTuningData.asset");
    ASSERT_EQ(tuning["characterNames"].size(), 6u);
    for (const Json& name : tuning["characterNames"])
        EXPECT_TRUE(common.contains(name["locNameId"])) << name;
    EXPECT_GT(tuning["keysMax"].get<int>(), 0);
    EXPECT_GT(tuning["keysInterval"].get<int>(), 0);

    // Book and finale titles resolve in the title sheet ("full." + key for finales).
    const Json titles = JsonAsset("misc", "Assets/appdata/Localization/TitleLocalization.json");
    const Json routes = JsonAsset("misc", "Assets/appdata/Character Route Data/master_route_data.asset")["routes"];
    for (const Json& route : routes) {
        for (const Json& book : route["books"]) {
            const std::string key = book["titleLocKey"];
            // A non-zero marker selects the finale form of the title: a book with key k is looked
            // up as "full.k", and with marker 0 simply as "k".
            EXPECT_TRUE(titles.contains(book["UprightReverseType"].get<int>() ? "full." + key : key)) << key;
            for (const Json& chapter : book["chapters"])
                EXPECT_TRUE(titles.contains(chapter["title"])) << chapter;
        }
    }
}

TEST_F(SampleContentTest, SpritesSoundsAndPricesTheCodeNames) {
    ASSERT_TRUE(sOutcome.ok) << sOutcome.error;
    const Json rewards = JsonAsset("core", "Assets/Art/Sprites/rewards.sprite.json");
    // Frames are checked by position as well as name: Key must stay at index 3 and Coin at index
    // 4, so inserting a frame before them breaks this.
    ASSERT_GE(rewards["frames"].size(), 7u);
    EXPECT_EQ(rewards["frames"][3]["name"], "Key");
    EXPECT_EQ(rewards["frames"][4]["name"], "Coin");
    const Json panel = JsonAsset("core", "Assets/Art/UI/DialogPanel.sprite.json");
    EXPECT_EQ(panel["border"].size(), 4u);

    // Kept open for the whole loop, because the sound pointers below come from this archive.
    const auto core = ReadArchive(BundleFile("core"));
    const Json sfx = JsonAsset("core", "Assets/appdata/Audio/SFXList.asset")["SFXList"];
    std::set<std::string> names;
    for (const Json& item : sfx) {
        names.insert(item["name"]);
        const std::string* wav = core.Find(item["audioClip"]["mName"]);
        ASSERT_NE(wav, nullptr) << item;
        // A plain PCM WAV header takes 44 bytes, so a longer file has at least some sample data.
        // It also keeps the header reads below within the text.
        ASSERT_GT(wav->size(), 44u);
        EXPECT_EQ(wav->substr(0, 4), "RIFF");
        // Bytes 4 to 7 hold the chunk size and vary with the file, which is why the check
        // continues at offset 8.
        EXPECT_EQ(wav->substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(std::uint8_t((*wav)[34]), 16); // bits per sample
    }
    // These names must be present; the list may hold more sounds, in any order.
    for (const char* name :
         {"buttonClick", "gotRewardSting", "gotRewardReverseSting", "rewardSting", "wheelSpin", "trinketBadgeGlow",
          "flash", "flash1", "flash2", "burn", "harp", "fastShuffle", "slowShuffle", "lifeuse", "liferefill", "boop"}) {
        EXPECT_TRUE(names.count(name)) << name;
    }

    const Json prices = JsonAsset("core", "Assets/appdata/Purchases/CoinPurchaseData.asset")["CoinPurchaseItems"];
    std::set<std::string> ids;
    for (const Json& item : prices)
        ids.insert(item["productId"]);
    for (const char* id : {"key", "trinket_purchase", "dailyfortune_01"})
        EXPECT_TRUE(ids.count(id)) << id;
    const Json routes = JsonAsset("misc", "Assets/appdata/Character Route Data/master_route_data.asset")["routes"];
    // Each book of the character routes must name a product that exists in the price list. Route 0
    // is left out.
    for (std::size_t c = 1; c < routes.size(); ++c) {
        for (const Json& book : routes[c]["books"])
            EXPECT_TRUE(ids.count(book["CoinPurchaseId"])) << book["CoinPurchaseId"];
    }
    const Json links = JsonAsset("core", "Assets/appdata/Settings/SettingsLinkData.asset");
    EXPECT_NE(links["instagramUrl"].get<std::string>().find("instagram"), std::string::npos);
    EXPECT_NE(links["discordUrl"].get<std::string>().find("discord"), std::string::npos);
    // The same digits as the 242 in the manifest and title data, written with a dot.
    EXPECT_EQ(JsonAsset("core", "Assets/Resources/AppVersionInfo.asset")["version"], "2.42");
}

TEST_F(SampleContentTest, EveryMediumTheNewsAndTitleDataNameIsInTheServerTree) {
    ASSERT_TRUE(sOutcome.ok) << sOutcome.error;
    std::set<std::string> named;
    // A std::function rather than a plain lambda, because the body calls itself by name. It walks
    // objects and arrays to any depth and gathers the values of the two media keys.
    const std::function<void(const Json&)> collect = [&](const Json& node) {
        if (node.is_string()) {
            // Title-data records are JSON held in texts.
            const Json inner = Json::parse(node.get<std::string>(), nullptr, false);
            if (inner.is_structured())
                collect(inner);
        } else if (node.is_structured()) {
            for (auto it = node.begin(); it != node.end(); ++it) {
                // is_object has to be tested first, since key() may not be called on an array
                // iterator.
                if (node.is_object() && (it.key() == "image_path" || it.key() == "video_path") && it->is_string())
                    named.insert(it->get<std::string>());
                collect(*it);
            }
        }
    };
    collect(Json::parse(ReadText(ContentSource() / "news.json")));
    collect(Json::parse(ReadText(ContentSource() / "title-data.json")));
    // Guards the walk itself: if it gathered nothing, the loop below would have no paths to check
    // and would pass.
    EXPECT_TRUE(named.count("news/trailer.mp4"));
    for (const std::string& path : named)
        EXPECT_TRUE(fs::is_regular_file(Out() / "server" / path)) << path;
    for (const char* page : {"stream/live.html", "stream/scheduled.html"})
        EXPECT_TRUE(fs::is_regular_file(Out() / "server" / page)) << page;
}

TEST_F(SampleContentTest, TwoBuildsAreByteIdentical) {
    ASSERT_TRUE(sOutcome.ok) << sOutcome.error;
    // A sibling of the first output, so both trees exist side by side and the second build cannot
    // reuse files from the first.
    const fs::path again = sFolder->Path() / "again";
    const Content::BuildOutcome second = Content::ContentPipeline::Build(ContentSource(), again);
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(second.manifestHash, sOutcome.manifestHash);
    EXPECT_EQ(ReadText(again / "manifest.json"), ReadText(Out() / "manifest.json"));
    // File names come from the first manifest. They are valid for the second tree too, as both
    // manifests have just been compared.
    for (const Json& entry : sManifest["d"]) {
        const std::string file = entry["n"].get<std::string>() + "_" + entry["h"].get<std::string>();
        EXPECT_EQ(ReadText(again / "bundles" / file), ReadText(Out() / "bundles" / file)) << file;
    }
}

} // namespace
