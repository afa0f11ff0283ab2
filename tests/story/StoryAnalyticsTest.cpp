/*
 * Checks the ids and numbers that story events send to analytics. Route positions are turned into
 * short text ids, and events are flattened into string maps so that single entries can be
 * compared. Indices are zero-based inside the game but shift on the way out: route books by 6,
 * prologue books and chapters by 1.
 */
#include <gtest/gtest.h>

#include "story/BookDataExtensions.h"
#include "story/EndRouteChapterEvent.h"
#include "story/FeaturedCharacters.h"
#include "story/NullRouteInfo.h"
#include "story/RouteInfoFactory.h"
#include "story/StoryChoiceEvent.h"

using namespace Talvorin;

namespace {

TEST(StoryAnalyticsTest, TextIds) {
    using E = BookDataExtensions;
    // Index 13 + 6 gives book 19 and chapter 0 + 1 gives C1. The prologue case below adds 1 to the
    // book instead, so 4 becomes 05.
    EXPECT_EQ(E::GetChapterString(Characters::Dravo, 13, 0), "DB19C1");
    EXPECT_EQ(E::GetChapterString(Characters::None, 4, 2), "PB05C3");
    EXPECT_EQ(E::GetChapterString(Characters::Kesh, 0, 0), "KB06C1");
    EXPECT_EQ(E::GetBookString(Characters::None, 0), "PB01");
    EXPECT_EQ(E::GetTaleString(Characters::Vilme, "Vilme_Tale01"), "VBVilme_Tale01");
    // Values outside the known characters, negative ones included, give "?".
    EXPECT_EQ(E::GetAbbreviation(static_cast<Characters>(8)), "?");
    EXPECT_EQ(E::GetAbbreviation(static_cast<Characters>(-1)), "?");
    EXPECT_EQ(E::GetAbbreviation(Characters::Max), "?");
    EXPECT_EQ(E::GetChapterString(NullRouteInfo()), "-2");
}

// Looking up an absent key in the returned map yields empty text, so a missing attribute fails its
// comparison without stopping the test.
std::map<std::string, std::string> Attributes(const IAnalytic& event) {
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : event.Attributes())
        out[key] = value;
    return out;
}

// Metric values are turned into text first, which lets numbers be compared as strings.
std::map<std::string, std::string> Metrics(const IAnalytic& event) {
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : event.Metrics())
        out[key] = AnalyticsValueText(value);
    return out;
}

TEST(StoryAnalyticsTest, ChoiceEventsNameTheirChapterOrNone) {
    // Book index 1 + 6 = 7 and chapter index 2 + 1 = 3, in the id as well as in the metrics.
    StoryChoiceEvent sabrel(*RouteInfoFactory::Create(Characters::Sabrel, 1, 2), "Start", "MENU.x.5", 3, "Yes", 15);
    EXPECT_EQ(sabrel.EventName(), "scene_choice");
    EXPECT_EQ(Attributes(sabrel)["chapter_id"], "SB07C3");
    EXPECT_EQ(Attributes(sabrel)["character_id"], "Sabrel");
    EXPECT_EQ(Attributes(sabrel)["choice_cmd_index"], "3");
    EXPECT_EQ(Metrics(sabrel)["chapter_index"], "3");
    EXPECT_EQ(Metrics(sabrel)["book_index"], "7");
    EXPECT_EQ(Metrics(sabrel)["cost"], "15");

    // The braces matter: with parentheses this would declare a function. Without a route the id is
    // "-2" and both metrics are 0.
    EndRouteChapterEvent tale{NullRouteInfo()};
    EXPECT_EQ(Attributes(tale)["chapter_id"], "-2");
    EXPECT_EQ(Attributes(tale)["character_id"], "None");
    EXPECT_EQ(Metrics(tale)["book_index"], "0");
    EXPECT_EQ(Metrics(tale)["chapter_index"], "0");
}

TEST(StoryAnalyticsTest, FeaturedCharactersInValueOrder) {
    // Names follow the bit values, not the order in the expression, so bit 1 comes before bit 4.
    EXPECT_EQ(Runtime::EnumToString(static_cast<FeaturedCharacters>(4 | 1)), "Kesh, Corvan");
    EXPECT_EQ(Runtime::EnumToString(FeaturedCharacters::None), "None");
}

} // namespace
