// The new-player tuning rule: the account's creation date strictly after the title data's
// cut-off; every fault keeps the main tuning, and only granting lookups record why.
#include <gtest/gtest.h>

#include "dailies/DailyTarotTuningChoice.h"
#include "tests/dailies/DailiesTestSupport.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

class DailyTarotTuningChoiceTest : public DailiesTest {};

// Builds title data with the single key the rule looks up. The value is pasted in without JSON
// escaping, so it must hold no quotes or backslashes.
std::string Tuning(const std::string& value) {
    return R"({"version":1,"data":[{"Key":"DailyTarotNewPlayer","Value":")" + value + R"("}]})";
}

TEST_F(DailyTarotTuningChoiceTest, TheCutOffDecidesAndEveryFaultKeepsTheMainTuning) {
    // The last two cases differ by one second around this date: a cut-off of 17:05:09 keeps the
    // main tuning, while 17:05:08 selects the alternate one.
    const Runtime::DateTime created(2021, 3, 1, 17, 5, 9);
    struct Case {
        std::optional<std::string> tuning;
        bool alternate;
        std::string reason;
    } cases[] = {
        {std::nullopt, false, "App Tuning data not found"},
        {R"({"version":1,"data":[]})", false, "Unabled to found key DailyTarotNewPlayer in App Tuning data"},
        {Tuning("2021-03-01 17:05:09"), false, "Unabled to parse server date string 2021-03-01 17:05:09"},
        {Tuning("2021-03-01T17:05:09Z"), false, "No failure detected. Use Alt:NO"}, // equal: not later
        {Tuning("2021-03-01T17:05:08Z"), true, "No failure detected. Use Alt:YES"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, since the checks below count the events of that case alone.
        events.clear();
        EXPECT_EQ(DailyTarotTuningChoice::UseAlternateDailyTarotRewardTuning(c.tuning, created, true), c.alternate);
        EXPECT_TRUE(Named("tarot_tuning_fail_event").empty()) << "a display lookup records nothing";
        EXPECT_EQ(DailyTarotTuningChoice::UseAlternateDailyTarotRewardTuning(c.tuning, created, false), c.alternate);
        const auto recorded = Named("tarot_tuning_fail_event");
        // A granting lookup records one event even when nothing went wrong; the reason then tells
        // which tuning was chosen.
        ASSERT_EQ(recorded.size(), 1u) << c.reason;
        EXPECT_EQ(recorded[0].Attr("reason"), c.reason);
        // The creation date is written with milliseconds, in a different form from the cut-off's T
        // and Z.
        EXPECT_EQ(recorded[0].Attr("local_created"), "2021-03-01 17:05:09.000");
    }
}

} // namespace
