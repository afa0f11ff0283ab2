// The live-stream status's debug entry: one button, registered once, announcing a live stream.
#include "liveops/streaming/LiveStreamStatusDebug.h"
#include "core/debug/DebugManager.h"
#include "liveops/streaming/LiveStreamStatus.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Talvorin;

TEST(LiveStreamStatusDebugTest, TheSpoofButtonIsRegisteredOnceAndPublishesLive) {
    Testing::HeadlessApp app;
    LiveStreamStatusDebug registrar;
    DebugManager registry;
    registrar.RegisterDebugEntries(registry);
    DebugManager later;
    // The same registrar meets a second, empty registry: what it remembers is that it has
    // registered at all, not where, so the later one gets nothing.
    registrar.RegisterDebugEntries(later);
    EXPECT_TRUE(later.Items().empty());
    ASSERT_EQ(registry.Items().size(), 1u);

    // The lookup goes by the exact label, and the cast yields null for an entry that is no button.
    auto* button = dynamic_cast<DebugButton*>(registry.GetDebugItem("Spoof Live Stream Status"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Value(), "Now");
    std::vector<bool> heard;
    // The listener has to be in place before the callback runs, and it must hear exactly one
    // value.
    auto subscription = LiveStreamStatus::OnLiveStreamAvailable().Subscribe([&](bool live) { heard.push_back(live); });
    button->Callback()();
    EXPECT_EQ(heard, std::vector<bool>{true});
}
