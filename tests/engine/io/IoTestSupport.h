#pragma once
// Small helpers of the io tests: a fresh data folder per test and frame stepping with a cap.

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/Files.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace IoTest {

class IoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetRegistry::ResetAll();
        std::string pattern = (std::filesystem::temp_directory_path() / "mirelo-io-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        Engine::Files::SetPersistentDataPath(mFolder + "/data");
        mLog.emplace();
    }

    void TearDown() override {
        mLog.reset();
        Engine::ResetRegistry::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(mFolder, ec);
    }

    std::string Folder() const { return mFolder; }
    std::string DataFolder() const { return mFolder + "/data"; }

    int ErrorCount() const { return mLog->Count(Engine::LogType::Error); }

    // Steps whole frames until `done` holds, letting the server threads answer; returns the
    // frames it took, or -1 at the cap.
    static int StepUntil(const std::function<bool()>& done, int maxFrames = 30000) {
        return Testing::HeadlessApp::StepUntilRealtime([] { Engine::Application::Step(); }, done, maxFrames);
    }

    std::optional<Testing::LogCapture> mLog;

private:
    std::string mFolder;
};

} // namespace IoTest
