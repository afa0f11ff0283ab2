/*
 * Tests reading the encounter texts, portrait parts and place pictures, and the fallbacks used
 * when one of them is missing. Most tests parse a short JSON string, look entries up and compare
 * both the answer and the errors logged, since a miss shows up as null or an empty string plus,
 * for some lookups, a log line. Portraits combine two sources: the line's place gives default
 * parts, and the portrait data turns parts into sprite names. The last test runs the same lookups
 * on the shipped content for each place of the sample board.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "boardgame/BoardGameAssetReader.h"
#include "boardgame/BoardGameEncounterContent.h"
#include "boardgame/BoardGameLocationData.h"
#include "boardgame/BoardGameText.h"
#include "boardgame/QVPortraitData.h"
#include "tests/harness/LogCapture.h"

using namespace Talvorin;
using Avatar = BoardGameAvatarType;
using Place = BoardGameNodePlace;
using QVPortraitPart::Body;
using QVPortraitPart::Head;
using QVPortraitPart::Misc;

namespace {

// Kesh and Corvan meet at the forest by day (authored Corvan first) and at the cave by night
// only; Kesh's default line at the forest by day says nothing of her head.
constexpr const char* kTexts = R"({
  "dayEncounterText": {"locations": [
    {"place": 1, "isNight": false, "keshDefault": {"body": 1, "head": 5, "misc": 1, "text": "forest day"},
     "corvanDefault": {"body": 3, "head": 1, "text": "corvan masked"}},
    {"place": 1, "isNight": true, "keshDefault": {"body": 1, "head": 0, "text": "forest night"}},
    {"place": 99, "isNight": false},
    {"place": 5, "isNight": false, "keshDefault": {"speaker": 12, "text": "cave day"}}
  ]},
  "sivvelEncounterText": {"dialogue": {"speaker": 9, "text": "hi"}, "win": {"speaker": 9, "text": "won"},
    "loseQuennick": {"text": "q"}, "loseBrathwen": {"text": "b"}, "losePellis": {"text": "p"},
    "loseDraxine": {"text": "d"}},
  "nightEncounterText": [{"safeText": "qv.night.safe.0", "riskText": "qv.night.risk.0",
    "keshWin": {"speaker": 6, "text": "kesh won"}, "keshLose": {"speaker": 6, "text": "kesh lost"}}],
  "npcEncounterText": [
    {"location": 1, "isLocationAtNight": false, "npc1": {"speaker": 7, "text": "corvan first"},
     "npc2": {"speaker": 6, "text": "kesh second"}},
    {"location": 5, "isLocationAtNight": true, "npc1": {"speaker": 6, "text": "cave night"},
     "npc2": {"speaker": 7, "text": "reply"}},
    {"location": "x", "npc1": {}, "npc2": {}}
  ]
})";

// A pair matches in either order. Only the caller's fallback flag allows a night to take the day's
// meeting.
TEST(BoardGameEncounterTextTest, MeetingsMatchEitherOrderAndANightWithoutItsOwnTakesTheDays) {
    Testing::LogCapture log;
    const auto text = BoardGameText::Read(kTexts);
    // Three entries are written, but the last has the text "x" for its location and is dropped.
    ASSERT_EQ(text.npcEncounterText.size(), 2u) << "the entry without a known place is left out";
    struct Case {
        Place place;
        bool night;
        Avatar a, b;
        bool fallback;
        const char* firstLine; // nullptr: nothing found
    };
    // The forest has only a day meeting: asked by night it answers with fallback and gives nothing
    // without. The cave has only a night meeting, and a day never borrows from the night, even
    // with fallback on. Kesh with Kesh finds nothing, as one character cannot fill both sides of a
    // meeting.
    const Case cases[] = {
        {Place::TheForest, false, Avatar::Kesh, Avatar::Corvan, false, "corvan first"},
        {Place::TheForest, false, Avatar::Corvan, Avatar::Kesh, false, "corvan first"},
        {Place::TheForest, true, Avatar::Kesh, Avatar::Corvan, true, "corvan first"},
        {Place::TheForest, true, Avatar::Kesh, Avatar::Corvan, false, nullptr},
        {Place::TheCave, true, Avatar::Corvan, Avatar::Kesh, true, "cave night"},
        {Place::TheCave, false, Avatar::Kesh, Avatar::Corvan, true, nullptr},
        {Place::TheForest, false, Avatar::Kesh, Avatar::Vilme, true, nullptr},
        {Place::TheForest, false, Avatar::Kesh, Avatar::Kesh, true, nullptr},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the counts below belong to a single lookup.
        log.Clear();
        const auto* found = text.GetNPCEncounterData(c.place, c.night, c.a, c.b, c.fallback);
        SCOPED_TRACE(std::string(Runtime::EnumToString(c.place)) + (c.night ? " night " : " day ") +
                     Runtime::EnumToString(c.a) + "/" + Runtime::EnumToString(c.b));
        if (!c.firstLine) {
            EXPECT_EQ(found, nullptr);
            // A miss logs exactly one error. A night answered by the day's text counts as found
            // and logs none.
            EXPECT_EQ(log.Count(Engine::LogType::Error, "Encounter Text not found for Location:"), 1);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->npc1.text, c.firstLine);
        EXPECT_EQ(log.Count(Engine::LogType::Error, "Encounter Text not found"), 0);
    }
    log.Clear();
    // The result is ignored, because only the wording of the message matters: it names the place,
    // the night flag and both characters in the order asked.
    text.GetNPCEncounterData(Place::TheForest, true, Avatar::Kesh, Avatar::Vilme, false);
    EXPECT_TRUE(log.Contains("Encounter Text not found for Location:TheForest Night:True NPC1:Kesh NPC2:Vilme"));

    const auto& meeting = *text.GetNPCEncounterText(Place::TheForest, false, Avatar::Kesh, Avatar::Corvan);
    // The line is chosen by its speaker and not by the order of the arguments: Kesh was asked for
    // first but is authored as the second.
    EXPECT_EQ(BoardGameText::GetNPCEncounterLine(meeting, Avatar::Kesh).text, "kesh second");
    EXPECT_EQ(BoardGameText::GetNPCEncounterLine(meeting, Avatar::Corvan).text, "corvan first");
}

// The forest has its own night line and keeps it. The cave has only a day line, which its night
// takes when the last argument allows it.
TEST(BoardGameEncounterTextTest, DefaultLinesFallBackToTheDayAndSpeakAsTheirCharacter) {
    Testing::LogCapture log;
    const auto text = BoardGameText::Read(kTexts);
    const auto& lines = text.dayEncounterText;
    EXPECT_EQ(lines.locations.size(), 3u) << "the entry of an unknown place is left out";
    EXPECT_EQ(lines.GetPortraitForLocation(Place::TheForest, true, Avatar::Kesh, true)->text, "forest night");
    EXPECT_EQ(lines.GetPortraitForLocation(Place::TheCave, true, Avatar::Kesh, true)->text, "cave day");
    EXPECT_EQ(lines.GetPortraitForLocation(Place::TheCave, true, Avatar::Kesh, false), nullptr);
    EXPECT_EQ(lines.GetPortraitForLocation(Place::TheDocks, false, Avatar::Kesh, true), nullptr);
    EXPECT_EQ(lines.GetPortraitForLocation(Place::TheForest, false, Avatar::Magician, true), nullptr);
    EXPECT_EQ(lines.GetPortraitForLocation(Place::TheCave, false, Avatar::Kesh, true)->speaker, Avatar::Kesh)
        << "an authored speaker of another figure is put right";

    const auto& familiar = text.sivvelEncounterText;
    // Indices 0 to 3 choose the four authored lines. Anything outside, here 4 and -1, gives the
    // first one, so a lost text is found for any index.
    const std::pair<int, const char*> lost[] = {{0, "q"}, {1, "b"}, {2, "p"}, {3, "d"}, {4, "q"}, {-1, "q"}};
    for (const auto& [index, line] : lost) {
        EXPECT_EQ(familiar.GetLostText(index).text, line) << index;
    }
    ASSERT_EQ(text.nightEncounterText.size(), 1u);
    const auto& night = text.nightEncounterText[0];
    EXPECT_EQ(night.GetWinText(BoardGameCharacter::Kesh)->text, "kesh won");
    EXPECT_EQ(night.GetLoseText(BoardGameCharacter::Kesh)->text, "kesh lost");
    // The familiar and the player have no night line, which is reported as null and not as an
    // empty line.
    EXPECT_EQ(night.GetWinText(BoardGameCharacter::Sivvel), nullptr);
    EXPECT_EQ(night.GetWinText(BoardGameCharacter::Player), nullptr);
}

// Covers an empty string, text that is not JSON, a list where an object belongs, and fields of the
// wrong kind. All of them give empty texts that can still be searched.
TEST(BoardGameEncounterTextTest, BrokenTextsAreLoggedAndFindNothing) {
    for (const char* broken : {"", "not json", "[1, 2]", R"({"dayEncounterText": 3, "nightEncounterText": {}})"}) {
        Testing::LogCapture log;
        const auto text = BoardGameText::Read(broken);
        EXPECT_TRUE(text.dayEncounterText.locations.empty()) << broken;
        EXPECT_TRUE(text.nightEncounterText.empty()) << broken;
        // Only the presence of an error is required, as the number may differ with the kind of
        // damage.
        EXPECT_GT(log.Count(Engine::LogType::Error), 0) << broken;
        EXPECT_EQ(text.GetNPCEncounterData(Place::TheForest, false, Avatar::Kesh, Avatar::Corvan, true), nullptr);
    }
}

// Kesh by day at the forest: body 1, head 5 (Happy), misc 1; by night head LocationDefault.
// Corvan's forest line wears the masked body.
QVPortraitData Parts() {
    // Head 1 maps to masked head 19, and 19 maps on to wigged head 10. Head 5 has a masked
    // drawing, number 16, but no entry in the mapping, so a masked body leaves it without a head;
    // the cases below rely on that gap.
    return QVPortraitData::Read(R"({"character": 6,
      "bodyData": [{"body": 1, "sprite": "body"}, {"body": 3, "sprite": "masked body"}],
      "headData": [{"head": 1, "sprite": "head"}, {"head": 5, "sprite": "happy"}, {"head": 16, "sprite": "masked happy"},
                   {"head": 10, "sprite": "jaunty"}, {"head": 19, "sprite": "masked neutral"}],
      "miscData": [{"misc": 1, "sprite": "hair"}, {"misc": 3, "sprite": "wig"}],
      "maskedBodies": [3], "maskedHeads": [16, 19],
      "maskedHeadMapping": [{"unmasked": 1, "masked": 19}],
      "wigMiscs": [3], "wiggedHeads": [10],
      "wigHeadMapping": [{"nonwigged": 19, "wigged": 10}, {"nonwigged": 1, "wigged": 10}]})",
                                "parts");
}

// The steps build on each other: LocationDefault is replaced by the place's part first, then a
// masked body changes the head, then a wig changes the head that results. In another order the
// mask could not see a body that comes from the place.
TEST(BoardGameEncounterTextTest, PortraitLayersTakeThePlacesDefaultsThenTheMaskThenTheWig) {
    const auto text = BoardGameText::Read(kTexts);
    const auto parts = Parts();
    struct Case {
        const char* what;
        Avatar speaker;
        Body body;
        Head head;
        Misc misc;
        Place place;
        bool night;
        std::vector<std::string> sprites;
    };
    using B = Body;
    using H = Head;
    using M = Misc;
    // With the masked body, head 1 and the wig, the mask turns 1 into 19 and the wig turns 19 into
    // 10, so "jaunty" is drawn. Corvan's line gets its masked body from the place and still has
    // its head changed from 1 to 19, which shows that masking follows the place's defaults.
    const Case cases[] = {
        {"all from the place",
         Avatar::Kesh,
         B::LocationDefault,
         H::LocationDefault,
         M::LocationDefault,
         Place::TheForest,
         false,
         {"body", "happy", "hair"}},
        {"the default's own LocationDefault stays: no head",
         Avatar::Kesh,
         B::LocationDefault,
         H::LocationDefault,
         M::None,
         Place::TheForest,
         true,
         {"body"}},
        {"no default entry: parts stay LocationDefault",
         Avatar::Kesh,
         B::LocationDefault,
         H::LocationDefault,
         M::LocationDefault,
         Place::TheDocks,
         false,
         {}},
        {"masked body, unmapped head: no head",
         Avatar::Kesh,
         B::Masked,
         H::Happy,
         M::None,
         Place::TheDocks,
         false,
         {"masked body"}},
        {"masked body masks a mapped head",
         Avatar::Kesh,
         B::Masked,
         H::DefaultHead,
         M::None,
         Place::TheDocks,
         false,
         {"masked body", "masked neutral"}},
        {"an already masked head stays",
         Avatar::Kesh,
         B::Masked,
         H::MaskedHappy,
         M::None,
         Place::TheDocks,
         false,
         {"masked body", "masked happy"}},
        {"mask, then the wig's head",
         Avatar::Kesh,
         B::Masked,
         H::DefaultHead,
         M::BlondWig,
         Place::TheDocks,
         false,
         {"masked body", "jaunty", "wig"}},
        {"a head drawn for the wig stays",
         Avatar::Kesh,
         B::DefaultBody,
         H::Jaunty,
         M::BlondWig,
         Place::TheDocks,
         false,
         {"body", "jaunty", "wig"}},
        {"a wig with no variant: no head",
         Avatar::Kesh,
         B::DefaultBody,
         H::Happy,
         M::BlondWig,
         Place::TheDocks,
         false,
         {"body", "wig"}},
        {"the speaker's masked default",
         Avatar::Corvan,
         B::LocationDefault,
         H::LocationDefault,
         M::None,
         Place::TheForest,
         false,
         {"masked body", "masked neutral"}},
    };
    for (const auto& c : cases) {
        QVEncounterString line;
        line.speaker = c.speaker;
        line.body = c.body;
        line.head = c.head;
        line.misc = c.misc;
        // Sprites come in the order body, head, misc. A part without a sprite is left out and adds
        // no empty name, so the list may be shorter than three or empty.
        EXPECT_EQ(line.GetPortrait(&parts, text.dayEncounterText, c.place, c.night), c.sprites) << c.what;
    }
    QVEncounterString line;
    line.speaker = Avatar::Kesh;
    // Without portrait data there are no sprite names to give, and the result is an empty list.
    EXPECT_TRUE(line.GetPortrait(nullptr, text.dayEncounterText, Place::TheForest, false).empty());
    Body b{};
    Head h{};
    Misc m{};
    // The layers can be worked out without portrait data, since the place's defaults come from the
    // texts alone.
    line.GetAdjustedLayers(nullptr, text.dayEncounterText, Place::TheForest, true, b, h, m);
    EXPECT_EQ(h, Head::LocationDefault);
    EXPECT_EQ(m, Misc::LocationDefault) << "the night default has no misc of its own";
    // Sad is in neither the masked heads nor the mapping, so its masked version is None and no
    // head would be drawn.
    EXPECT_EQ(parts.GetMaskedVersion(Head::Sad), Head::None);
    // Which bodies are masked is decided by the data: with an empty list even the Masked body does
    // not count.
    EXPECT_FALSE(QVPortraitData{}.IsBodyMasked(Body::Masked));
}

// The second argument means opposite things in the two lookups: for GetBackground true is the day,
// for GetPlaceSprite true is the night. Swapping them often goes unnoticed, because each falls
// back to the other picture.
TEST(BoardGameEncounterTextTest, PlacesGiveTheirNameAndPicturesWithOneSidedFallbacks) {
    Testing::LogCapture log;
    const auto places = BoardGameLocationData::Read(R"({"locations": [
      {"place": 1, "placeNameId": "boardgame.place.TheForest", "dayBackground": {"mName": "forest day"},
       "nightBackground": {"mName": "forest night"}, "nightIcon": {"mName": "moon"}},
      {"place": 5, "dayBackground": {"mName": ""}},
      {"place": 5, "nightBackground": {"mName": "cave night"}, "dayIcon": {"mName": "sun"}},
      {"place": "Shop"}
    ]})");
    // The entry whose place is the text "Shop" is dropped. The two entries for place 5 are both
    // kept, and a lookup searches on past one that lacks the wanted picture.
    ASSERT_EQ(places.locations.size(), 3u);
    EXPECT_EQ(places.GetBackground(Place::TheForest, true), "forest day");
    EXPECT_EQ(places.GetBackground(Place::TheForest, false), "forest night");
    EXPECT_EQ(places.GetBackground(Place::TheCave, true), "cave night") << "an empty name counts as none";
    EXPECT_EQ(places.GetPlaceSprite(Place::TheForest, false), "moon") << "a night icon only shows by day too";
    EXPECT_EQ(places.GetPlaceSprite(Place::TheCave, true), "sun");
    // Drops earlier messages, so the count below concerns only the background of a place without
    // an entry.
    log.Clear();
    EXPECT_EQ(places.GetBackground(Place::Shop, true), "");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0) << "a missing background is not logged here";
    // Unlike the background, a missing icon or name is logged, though the result is an empty
    // string in all three lookups.
    EXPECT_EQ(places.GetPlaceSprite(Place::Shop, true), "");
    EXPECT_TRUE(log.Contains("Can find place sprite: Shop Night:True"));
    EXPECT_EQ(places.GetPlaceName(Place::TheDocks), "");
    EXPECT_TRUE(log.Contains("Can find place name: TheDocks"));
}

// Here the flag means night, and the place has only a day picture. The test reads the log and not
// the returned picture: the fallback must stay silent, and a place without any picture must log.
TEST(BoardGameEncounterTextTest, AScenesBackgroundTakesTheDayPictureByNightAndLogsAPlaceWithout) {
    Testing::LogCapture log;
    BoardGameEncounterContent content;
    content.places = BoardGameLocationData::Read(
        R"({"locations": [{"place": 1, "dayBackground": {"mName": "Assets/Art/BoardGame/Places/TheForest_Day.png"}}]})");
    content.PlaceBackground(Place::TheForest, true);
    EXPECT_FALSE(log.Contains("Can find place sprite")) << "a night without its picture shows the day's";
    content.PlaceBackground(Place::Shop, false);
    EXPECT_TRUE(log.Contains("Can find place sprite: Shop Night:False"));
}

// Reads a file of the core bundle from the source tree. A file that cannot be opened gives an
// empty string and no error here, so the failure shows up in the reader that parses it.
std::string ReadShipped(const std::string& relative) {
    std::ifstream in(std::string(MIRELO_TEST_SOURCE_DIR) + "/content/bundles/core/Assets/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped texts speak at every place of the sample board, and every picture they name exists.
TEST(BoardGameEncounterTextTest, TheShippedTextsCoverTheSampleBoardAndTheirPicturesExist) {
    // Opened before the first read, so the check at the very end also covers errors logged while
    // parsing.
    Testing::LogCapture log;
    const auto text = BoardGameText::Read(ReadShipped("Content/BoardGame/BoardGameText.json"));
    const auto places = BoardGameLocationData::Read(ReadShipped("Content/BoardGame/BoardGameLocationData.json"));
    BoardGameBoardAsset board;
    // ReadBoardText returns its error message, and an empty string means that the board was read.
    ASSERT_EQ(BoardGameAssetReader::ReadBoardText(ReadShipped("Content/BoardGame/SampleBoard.json"), board), "");
    EXPECT_GE(text.nightEncounterText.size(), 3u);
    const Avatar characters[] = {Avatar::Kesh,   Avatar::Corvan, Avatar::Vilme, Avatar::Sivvel,
                                 Avatar::Tharro, Avatar::Sabrel, Avatar::Dravo};
    // A picture counts as present if the file itself is there or if a description with the same
    // name is, for example X.art.json in place of X.png. The path is copied first because
    // replace_extension changes the object it is called on.
    const auto exists = [](const std::string& path) {
        namespace fs = std::filesystem;
        const fs::path source = fs::path(MIRELO_TEST_SOURCE_DIR) / "content/bundles/core" / path;
        return fs::exists(source) || fs::exists(fs::path(source).replace_extension(".art.json"));
    };
    for (const auto& node : board.nodes) {
        // A node can be one place by day and another by night; each has to be covered unless it is
        // None.
        for (const auto place : {node.nodePlace, node.nightPlace}) {
            if (place == Place::None) {
                continue;
            }
            const bool night = place == node.nightPlace;
            for (const auto a : characters) {
                // Fallback is allowed, so a night place without its own line is covered by the
                // day's.
                const auto* line = text.dayEncounterText.GetPortraitForLocation(place, night, a, true);
                ASSERT_NE(line, nullptr) << Runtime::EnumToString(place) << " " << Runtime::EnumToString(a);
                EXPECT_FALSE(line->text.empty());
                // Each pair is tried in both orders, which makes 42 lookups per place for the
                // seven characters.
                for (const auto b : characters) {
                    if (a != b) {
                        EXPECT_NE(text.GetNPCEncounterData(place, night, a, b, true), nullptr);
                    }
                }
            }
            // The flag is inverted because GetBackground asks whether it is day.
            const auto background = places.GetBackground(place, !night);
            EXPECT_TRUE(!background.empty() && exists(background)) << background;
        }
    }
    // The portrait file is found by the enum's name, so renaming a character there also means
    // renaming its file.
    for (const auto a : characters) {
        const std::string path = "Content/BoardGame/Portraits/" + Runtime::EnumToString(a) + ".json";
        const auto parts = QVPortraitData::Read(ReadShipped(path), path);
        // An unreadable file would leave the loops below with nothing to check, so the body list
        // must hold something first.
        EXPECT_FALSE(parts.bodyData.empty()) << path;
        for (const auto& entry : parts.bodyData) {
            EXPECT_TRUE(exists(entry.sprite)) << entry.sprite;
        }
        for (const auto& entry : parts.headData) {
            EXPECT_TRUE(exists(entry.sprite)) << entry.sprite;
        }
        for (const auto& entry : parts.miscData) {
            EXPECT_TRUE(exists(entry.sprite)) << entry.sprite;
        }
    }
    // Lookups log their misses, so this also catches one that the checks above did not compare.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

} // namespace
