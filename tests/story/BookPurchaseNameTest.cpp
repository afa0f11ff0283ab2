#include "story/BookView.h"

#include <gtest/gtest.h>

namespace Talvorin {
namespace {

TEST(BookPurchaseNameTest, ADashedTitleBecomesTheCharactersBookOnItsOwnLine) {
    struct Case {
        const char* title;
        const char* character;
        const char* expected;
    };
    const Case cases[] = {
        {"The Masquerade", "KESH", "The Masquerade"},
        {"VI-THE MASQUERADE", "KESH", "\nKesh's Book VI-The Masquerade"},
        {"XX-a new dawn", "vilme", "\nVilme's Book XX-A New Dawn"},
        // Only the last dash splits; what stands before it is kept as written.
        {"Part-One-the end", "Corvan", "\nCorvan's Book Part-One-The End"},
        {"-", "Kesh", "\nKesh's Book -"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BookView::PurchaseName(c.title, c.character), c.expected) << c.title;
}

} // namespace
} // namespace Talvorin
