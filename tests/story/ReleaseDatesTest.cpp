/*
 * Checks when a release counts as recent, using a small JSON table of book and tale releases. A
 * match depends on the time window, the character bit, the item number or name, and the app
 * version together. The release's own date string comes back on a match, and an empty result
 * otherwise.
 */
#include <gtest/gtest.h>

#include "story/ReleaseDatesData.h"
#include "tests/harness/LogCapture.h"

using namespace Talvorin;

namespace {

// The value 2 in "chars" is the bit that the Kesh lookups match. Tales carry -1 as their item and
// are found by name.
constexpr const char* kReleases = R"({"dates": [
  {"type": "RouteBook", "items": [
    {"name": "", "date": "2026-12-20T17:00:00Z", "chars": 2, "item": 21, "version": 0},
    {"name": "", "date": "2026-12-21T17:00:00Z", "chars": 2, "item": 7, "version": 0}]},
  {"type": "Tales", "items": [
    {"name": "Kesh_Tale02", "date": "2026-12-22T17:00:00Z", "chars": 2, "item": -1, "version": 125},
    {"name": "Kesh_Tale01", "date": "not a date", "chars": 2, "item": -1, "version": 0}]}]})";

// Fixes year, month and UTC, so the tests vary just the day and the time.
Runtime::DateTime At(int day, int hour, int minute, int second) {
    return Runtime::DateTime(2026, 12, day, hour, minute, second, Runtime::DateTimeKind::Utc);
}

TEST(ReleaseDatesTest, AReleaseCountsForExactlySevenDays) {
    const auto data = ReleaseDatesData::FromJson(kReleases);
    ASSERT_TRUE(data);
    const Releases* books = data->GetReleases(ReleaseDateTypes::RouteBook);
    ASSERT_NE(books, nullptr);
    const auto week = Runtime::TimeSpan::FromDays(7);
    // Both ends of the window are tight: exactly seven days later still counts, one second more
    // does not, and neither does one second before the release.
    EXPECT_EQ(books->AnyReleaseDatesWithinTimeSpan(At(27, 17, 0, 0), week, Characters::Kesh, 21, "", 100),
              "2026-12-20T17:00:00Z");
    EXPECT_FALSE(books->AnyReleaseDatesWithinTimeSpan(At(27, 17, 0, 1), week, Characters::Kesh, 21, "", 100));
    EXPECT_FALSE(books->AnyReleaseDatesWithinTimeSpan(At(20, 16, 59, 59), week, Characters::Kesh, 21, "", 100));
    // Only the route's newest book number announces; another character's bit does not match.
    EXPECT_FALSE(books->AnyReleaseDatesWithinTimeSpan(At(22, 0, 0, 0), week, Characters::Kesh, 20, "", 100));
    EXPECT_FALSE(books->AnyReleaseDatesWithinTimeSpan(At(22, 0, 0, 0), week, Characters::Vilme, 21, "", 100));
}

TEST(ReleaseDatesTest, VersionsNamesAndBadDates) {
    Testing::LogCapture log;
    const auto data = ReleaseDatesData::FromJson(kReleases);
    ASSERT_TRUE(data);
    // One unreadable date is logged but does not fail the load. Its item simply matches no window,
    // as the Kesh_Tale01 lookup shows.
    EXPECT_TRUE(log.Contains("Error parsing date string: not a date"));
    const Releases* tales = data->GetReleases(ReleaseDateTypes::Tales);
    const auto week = Runtime::TimeSpan::FromDays(7);
    EXPECT_EQ(ReleaseDatesData::VersionToInt("1.24"), 124);
    // The item asks for version 125, so 1.24, read as 124, is too old and 1.25 is enough.
    EXPECT_FALSE(tales->AnyReleaseDatesWithinTimeSpan(At(23, 0, 0, 0), week, Characters::Kesh, {}, "Kesh_Tale02",
                                                      ReleaseDatesData::VersionToInt("1.24")));
    EXPECT_TRUE(tales->AnyReleaseDatesWithinTimeSpan(At(23, 0, 0, 0), week, Characters::Kesh, {}, "Kesh_Tale02",
                                                     ReleaseDatesData::VersionToInt("1.25")));
    EXPECT_FALSE(tales->AnyReleaseDatesWithinTimeSpan(At(23, 0, 0, 0), week, Characters::Kesh, {}, "Kesh_Tale01", 200));

    Releases added;
    EXPECT_TRUE(added.AddItem("Vilme_Tale01", 242));
    // A repeated name and an empty name are both refused, and the return value says so.
    EXPECT_FALSE(added.AddItem("Vilme_Tale01", 242));
    EXPECT_FALSE(added.AddItem("", 242));
    EXPECT_EQ(added.FindItem("Vilme_Tale01")->item, -1);

    ReleaseItem item;
    item.SetCharacter(Characters::Dravo);
    EXPECT_TRUE(item.HasCharacter(Characters::Dravo));
    // Removing the one character that was set brings the mask back to 0.
    item.RemoveCharacter(Characters::Dravo);
    EXPECT_EQ(item.chars, 0);
}

} // namespace
