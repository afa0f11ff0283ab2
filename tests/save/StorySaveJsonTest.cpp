/*
 * Holds StorySaveJson against Serializer, the front: both must write the same text and read the
 * same record, so no expected text is spelled out for the writer. Malformed input must throw
 * JsonParseError. Sample supplies a record whose values are awkward to write.
 */
#include <gtest/gtest.h>

#include "foundation/Serializer.h"
#include "save/StorySaveJson.h"
#include "tests/save/SaveTestSupport.h"

using namespace Talvorin;

namespace {

class StorySaveJsonTest : public SaveTesting::SaveTest {};

constexpr std::int64_t kNow = SaveTesting::SaveTest::kNow;

StorySaveFile Sample() {
    StorySaveFile record;
    record.mSaveDate = Runtime::DateTime(kNow, Runtime::DateTimeKind::Utc);
    auto& slot = record.mSaveData[3];
    // Needs escapes for a tab, quotes, a backslash and a control character. The \x01 stands last
    // because a hex escape takes in every hex digit after it.
    slot.mName = "Tab\there \"quoted\" back\\slash \x01";
    slot.mPronounSet = PronounSet::HeHim;
    slot.mCommandIds = {1, -2, 2147483647};
    slot.mbUnlockedUprightEnding = true;
    // Covers values that stress float formatting: 0.1 has no exact binary form, -0.0 carries a
    // sign, and 3.4028235e38 is the largest finite float.
    for (float f : {0.1f, 1.0f, -0.0f, 123456789.0f, 1e20f, 1e-5f, 3.4028235e38f}) {
        slot.mInventory.emplace_back("f", f);
    }
    slot.mInventory.emplace_back("s", std::string("text"));
    slot.GetChapterSaveData(4, 2).SetChoiceValue(-3);
    return record;
}

TEST_F(StorySaveJsonTest, WritesTheFrontsText) {
    for (const auto& record : {StorySaveFile{}, Sample()}) {
        EXPECT_EQ(StorySaveJson::Serialize(record), Serializer::Serialize(record, false));
    }
    auto unicode = Sample();
    unicode.mSaveData[0].mName = "Zoë";
    EXPECT_EQ(StorySaveJson::Serialize(unicode), Serializer::Serialize(unicode, false));
}

TEST_F(StorySaveJsonTest, ReadsWhatTheFrontReads) {
    // Written by the front, so the reader is checked apart from its own writer.
    const std::string sample = *Serializer::Serialize(Sample(), false);
    const char* texts[] = {
        "{}",
        R"({"mVersion":2,"extra":{"a":[1,{"b":null}],"c":"x"},"mSaveData":[{"mStoryPosition":118}]})",
        R"( { "mSaveData" : [ { "mCommandIds" : [ 1 , 2 ] } ] , "mVersion" : 3 } )",
        R"({"mSaveData":[{"mPronounSet":"sheher","mInventory":[{"mName":"x","mType":"Float","mFloatValue":2.5e-3}]}]})",
        // Beyond the plain form: the front decides.
        R"({"mSaveData":[{"mPronounSet":"XeXem","mStoryPosition":"12"}]})",
        R"({"mSaveData":[null,{"mName":"Zo\u00eb"}],"mVersion":1.0})",
    };
    for (std::string text : texts) {
        auto fast = StorySaveJson::Deserialize(text);
        auto front = Serializer::Deserialize<StorySaveFile>(text);
        // Both may refuse a text, but they must agree; only then are the records compared.
        ASSERT_EQ(fast.has_value(), front.has_value()) << text;
        if (fast) {
            EXPECT_EQ(fast->mSaveData.size(), front->mSaveData.size()) << text;
            EXPECT_TRUE(fast->Compare(*front, MireloDataSource::Playfab)) << text;
            EXPECT_EQ(fast->mVersion, front->mVersion) << text;
        }
    }
    auto fast = StorySaveJson::Deserialize(sample);
    ASSERT_TRUE(fast);
    EXPECT_TRUE(fast->Compare(Sample(), MireloDataSource::Playfab));
    EXPECT_EQ(fast->mSaveDate.Ticks(), kNow);
    EXPECT_EQ(fast->mSaveDate.Kind(), Runtime::DateTimeKind::Utc);
    EXPECT_THROW(StorySaveJson::Deserialize("{\"mVersion\":"), JsonParseError);
    EXPECT_THROW(StorySaveJson::Deserialize("not json"), JsonParseError);
    // JSON allows no leading zero in a number, nor inf as a value in the case after it.
    EXPECT_THROW(StorySaveJson::Deserialize(R"({"mSaveData":[{"mBlockId":01}]})"), JsonParseError);
    EXPECT_THROW(StorySaveJson::Deserialize(R"({"mSaveData":[{"mFloatValue":inf}]})"), JsonParseError);
}

} // namespace
