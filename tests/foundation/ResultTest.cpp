/*
 * Checks that Result counts as an error only when it really holds an error object, whichever way
 * it was made.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Result.h"

using namespace Talvorin;

namespace {
struct SomeError {
    int Error = -1;
    std::string ErrorMessage;
};
} // namespace

TEST(ResultTest, ResultAndErrorForms) {
    auto ok = Result<int, SomeError>::FromResult(7);
    EXPECT_FALSE(ok.IsError());
    EXPECT_EQ(ok.result, 7);

    auto bad = Result<int, SomeError>::FromError(SomeError{-1, "Scene Changed"});
    EXPECT_TRUE(bad.IsError());
    // The error form leaves the result at its default value, 0 for an int.
    EXPECT_EQ(bad.result, 0);
    EXPECT_EQ(bad.error->ErrorMessage, "Scene Changed");

    EXPECT_FALSE((Result<bool, SomeError>(true).IsError()));
}

TEST(ResultTest, MissingErrorIsNotAnError) {
    // Without an error object this equals a success with an empty string.
    auto r = Result<std::string, SomeError>::FromError(std::nullopt);
    EXPECT_FALSE(r.IsError());
    EXPECT_TRUE(r.result.empty());
}
