// The migration record's comparisons: which difference each finds, its exact line, and the
// order the lines come in.
#include "account/TransferProgressData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Talvorin::TransferInventoryItem;
using Talvorin::TransferProgressData;
using ItemType = TransferInventoryItem::ItemType;

// Any member can be set whatever the type, which lets a test build items that differ only in a
// member their type does not use.
TransferInventoryItem Item(ItemType type, int i = 0, float f = 0, bool b = false,
                           std::optional<std::string> s = std::nullopt) {
    TransferInventoryItem item;
    item.type = type;
    item.intValue = i;
    item.floatValue = f;
    item.boolValue = b;
    item.stringValue = std::move(s);
    return item;
}

// Gives a new record with each field filled, so a test can change one field, or clear it, and get
// a difference from an untouched sample.
TransferProgressData Sample() {
    TransferProgressData r;
    r.version = 1;
    r.chapter = "prologue2";
    r.tessel_variables = {{"met", Item(ItemType::Bool, 0, 0, true)}, {"score", Item(ItemType::Int, 5)}};
    r.uprightreverse = {{"prologue1", 3}};
    r.character = "Prologue";
    r.isPrologueChapter = true;
    r.nextChapter = "prologue3";
    r.session_id = "s1";
    r.paid_hashes = {7, 9};
    r.player_name = "Rowan";
    r.player_pronoun = Talvorin::PronounSet::SheHer;
    r.total_chapters = 5;
    return r;
}

TEST(TransferProgressDataTest, EachDifferenceHasItsLine) {
    struct Row {
        std::function<void(TransferProgressData&)> change;
        std::string line;
    };
    // Each row changes one aspect of a sample and names the whole expected text, so an extra line
    // fails as well as a missing one. An absent optional prints as empty text, just as an empty
    // string does.
    const std::vector<Row> rows = {
        {[](auto& r) { r.version = 2; }, "[version] Mine:1 Other:2\n"},
        {[](auto& r) { r.chapter.reset(); }, "[chapter] Mine:prologue2 Other:\n"},
        {[](auto& r) { r.tessel_variables.erase("met"); }, "[tessel_variables.Count] Mine:2 Other:1\n"},
        {[](auto& r) {
             // One key goes and another comes, so the count stays 2 and the comparison gets as far
             // as the keys. The line names the key missing from the other record; the added
             // "other" is not listed.
             r.tessel_variables.erase("met");
             r.tessel_variables["other"] = Item(ItemType::None);
         },
         "[tessel_variables Key] Mine:met Other:NULL\n"},
        {[](auto& r) { r.tessel_variables["score"] = Item(ItemType::Int, 6); }, "[Value] Mine:5 Other:6\n"},
        {[](auto& r) { r.tessel_variables["score"] = Item(ItemType::Float, 5); }, "[Type] Mine:Int Other:Float\n"},
        {[](auto& r) { r.uprightreverse["prologue1"] = -1; }, "[uprightreverse] Key:prologue1 Mine:3 Other:-1\n"},
        {[](auto& r) {
             // The value stays 3 and the count stays 1, so the key is the one difference left to
             // find.
             r.uprightreverse = {{"prologue9", 3}};
         },
         "[UprightReverse Key] Mine:prologue1 Other:NULL\n"},
        {[](auto& r) { r.uprightreverse.clear(); }, "[uprightreverse.Count] Mine:1 Other:0\n"},
        {[](auto& r) { r.isPrologueChapter = false; }, "[isPrologueChapter] Mine:True Other:False\n"},
        {[](auto& r) { r.character = ""; }, "[character] Mine:Prologue Other:\n"},
        {[](auto& r) { r.nextChapter = "prologue4"; }, "[nextChapter] Mine:prologue3 Other:prologue4\n"},
        {[](auto& r) { r.session_id.reset(); }, "[session_id] Mine:s1 Other:\n"},
        {[](auto& r) {
             // 9 is found although it moved, and 7 is missing. The index is the position in our
             // own list, and the 8 that only the other record has gets no line.
             r.paid_hashes = {9, 8};
         },
         "[paid_hashes]index:0 Mine:7 Other:NONE\n"},
        {[](auto& r) { r.paid_hashes = {7}; }, "[paid_hashes.Count] Mine:2 Other:1\n"},
        {[](auto& r) { r.player_name = "Ash"; }, "[player_name] Mine:Rowan Other:Ash\n"},
        {[](auto& r) { r.player_pronoun = Talvorin::PronounSet::TheyThem; },
         "[player_pronoun] Mine:SheHer Other:TheyThem\n"},
        {[](auto& r) { r.total_chapters = -1; }, "[total_chapters] Mine:5 Other:-1\n"},
    };
    const TransferProgressData mine = Sample();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        TransferProgressData other = Sample();
        row.change(other);
        // Both forms are asked because they are separate answers: Compare gives the verdict,
        // CompareVerbose the text.
        EXPECT_FALSE(mine.Compare(other));
        EXPECT_EQ(mine.CompareVerbose(other), row.line);
    }
}

TEST(TransferProgressDataTest, EqualRecordsAgreeAndEveryDifferenceIsListedInOrder) {
    const TransferProgressData mine = Sample();
    TransferProgressData other = Sample();
    other.paid_hashes = {9, 7}; // order does not matter
    EXPECT_TRUE(mine.Compare(other));
    EXPECT_EQ(mine.CompareVerbose(other), "");

    // The fields are changed in a different order from the one expected below, so the order of the
    // lines must come from the comparison.
    other.total_chapters = 4;
    other.version = 0;
    // Neither 7 nor 9 is in this list, so each of them gets its own line, with index 0 and 1.
    other.paid_hashes = {1, 2};
    // The default boolValue is false against true in the sample, which gives the "Mine:True
    // Other:False" line.
    other.tessel_variables["met"] = Item(ItemType::Bool);
    other.tessel_variables["score"] = Item(ItemType::Int, 1);
    EXPECT_EQ(mine.CompareVerbose(other), "[version] Mine:1 Other:0\n"
                                          "[Value] Mine:True Other:False\n"
                                          "[Value] Mine:5 Other:1\n"
                                          "[paid_hashes]index:0 Mine:7 Other:NONE\n"
                                          "[paid_hashes]index:1 Mine:9 Other:NONE\n"
                                          "[total_chapters] Mine:5 Other:4\n");
    EXPECT_TRUE(TransferProgressData().Compare(TransferProgressData()));
}

TEST(TransferProgressDataTest, AnItemComparesAllMembersButReportsOnlyTheNamedOne) {
    const auto s = Item(ItemType::String, 1, 0, false, "a");
    EXPECT_EQ(s.CompareVerbose(Item(ItemType::String, 1, 0, false, std::nullopt)), "[Value] Mine:a Other:\n");
    // 1.5 and 0.25 are exact in binary, so the printed text does not depend on rounding.
    EXPECT_EQ(Item(ItemType::Float, 0, 1.5f).CompareVerbose(Item(ItemType::Float, 0, 0.25f)),
              "[Value] Mine:1.5 Other:0.25\n");
    // A member the type does not name still makes the items unequal, but is not reported.
    const auto other = Item(ItemType::String, 2, 0, false, "a");
    EXPECT_FALSE(s.Compare(other));
    EXPECT_EQ(s.CompareVerbose(other), "");
    // None names no member, so the differing intValue of 3 is not reported. Empty text therefore
    // does not prove that two items are equal.
    EXPECT_EQ(Item(ItemType::None).CompareVerbose(Item(ItemType::None, 3)), "");
    EXPECT_TRUE(s.Compare(Item(ItemType::String, 1, 0, false, "a")));
}

} // namespace
