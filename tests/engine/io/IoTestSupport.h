#pragma once
// Small helpers of the io tests: a fresh data folder per test and frame stepping with a cap.

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/Files.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace IoTest {

class IoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetRegistry::ResetAll();
        Engine::Debug::SetConsoleEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "mirelo-io-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        Engine::Files::SetPersistentDataPath(mFolder + "/data");
        mSink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) { mLog.push_back(e); });
    }

    void TearDown() override {
        Engine::Debug::RemoveSink(mSink);
        Engine::ResetRegistry::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(mFolder, ec);
    }

    std::string Folder() const { return mFolder; }
    std::string DataFolder() const { return mFolder + "/data"; }

    int ErrorCount() const {
        int n = 0;
        for (const auto& e : mLog) {
            n += e.type == Engine::LogType::Error ? 1 : 0;
        }
        return n;
    }

    // Steps whole frames until `done` holds, letting the server threads answer; returns the
    // frames it took, or -1 at the cap.
    static int StepUntil(const std::function<bool()>& done, int maxFrames = 30000) {
        return Testing::HeadlessApp::StepUntilRealtime([] { Engine::Application::Step(); }, done, maxFrames);
    }

    std::vector<Engine::LogEntry> mLog;

private:
    std::string mFolder;
    int mSink = -1;
};

} // namespace IoTest
