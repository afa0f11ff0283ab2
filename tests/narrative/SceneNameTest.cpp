// Scene names: the compare every lookup uses, and the open-addressed table of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scenefile/SceneName.h"
#include "engine/scenefile/SceneNameTable.h"

namespace Engine {
namespace {

// The word-at-a-time compare: every length around its 8-byte steps, a difference at each place.
TEST(SceneNameTest, SameNameSeesADifferenceAtEveryPlaceOfEveryLength) {
    for (std::size_t size = 0; size <= 25; ++size) {
        const std::string a(size, 'k');
        const std::string b = a; // another buffer
        EXPECT_TRUE(SameName(a, b)) << size;
        EXPECT_FALSE(SameName(a, a + "k")) << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string c = a;
            c[at] = 'K';
            EXPECT_FALSE(SameName(a, c)) << size << " at " << at;
        }
    }
}

TEST(SceneNameTest, TableKeepsTheFirstValueOfANameAndFindsEveryNameAfterGrowing) {
    SceneNameTable<int> table;
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i)
        names.push_back("b" + std::to_string(i));
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(table.Insert(names[std::size_t(i)], i));
    EXPECT_FALSE(table.Insert("b7", -1));
    EXPECT_TRUE(table.Insert("", 5)); // an empty name is a name, not an empty slot
    EXPECT_EQ(table.Size(), 1001u);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_NE(table.Find(names[std::size_t(i)]), nullptr) << i;
        EXPECT_EQ(*table.Find(names[std::size_t(i)]), i);
    }
    EXPECT_EQ(*table.Find(""), 5);
    EXPECT_EQ(table.Find("b1000"), nullptr);
    EXPECT_FALSE(SceneNameTable<int>().Contains("b1"));
}

} // namespace
} // namespace Engine
