/*
 * Feeds title data to TitleData as successive logins would and checks what each value holds
 * afterwards. The settings are static and survive from one Init to the next, so the expectations
 * build on each other.
 */
#include "account/TitleData.h"

#include "tests/harness/HeadlessApp.h"

#include "engine/io/Device.h"

#include <gtest/gtest.h>

namespace {

using Talvorin::TitleData;

// A value that cannot be read is logged and keeps its earlier setting; the keys after it
// still parse, and a key absent at a later login keeps its value too.
TEST(TitleDataTest, ABadValueKeepsItsSettingAndTheRestParse) {
    Testing::HeadlessApp app;
    Engine::Device::SetApplicationVersion("2.15");
    TitleData::Init({{"ver_android", "216"}, {"force_update_android", "false"}, {"release_dates", "{}"}});
    EXPECT_EQ(TitleData::VersionInt(), 216);
    // The app version "2.15" compares as 215, so 216 offers an update, while 215 at the end of the
    // test does not.
    EXPECT_TRUE(TitleData::IsClientUpdateAvailable());

    struct Case {
        std::map<std::string, std::string> data;
        std::int32_t version;
        bool forced;
        bool releaseDates;
    };
    const Case cases[] = {
        {{{"ver_android", " 215 "}}, 215, false, true},
        {{{"ver_android", "2.16"}, {"force_update_android", "TRUE"}}, 215, true, true},
        {{{"ver_android", "99999999999"}, {"force_update_android", "yes"}}, 215, true, true},
        {{{"force_update_android", " False "}, {"release_dates", "{broken"}}, 215, false, true},
        {{{"ver_android", "+243"}, {"abm_android", "not a manifest"}}, 243, false, true},
    };
    // Nothing is reset between rows, so their order matters. "2.16" and 99999999999, which is too
    // large for int32, both leave the 215 of the first row, and "yes" leaves the earlier TRUE.
    for (const auto& c : cases) {
        TitleData::Init(c.data);
        EXPECT_EQ(TitleData::VersionInt(), c.version);
        EXPECT_EQ(TitleData::ForceUpdate(), c.forced);
        EXPECT_EQ(TitleData::RecordText("release_dates").has_value(), c.releaseDates);
    }
    EXPECT_EQ(TitleData::RecordText("release_dates"), "{}");
    EXPECT_FALSE(TitleData::AssetBundleManifest().has_value());
    TitleData::Init({{"ver_android", "215"}});
    EXPECT_FALSE(TitleData::IsClientUpdateAvailable());
}

TEST(TitleDataTest, KeysAreAskedInTheirOrder) {
    EXPECT_EQ(TitleData::Keys(),
              (std::vector<std::string>{"abm_android", "ver_android", "qv_lootbox_tuning", "release_dates",
                                        "special_events", "app_tuning", "force_update_android", "community_info",
                                        "dailies_button_order", "merch_info"}));
}

} // namespace
