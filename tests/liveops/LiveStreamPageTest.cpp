/*
 * Pins the static helpers behind the live-stream web page: how a message from the page is split
 * into a kind and an argument, how a streamer's name becomes a title, how page text is cut down
 * for the log, and which addresses count as allowed pages. The helpers are called directly, with
 * no page loaded. Only the address test needs the app and the current settings.
 */
#include <gtest/gtest.h>

#include "liveops/settings/LiveOpsSettings.h"
#include "liveops/streaming/LiveStreamPageMessages.h"
#include "tests/harness/HeadlessApp.h"

using namespace Talvorin;
using Kind = LiveStreamPageMessages::Kind;

namespace {

TEST(LiveStreamPageTest, MessagesAreMatchedByTheirPrefix) {
    struct Case {
        const char* text;
        Kind kind;
        const char* argument;
    };
    // The colon belongs to the prefix, so "links:x" is unknown although it begins with "link".
    // Unknown messages carry an empty argument, not the raw text.
    const Case cases[] = {{"link:https://a.example", Kind::Link, "https://a.example"},
                          {"active-username:Ana", Kind::ActiveUsername, "Ana"},
                          {"scheduled-username:Bo", Kind::ScheduledUsername, "Bo"},
                          {"none-username:", Kind::NoneUsername, ""},
                          {"goto-back:", Kind::GotoBack, ""},
                          {"goto-fullscreen-stream:", Kind::GotoFullscreen, ""},
                          {"log:hi", Kind::Log, "hi"},
                          {"links:x", Kind::Unknown, ""},
                          {"", Kind::Unknown, ""}};
    for (const auto& c : cases) {
        const auto message = LiveStreamPageMessages::Parse(c.text);
        EXPECT_EQ(message.kind, c.kind) << c.text;
        EXPECT_EQ(message.argument, c.argument) << c.text;
    }
}

TEST(LiveStreamPageTest, StreamerTitles) {
    EXPECT_EQ(LiveStreamPageMessages::StreamerTitle("ABCDEFGHIJKLMNOPQ", true),
              "ABCDEFGHIJKLMNOPQ <br>is playing LIVE on Varesh!");
    // Names of up to 17 characters stay whole; this one has 18, so it becomes its first 14 plus
    // three dots, 17 again.
    EXPECT_EQ(LiveStreamPageMessages::StreamerTitle("ABCDEFGHIJKLMNOPQR", false),
              "ABCDEFGHIJKLMN... <br>will be playing on Varesh!");
    EXPECT_FALSE(LiveStreamPageMessages::StreamerTitle("", true));
    // A name is text, never markup.
    EXPECT_EQ(LiveStreamPageMessages::StreamerTitle("<b>x", true)->find("<b>"), std::string::npos);
}

TEST(LiveStreamPageTest, LogTextIsCappedAndClean) {
    // The newline and the escape byte go, but the printable rest of the colour code, "[31m",
    // stays.
    EXPECT_EQ(LiveStreamPageMessages::LogText("a\nb\x1b[31mc"), "ab[31mc");
    EXPECT_EQ(LiveStreamPageMessages::LogText(std::string(500, 'x')).size(), 200u);
}

TEST(LiveStreamPageTest, OnlyPagesOfAllowedHosts) {
    Testing::HeadlessApp app;
    // The allowed host comes from the settings, so they must be set before the first check.
    LiveOpsSettings::SetCurrent(LiveOpsSettings{}.Resolved("http://127.0.0.1:8080"));
    EXPECT_TRUE(LiveStreamPageMessages::IsAllowedPage("http://127.0.0.1:8080/stream/live.html"));
    EXPECT_FALSE(LiveStreamPageMessages::IsAllowedPage("https://evil.example/stream"));
    EXPECT_FALSE(LiveStreamPageMessages::IsAllowedPage("file:///etc/passwd"));
    EXPECT_FALSE(LiveStreamPageMessages::IsAllowedPage("javascript:alert(1)"));
}

} // namespace
