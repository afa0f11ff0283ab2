// `--sdk NAME=VALUE`: how the stand-ins answer, several per run, the unknown ones refused.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Talvorin {
namespace {

TEST(SdkSwitchTest, ValuesLandAndUnknownOnesAreRefused) {
    // Each value needs its own --sdk before it. The last one holds a second equals sign: only the
    // first splits name from value, leaving "abc=1".
    std::vector<const char*> args = {"mirelo", "--sdk",      "ads=capped", "--sdk",           "firebase=off",
                                     "--sdk",  "games=fail", "--sdk",      "push-token=abc=1"};
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse(static_cast<int>(args.size()), args.data(), o, error)) << error;
    EXPECT_EQ(o.sdk.ads, "capped");
    EXPECT_FALSE(o.sdk.firebase);
    EXPECT_TRUE(o.sdk.gamesFail);
    EXPECT_EQ(o.sdk.pushToken, "abc=1");

    // In turn: an unknown value, two switches given a value they do not take, an empty token, a
    // name with no equals sign, and an unknown name. Each is parsed alone, so one refusal cannot
    // hide another.
    for (const char* bad : {"ads=sometimes", "firebase=on", "games=pass", "push-token=", "ads", "volume=3"}) {
        std::vector<const char*> one = {"mirelo", "--sdk", bad};
        LaunchOptions ignored;
        EXPECT_FALSE(CommandLine::Parse(static_cast<int>(one.size()), one.data(), ignored, error)) << bad;
        EXPECT_NE(error.find("--sdk takes NAME=VALUE"), std::string::npos) << error;
    }
}

} // namespace
} // namespace Talvorin
