// The switches of `mirelo`: what each takes, and the one fault a bad command line reports.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Talvorin {
namespace {

// Puts a program name in front, as argv[0] has in a real start, so a test lists only the switches.
// The vector is taken by value, so the caller's list stays as it was.
bool ParseArgs(std::vector<const char*> args, LaunchOptions& options, std::string& error) {
    args.insert(args.begin(), "mirelo");
    return CommandLine::Parse(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(CommandLineTest, EverySwitchLandsInTheOptions) {
    LaunchOptions o;
    std::string error;
    // 4294967295 is the largest value 32 unsigned bits hold; the fault table below tries the next
    // number up and expects a refusal.
    ASSERT_TRUE(ParseArgs({"--headless", "--frames", "60", "--data", "D", "--clock", "2024-03-01T17:00:00Z", "--seed",
                           "4294967295", "--input", "s.txt", "--debug", "--scene", "debug_widgets", "--slot", "2",
                           "--dailies-seed", "17"},
                          o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 60);
    EXPECT_EQ(o.dataDir, "D");
    EXPECT_TRUE(o.clockUtcTicks.has_value());
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.inputFile, "s.txt");
    EXPECT_TRUE(o.debug);
    EXPECT_EQ(o.scene, "debug_widgets");
    EXPECT_EQ(o.slot, 2);
    EXPECT_EQ(o.dailiesSeed, 17u);
    EXPECT_FALSE(o.help);
}

TEST(CommandLineTest, StorySwitchesNeedDebugAndTakeAnEmptyPickList) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--debug", "--story-picks", "2,0,1", "--story-log", "log.txt"}, o, error)) << error;
    EXPECT_EQ(o.storyPicks, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(o.storyLog, "log.txt");
    // An empty string counts as a value for this switch. The same options object still holds 2,0,1
    // from the first call, so an empty list here also shows that the old picks are replaced, not
    // added to.
    ASSERT_TRUE(ParseArgs({"--debug", "--story-picks", ""}, o, error)) << error;
    EXPECT_EQ(o.storyPicks, std::vector<int>{});
    // The earlier calls on this object had --debug; this one does not and must fail, so the check
    // goes by the present command line and not by what the options already hold.
    EXPECT_FALSE(ParseArgs({"--story-picks", "1"}, o, error));
    EXPECT_NE(error.find("--story-picks needs --debug"), std::string::npos) << error;
    EXPECT_FALSE(ParseArgs({"--debug", "--story-picks", "1,x"}, o, error));
    EXPECT_NE(error.find("--story-picks takes a comma list"), std::string::npos) << error;

    ASSERT_TRUE(ParseArgs({"--debug", "--story-name", "Ada:Lee:they", "--story-dump", "d.json", "--local-records", "R"},
                          o, error))
        << error;
    ASSERT_TRUE(o.storyName);
    EXPECT_EQ(o.storyName->first, "Ada:Lee"); // the last colon splits
    EXPECT_EQ(o.storyName->second, Talvorin::PronounSet::TheyThem);
    EXPECT_EQ(o.storyDump, "d.json");
    EXPECT_EQ(o.localRecords, "R");
    // One fault each: no colon at all, an empty name before the colon, and a word after the colon
    // that is no known pronoun set.
    for (const char* bad : {"Ada", ":she", "Ada:it"}) {
        EXPECT_FALSE(ParseArgs({"--debug", "--story-name", bad}, o, error)) << bad;
        EXPECT_NE(error.find("--story-name takes"), std::string::npos) << error;
    }
    for (const char* debugOnly : {"--story-name", "--story-dump", "--local-records"}) {
        // The value is well formed for --story-name, so there the missing --debug is the only
        // thing left to complain about.
        EXPECT_FALSE(ParseArgs({debugOnly, "x:she"}, o, error));
        EXPECT_NE(error.find("needs --debug"), std::string::npos) << error;
    }
}

TEST(CommandLineTest, AFaultNamesTheSwitchOnce) {
    // Each case pairs the arguments with a text the error must contain. The word after a switch is
    // taken as its value even if it looks like a switch, which is why the second case quotes
    // '--headless'. 2024-02-30 has the right shape but is no day of the calendar.
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames takes a whole number of frames, not '--headless'"},
        {{"--frames", "-3"}, "--frames takes a whole number"},
        {{"--clock", "2024-03-01"}, "--clock takes"},
        {{"--clock", "2024-02-30T10:00:00Z"}, "--clock takes"},
        {{"--seed", "4294967296"}, "--seed takes"},
        {{"--seed", "x"}, "--seed takes"},
        {{"--dailies-seed", "-1"}, "--dailies-seed takes"},
        {{"--data", ""}, "--data needs a value"},
        {{"--slot", "1"}, "--slot needs --scene"},
        {{"--fast"}, "unknown argument '--fast'"},
    };
    for (const auto& [args, mention] : cases) {
        // Options and error are made anew for each case, so a message left from the case before
        // cannot satisfy the search.
        LaunchOptions o;
        std::string error;
        EXPECT_FALSE(ParseArgs(args, o, error)) << mention;
        EXPECT_NE(error.find(mention), std::string::npos) << "\"" << error << "\" lacks " << mention;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(CommandLineTest, HelpHasOneLinePerSwitch) {
    const std::string help = CommandLine::Help();
    for (const char* name : {"--help", "--headless", "--frames", "--data", "--screenshot", "--backend", "--clock",
                             "--seed", "--input", "--debug", "--scene", "--slot", "--dailies-seed"}) {
        // The line break and two spaces before the name and the space after it pin the whole
        // switch at the start of its line; without them --seed would also be found inside
        // --dailies-seed.
        EXPECT_NE(help.find(std::string("\n  ") + name + " "), std::string::npos) << name;
    }
}

} // namespace
} // namespace Talvorin
