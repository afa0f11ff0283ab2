/*
 * Pins the JSON form of save data and how reading treats incomplete, unsuitable or malformed text.
 * The fixture types declare their fields through macros, and the tests pass them through
 * Serializer and compare exact text, values or log entries. Two kinds of failure are kept apart:
 * text that is not JSON throws, while valid JSON that does not fit the type is logged and yields
 * an empty result. Each test gets a fresh log capture from the fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ResetRegistry.h"
#include "foundation/Serializer.h"
#include "tests/harness/LogCapture.h"

using namespace Talvorin;

namespace SerializerFixture {

enum class PronounSet { None = 0, TheyThem = 1, HeHim = 2, SheHer = 3 };
RUNTIME_ENUM(PronounSet, None, TheyThem, HeHim, SheHer)

struct Item {
    std::string mName;
    std::int32_t mType = 0;
    MIRELO_FIELDS(mName, mType)
    bool operator==(const Item&) const = default;
};

// The initial values matter: a member absent from the text keeps the one given here. The order in
// the field list is the order in which members are written.
struct Record {
    std::int32_t mVersion = 3;
    std::int64_t mBig = 0;
    std::uint32_t mHash = 0;
    bool mbFlag = false;
    float mRatio = 0.1f;
    PronounSet mPronounSet = PronounSet::None;
    Runtime::DateTime mSaveDate;
    Runtime::TimeSpan mPlayed;
    std::vector<Item> mItems;
    std::vector<std::int32_t> mPaidTales{1, 2};
    std::map<std::string, std::string> mTable;
    std::shared_ptr<Item> mMaybe;
    MIRELO_FIELDS(mVersion, mBig, mHash, mbFlag, mRatio, mPronounSet, mSaveDate, mPlayed, mItems, mPaidTales, mTable,
                  mMaybe)
};

struct Extended : Record {
    std::string mExtra = "x";
    int readCount = 0; // not a field
    // Called by the serializer after an object has been read; the counter shows that it ran
    // exactly once.
    void OnDeserialized() { ++readCount; }
    // Adds mExtra to the fields of Record, so text for this type may also set inherited members
    // such as mVersion.
    MIRELO_FIELDS_DERIVED(Record, mExtra)
};

} // namespace SerializerFixture

using namespace SerializerFixture;

class SerializerTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::ResetRegistry::ResetAll(); }
    Testing::LogCapture log;
};

TEST_F(SerializerTest, WritesTheBackendForm) {
    Record r;
    // This is 2^53 + 1; passing through a double would turn it into 9007199254740992.
    r.mBig = 9'007'199'254'740'993; // beyond double precision: must stay an exact number
    // Must be written as 4294967295, which fails if the value passes through a signed 32-bit
    // integer and becomes -1.
    r.mHash = 0xFFFFFFFFu;
    r.mPronounSet = PronounSet::SheHer;
    r.mSaveDate = Runtime::DateTime(2024, 3, 5, 17, 4, 9, 123, Runtime::DateTimeKind::Utc);
    // One day, 2 hours, 3 minutes, 4 seconds and 500 milliseconds become "1.02:03:04.5000000",
    // with the day before a dot and seven fraction digits.
    r.mPlayed = Runtime::TimeSpan(1, 2, 3, 4, 500);
    r.mItems.push_back({"coins", 1});
    r.mTable["a"] = "b";
    auto text = Serializer::Serialize(r, false);
    ASSERT_TRUE(text);
    // The float appears as 0.1, not as the longer digits it would show after widening to double,
    // and an empty pointer is written as null instead of being left out.
    EXPECT_EQ(*text,
              R"({"mVersion":3,"mBig":9007199254740993,"mHash":4294967295,"mbFlag":false,"mRatio":0.1,)"
              R"("mPronounSet":"SheHer","mSaveDate":"2024-03-05T17:04:09.1230000Z","mPlayed":"1.02:03:04.5000000",)"
              R"("mItems":[{"mName":"coins","mType":1}],"mPaidTales":[1,2],"mTable":{"a":"b"},"mMaybe":null})");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SerializerTest, FreshDateIsUnspecifiedAndPrettyIsIndented) {
    Record r;
    auto compact = Serializer::Serialize(r, false);
    auto pretty = Serializer::Serialize(r, true);
    ASSERT_TRUE(compact && pretty);
    // A date without a kind ends after its fraction digits, whereas the UTC date in the test above
    // ends in Z.
    EXPECT_NE(compact->find(R"("mSaveDate":"0001-01-01T00:00:00.0000000")"), std::string::npos);
    EXPECT_EQ(compact->find('\n'), std::string::npos);
    EXPECT_NE(pretty->find("\n  \"mVersion\": 3,\n"), std::string::npos);
    // Parsing the indented text and dumping it compactly must give the compact text back, so the
    // two forms differ in whitespace only and key order survives.
    EXPECT_EQ(Serializer::Dump(Serializer::Parse(*pretty), false), *compact);
}

TEST_F(SerializerTest, RoundTripKeepsTicksAndKind) {
    Record r;
    // A millisecond has 10,000 ticks, so the final 1234 is lost if the text is cut to
    // milliseconds.
    r.mSaveDate = Runtime::DateTime(638'452'345'678'901'234, Runtime::DateTimeKind::Utc);
    r.mPronounSet = PronounSet::HeHim;
    r.mItems = {{"a", 1}, {"b", 2}};
    auto back = Serializer::Deserialize<Record>(*Serializer::Serialize(r, false));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->mSaveDate.Ticks(), r.mSaveDate.Ticks());
    EXPECT_EQ(back->mSaveDate.Kind(), Runtime::DateTimeKind::Utc);
    EXPECT_EQ(back->mPronounSet, PronounSet::HeHim);
    EXPECT_EQ(back->mItems, r.mItems);
    EXPECT_EQ(back->mRatio, 0.1f);
}

TEST_F(SerializerTest, MissingMembersKeepFreshValuesAndAfterReadRuns) {
    int processed = 0;
    // Adds readCount at the moment the processor runs. The sum is 1 only if OnDeserialized has
    // already been called; in the opposite order it would be 0.
    Serializer::AddAfterReadProcessor<Extended>([&](Extended& e) { processed += e.readCount; });
    // The unknown key is skipped without an error, and mPaidTales, which is absent, keeps its
    // initial {1, 2}.
    auto e =
        Serializer::Deserialize<Extended>(R"({"mVersion":7,"unknown":[1,2,3],"mExtra":"y","mMaybe":{"mName":"n"}})");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->mVersion, 7);
    EXPECT_EQ(e->mPaidTales, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(e->mExtra, "y");
    ASSERT_TRUE(e->mMaybe);
    EXPECT_EQ(e->mMaybe->mName, "n");
    EXPECT_EQ(e->readCount, 1);
    EXPECT_EQ(processed, 1);
}

TEST_F(SerializerTest, FailedConversionLogsAndYieldsNothing) {
    struct Case {
        const char* text;
        const char* path;
    };
    // Each case fails for its own reason: 3000000000 exceeds the 32-bit maximum of 2147483647, and
    // 1.5 is not an integer. The path names the exact spot, with [1] for the second item. An array
    // at the root has no member to name, so that case looks for the expected type instead.
    for (Case c :
         {Case{R"({"mVersion":"seven"})", "Path 'mVersion'"}, Case{R"({"mVersion":3000000000})", "Path 'mVersion'"},
          Case{R"({"mPronounSet":"Nobody"})", "Path 'mPronounSet'"},
          Case{R"({"mItems":[{"mType":1},{"mType":1.5}]})", "Path 'mItems[1].mType'"},
          Case{R"({"mSaveDate":"yesterday"})", "Path 'mSaveDate'"}, Case{R"([1,2])", "to type 'object'"}}) {
        // Without clearing, entries of earlier cases would break the count of exactly one.
        log.Clear();
        EXPECT_FALSE(Serializer::Deserialize<Record>(c.text)) << c.text;
        ASSERT_EQ(log.Entries().size(), 1u) << c.text;
        EXPECT_EQ(log.Entries()[0].type, Engine::LogType::Error);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(log.Entries()[0].message.rfind("Failed to deserialize save data ", 0), 0u);
        EXPECT_NE(log.Entries()[0].message.find(c.path), std::string::npos) << log.Entries()[0].message;
    }
}

TEST_F(SerializerTest, TextThatIsNotJsonRaises) {
    EXPECT_THROW(Serializer::Deserialize<Record>("not json"), JsonParseError);
    EXPECT_THROW(Serializer::Deserialize<Record>("{\"mVersion\":"), JsonParseError);
    // Empty text and a literal null mean that there is no value: the result is empty, with neither
    // an exception nor a log entry.
    EXPECT_FALSE(Serializer::Deserialize<Record>(""));
    EXPECT_FALSE(Serializer::Deserialize<Record>("null"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SerializerTest, UnwritableValueLogsAndYieldsNoText) {
    Item bad{"\xFF\xFE", 0}; // not UTF-8
    // The failure is caught inside the serializer and logged, so the caller sees only an empty
    // result.
    EXPECT_FALSE(Serializer::Serialize(bad, false));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message.rfind("Failed to serialize save data ", 0), 0u);
}

TEST_F(SerializerTest, EnumerationsReadByNameOrNumber) {
    auto r = Serializer::Deserialize<Record>(R"({"mPronounSet":2})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mPronounSet, PronounSet::HeHim);
    // Names match without regard to case, so "sheher" finds SheHer.
    r = Serializer::Deserialize<Record>(R"({"mPronounSet":"sheher"})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mPronounSet, PronounSet::SheHer);
    Record undefinedValue;
    // No name is declared for 9, so the number itself is written and the value is not lost.
    undefinedValue.mPronounSet = static_cast<PronounSet>(9);
    EXPECT_NE(Serializer::Serialize(undefinedValue, false)->find(R"("mPronounSet":9)"), std::string::npos);
}
