// Tier prices: an index outside the table is refused loudly, never read past the end.
#include <gtest/gtest.h>

#include "narrative/TierTable.h"
#include "tests/harness/LogCapture.h"

namespace {

TEST(TierTableTest, CostOfEachTierAndAWarnedMinusOneOutsideTheTable) {
    const Tessel::TierTable table{{0, 15, 30}};
    struct Case {
        std::int32_t index, cost;
        bool warned;
    };
    for (const Case& c : {Case{0, 0, false}, Case{2, 30, false}, Case{3, -1, true}, Case{-1, -1, true}}) {
        Testing::LogCapture log;
        EXPECT_EQ(table.GetCostFromTierIndex(c.index), c.cost) << c.index;
        EXPECT_EQ(log.Count(Engine::LogType::Warning, "Invalid tier index"), c.warned ? 1 : 0) << c.index;
    }
}

} // namespace
