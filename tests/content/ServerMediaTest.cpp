// The backend's own files in a content build: pages copied as they are, listed pictures and
// clips generated, and list entries that would write outside the server tree refused.
#include <gtest/gtest.h>

#include "tests/content/ContentTestSupport.h"
#include "tools/content/ContentError.h"
#include "tools/content/ServerMedia.h"

namespace {

namespace fs = std::filesystem;
using ContentTest::ReadText;
using ContentTest::WriteText;

// Every test gets its own temporary folder, with source and output side by side in it. A path that
// climbs one level out of the output therefore lands in the folder itself, where a test can look
// for it.
class ServerMediaTest : public ::testing::Test {
protected:
    fs::path Source() const { return folder.Path() / "src"; }
    fs::path Out() const { return folder.Path() / "out"; }
    void List(const std::string& json) {
        fs::create_directories(Source() / "server");
        WriteText(Source() / "server" / "media.json", json);
    }
    ContentTest::TempFolder folder;
};

TEST_F(ServerMediaTest, PagesAreCopiedAndListedMediaAreGenerated) {
    fs::create_directories(Source() / "server" / "stream");
    WriteText(Source() / "server" / "stream" / "live.html", "<p class=\"StreamStatus_mainTitle_1\">A</p>");
    // Colours are given only for the first entry, so the other two also show that they may be left
    // out.
    List(R"([{"path": "news/a.png", "width": 8, "height": 4, "from": "#102030", "to": "#ffffff"},
             {"path": "merch/b.jpg", "width": 16, "height": 16},
             {"path": "news/c.mp4", "width": 32, "height": 16, "seconds": 0.5, "sound": false}])");
    Content::ServerMedia::Write(Source(), Out());

    EXPECT_EQ(ReadText(Out() / "stream" / "live.html"), "<p class=\"StreamStatus_mainTitle_1\">A</p>");
    // The list steers the generation and is not itself served.
    EXPECT_FALSE(fs::exists(Out() / "media.json"));
    EXPECT_EQ(ReadText(Out() / "news" / "a.png").substr(1, 3), "PNG");
    EXPECT_EQ(ReadText(Out() / "merch" / "b.jpg").substr(0, 3), "\xFF\xD8\xFF");
    // An MP4 file opens with a four-byte box size, followed by the box type.
    EXPECT_EQ(ReadText(Out() / "news" / "c.mp4").substr(4, 4), "ftyp");
}

TEST_F(ServerMediaTest, EntriesOutsideTheTreeOrOfUnknownKindsFailNamingTheEntry) {
    // Each list is paired with a part of the message it must cause. A "." segment is refused even
    // though news/./a.png would stay inside the tree.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"path": "../escape.png"}])", "not a relative path"},
        {R"([{"path": "/etc/escape.png"}])", "not a relative path"},
        {R"([{"path": "news/./a.png"}])", "not a relative path"},
        {R"([{"path": "news/a.gif"}])", "only .png, .jpg and .jpeg"},
        {R"([{"path": "news/a.png", "from": "red"}])", "#RRGGBB"},
        {R"([{"path": "news/a.mp4", "width": 15}])", "out of range"},
        {R"({"path": "news/a.png"})", "must be a list"},
    };
    for (const auto& [list, message] : cases) {
        SCOPED_TRACE(list);
        List(list);
        try {
            Content::ServerMedia::Write(Source(), Out());
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const Content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // The error alone would not show that nothing was written first; this is where ../escape.png
    // would have ended up.
    EXPECT_FALSE(fs::exists(folder.Path() / "escape.png"));
}

} // namespace
