/*
 * Tests the device id, opening addresses and the facts reported about the machine. The id lives in
 * a file in the data folder, so the tests look at that file directly and use Restart to drop what
 * the process remembers. The fixture's log shows what OpenURL did and whether an error was
 * reported.
 */
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/io/Hash128.h"
#include "tests/engine/io/IoTestSupport.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

using Engine::Device;
using Engine::Files;

namespace {

class DeviceTest : public IoTest::IoFixture {
protected:
    std::string IdPath() const { return DataFolder() + "/device_id"; }
    void Restart() {
        Engine::ResetRegistry::ResetAll();
        // The reset also forgets the data folder, which must be set again or the id would be
        // looked for elsewhere.
        Files::SetPersistentDataPath(DataFolder());
    }
};

TEST_F(DeviceTest, DeviceIdIsMadeOnceAndKeptPrivate) {
    std::string id = Device::DeviceId();
    EXPECT_TRUE(Engine::Hash128::TryParse(id)) << id;
    struct stat st {};
    ASSERT_EQ(::stat(IdPath().c_str(), &st), 0);
    // The mask leaves the permission bits: 0600 is read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    Restart();
    EXPECT_EQ(Device::DeviceId(), id);
}

TEST_F(DeviceTest, UnreadableDeviceIdIsKeptAsideAndReplaced) {
    ASSERT_TRUE(Files::WriteAllTextAtomic(IdPath(), "not an id"));
    std::string id = Device::DeviceId();
    EXPECT_TRUE(Engine::Hash128::TryParse(id));
    EXPECT_EQ(ErrorCount(), 1);
    auto aside = Files::List(DataFolder(), "device_id.corrupt-*");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(*Files::ReadAllText(aside[0]), "not an id");
}

TEST_F(DeviceTest, HeadlessOpenUrlOnlyLogsTheAddressAsItIs) {
    Device::SetHeadless(true);
    // Holds characters a shell would act on; the log must show them unchanged.
    std::string url = "mailto:support@example.com?subject=Hi%20there&body=$(reboot);`id`";
    Device::OpenURL(url);
    // Starts with a dash, as a program option would, and gets a warning instead.
    Device::OpenURL("--help");
    auto log = mLog->Entries();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].message, "OpenURL: " + url);
    EXPECT_EQ(log[1].type, Engine::LogType::Warning);
}

TEST_F(DeviceTest, DescribesTheMachine) {
    EXPECT_EQ(Device::ApplicationVersion(), "2.42");
    Device::SetApplicationVersion("2.43");
    EXPECT_EQ(Device::ApplicationVersion(), "2.43");
    EXPECT_FALSE(Device::DeviceModel().empty());
    EXPECT_THAT(Device::OperatingSystem(), testing::StartsWith("Linux "));
}

} // namespace
