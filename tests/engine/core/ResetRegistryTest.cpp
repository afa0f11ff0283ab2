/*
 * Checks the order in which ResetAll runs the callbacks: later registrations come before earlier
 * ones, while the RegisterFinal one runs last although it was registered first.
 */
#include "engine/core/ResetRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gOrder;

TEST(ResetRegistryTest, UpperLayersFirstTheObjectWorldLastAndNamesReplace) {
    Engine::ResetRegistry::RegisterFinal("Test.World", [] { gOrder.push_back("world"); });
    Engine::ResetRegistry::Register("Test.Lower", [] { gOrder.push_back("lower"); });
    Engine::ResetRegistry::Register("Test.Upper", [] { gOrder.push_back("upper-old"); });
    // Reuses a name, so "upper-old" must not appear in the result.
    Engine::ResetRegistry::Register("Test.Upper", [] { gOrder.push_back("upper"); });
    gOrder.clear();
    Engine::ResetRegistry::ResetAll();
    EXPECT_EQ(gOrder, (std::vector<std::string>{"upper", "lower", "world"}));
}

} // namespace
