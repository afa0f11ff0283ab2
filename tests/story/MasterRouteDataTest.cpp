/*
 * Checks the story catalogue: finding routes and tales by scene name, walking the finale books,
 * refusing bad indices, and mapping book indices to numbers, keys and bundles. Most tests use the
 * sample catalogue or a route built from a list of chapter counts, and one reads JSON. A regular
 * book takes one index, while a finale book takes two, upright first and reversed second, which
 * explains why counts and display numbers differ from indices.
 */
#include <gtest/gtest.h>

#include "story/BookConsts.h"
#include "story/MasterRouteData.h"
#include "story/NullRouteInfo.h"
#include "story/RomanNumeral.h"
#include "tests/harness/LogCapture.h"
#include "tests/story/StoryTestSupport.h"

using namespace Talvorin;

namespace {

TEST(MasterRouteDataTest, SceneNamesResolveToTheFirstRoutePosition) {
    MasterRouteData data = StoryTest::SampleCatalogue();
    // Gives this slot a route of three books with three chapters, so that book 2, chapter 1 exists
    // for the lookup below.
    data.routes[3] = StoryTest::Route("Corvan", {3, 3, 3});

    auto corvan = data.GetRouteInfoFromSceneName("Corvan_B2_C1");
    EXPECT_EQ(corvan->Character(), Characters::Corvan);
    EXPECT_EQ(corvan->StoryIndices().Book(), 2);
    EXPECT_EQ(corvan->StoryIndices().Chapter(), 1);

    auto prologue = data.GetRouteInfoFromSceneName("Prologue_B3_C0");
    EXPECT_FALSE(NullRouteInfo::Is(*prologue));
    // The prologue belongs to no character, yet it is a real result and not the null route.
    EXPECT_EQ(prologue->Character(), Characters::None);
    EXPECT_EQ(prologue->StoryIndices().Book(), 3);

    // An unknown scene still returns an object that can be dereferenced; it is recognised through
    // NullRouteInfo::Is and by indices of -1.
    auto none = data.GetRouteInfoFromSceneName("Nowhere");
    EXPECT_TRUE(NullRouteInfo::Is(*none));
    EXPECT_EQ(none->StoryIndices().Book(), -1);
    EXPECT_EQ(none->StoryIndices().Chapter(), -1);

    // The prologue is no route scene and a route chapter no prologue one.
    EXPECT_TRUE(data.ContainsPrologueScene("Prologue_B0_C1"));
    EXPECT_FALSE(data.ContainsRouteScene("Prologue_B0_C1"));
    EXPECT_TRUE(data.ContainsRouteScene("Kesh_B13_C0"));
    EXPECT_TRUE(data.ContainsTalesScene("Kesh_Tale02"));
    EXPECT_EQ(data.GetPrologueHighestVersion(), 4);
}

TEST(MasterRouteDataTest, FinaleNavigationFollowsTheMarkers) {
    const CharacterRouteData route = StoryTest::Route("Kesh", StoryTest::KeshLayout(), true);
    // The search stops at the last upright book, so 16 returns itself. From 15, which is not an
    // upright book, it falls back to the first one, 14.
    EXPECT_EQ(route.GetNextBookWithUprightReverseType(MenuChoiceType::Upright, 16), 16);
    EXPECT_EQ(route.GetNextBookWithUprightReverseType(MenuChoiceType::Upright, 14), 16);
    EXPECT_EQ(route.GetNextBookWithUprightReverseType(MenuChoiceType::Upright, 15), 14);
    // The backward search stops in the same way at the first reversed book, 15.
    EXPECT_EQ(route.GetPreviousBookWithUprightReverseType(MenuChoiceType::Reversed, 15), 15);
    EXPECT_EQ(route.GetPreviousBookWithUprightReverseType(MenuChoiceType::Reversed, 17), 15);
    // Counts within one ending: 15 is 0 and 17 is 1. An index of -1 passes through as no progress.
    EXPECT_EQ(route.GetRelativeFinaleProgress(MenuChoiceType::Reversed, 17), 1);
    EXPECT_EQ(route.GetRelativeFinaleProgress(MenuChoiceType::Reversed, -1), -1);
    EXPECT_EQ(route.GetBooksWithUprightReverseType(MenuChoiceType::None).size(), 14u);
    EXPECT_TRUE(route.HasURContent());
    EXPECT_TRUE(route.HasCompleteRouteContent());
    // There are 18 indices but 16 books: 14 regular ones plus two finale books, each counted once
    // for its pair.
    EXPECT_EQ(route.GetTotalNumberOfBooks(), 16);

    CharacterRouteData book20Only = StoryTest::Route("Kesh", StoryTest::KeshLayout(), true);
    // Cuts indices 16 and 17, leaving one finale pair: 14 + 1 = 15 books, and a route that no
    // longer counts as complete.
    book20Only.books.resize(16);
    EXPECT_EQ(book20Only.GetTotalNumberOfBooks(), 15);
    EXPECT_FALSE(book20Only.HasCompleteRouteContent());
    EXPECT_EQ(book20Only.GetLastRegularChapterBeforeFinale(), RouteProgress(13, 0));
    EXPECT_EQ(StoryTest::Route("Vilme", {3}).GetLastRegularChapterBeforeFinale(), RouteProgress());
}

TEST(MasterRouteDataTest, BadIndicesAreRefusedSafely) {
    const CharacterRouteData route = StoryTest::Route("Kesh", {3, 2});
    Testing::LogCapture log;
    // The checked form logs and falls back to Upright, while the plain form returns an empty
    // optional. Code that must tell a bad index from a real upright book needs the second.
    EXPECT_EQ(route.GetBookEndingTypeChecked(9), MenuChoiceType::Upright);
    EXPECT_TRUE(log.Contains("Bad index 9"));
    EXPECT_FALSE(route.GetBookEndingType(9).has_value());
    // Book 1 has chapters 0 and 1, so chapter 2 is the first one past the end.
    EXPECT_EQ(route.GetChapterDataSafe(1, 2), nullptr);
    EXPECT_EQ(route.GetChapterDataSafe(-1, 0), nullptr);
    EXPECT_NE(route.GetChapterDataSafe(1, 1), nullptr);

    MasterRouteData data = StoryTest::SampleCatalogue();
    // Negative indices pass this check, so a true result alone does not make the index fit for
    // array access.
    EXPECT_TRUE(data.HasRouteBookIndex(Characters::Kesh, -4));
    EXPECT_FALSE(data.HasRouteBookIndex(Characters::Kesh, 18));
    EXPECT_TRUE(data.HasRouteBook(Characters::Kesh, 6));
    EXPECT_FALSE(data.HasRouteBooks(Characters::Tharro));
    EXPECT_FALSE(data.HasRouteBooks(static_cast<Characters>(9)));
}

TEST(MasterRouteDataTest, BookNumbersTitlesAndBundles) {
    struct Case {
        int index;
        int display;
        const char* bundle;
    };
    // From index 14 on, two indices share a number: 15 gives 14 + (15 - 14) / 2 = 14 and 17 gives
    // 14 + 3 / 2 = 15. The bundle number is the display number plus 6, so index 17 lands in book
    // 21.
    for (const Case& c : {Case{0, 0, "book06-scenes"}, Case{13, 13, "book19-scenes"}, Case{15, 14, "book20-scenes"},
                          Case{17, 15, "book21-scenes"}}) {
        EXPECT_EQ(BookConsts::MapBookIndexForDisplay(c.index), c.display) << c.index;
        EXPECT_EQ(BookConsts::GetBookScenesBundle(c.index), c.bundle) << c.index;
    }
    const CharacterRouteData route = StoryTest::Route("Kesh", StoryTest::KeshLayout(), true);
    // The finale book's key carries the "full." prefix; the regular book's does not.
    EXPECT_EQ(BookConsts::GetBookTitleKey(route.books[15]), "full.Kesh.book15");
    EXPECT_EQ(BookConsts::GetBookTitleKey(route.books[3]), "Kesh.book3");

    // Zero and negative numbers have no numeral and give empty text.
    for (auto [n, text] :
         std::vector<std::pair<int, const char*>>{{19, "XIX"}, {20, "XX"}, {4, "IV"}, {49, "XLIX"}, {0, ""}, {-3, ""}})
        EXPECT_EQ(RomanNumeral::ToRoman(n), text) << n;
}

TEST(MasterRouteDataTest, TalesAreNumberedForTheirBundles) {
    MasterRouteData data = StoryTest::SampleCatalogue();
    // A stray stored number must not survive: the tale is second in its route, so its bundle is
    // 02, not 07. Numbering starts again at 01 for the next route.
    data.routes[1].tales[1].assetBundleIndex = 7;
    auto tales = data.GetAllTales();
    ASSERT_EQ(tales.size(), 3u);
    EXPECT_EQ(tales[0]->BundleName(), "kesh-tales01-scenes");
    EXPECT_EQ(tales[1]->BundleName(), "kesh-tales02-scenes");
    EXPECT_EQ(tales[2]->BundleName(), "corvan-tales01-scenes");
    EXPECT_EQ(data.GetTaleDataFromSceneName("Kesh_Tale02"), tales[1]);
}

TEST(MasterRouteDataTest, ReadsTheShippedShapeAndRefusesOthers) {
    // The scene name loses folder and extension, while the name with path loses just the leading
    // "Assets/" and the extension.
    auto data = MasterRouteData::FromJson(R"({"routes": [{"books": [{"titleLocKey": "t", "CoinPurchaseId": "",
        "UprightReverseType": "Book20_Reverse", "chapters": [{"title": "c", "scene": {"mName":
        "Assets/Scenes/Book20/Kesh_B20R_C01.json"}, "version": 3, "achievementId": "a1"}]}],
        "tales": [{"title": "x", "scene": {"mName": "Assets/Scenes/Tales/T.json"}, "featuredCharacters": 5,
        "routeCharacter": 1, "talePrice": 50}]}]})");
    ASSERT_TRUE(data);
    const BookData& book = data->routes[0].books[0];
    EXPECT_EQ(book.EndingType(), MenuChoiceType::Reversed);
    EXPECT_EQ(book.chapters[0].scene.Name(), "Kesh_B20R_C01");
    EXPECT_EQ(book.chapters[0].scene.NameWithPath(), "Scenes/Book20/Kesh_B20R_C01");
    EXPECT_EQ(data->routes[0].tales[0].featuredCharacters, static_cast<FeaturedCharacters>(5));

    // Capture starts after the good parse, so the errors counted come from the two bad inputs: one
    // is not JSON, the other has a number where a list belongs.
    Testing::LogCapture log;
    EXPECT_FALSE(MasterRouteData::FromJson("{not json"));
    EXPECT_FALSE(MasterRouteData::FromJson(R"({"routes": 4})"));
    EXPECT_GE(log.Count(Engine::LogType::Error), 2);
}

} // namespace
