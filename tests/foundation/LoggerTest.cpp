/*
 * Follows log calls to their two destinations, the engine console and the iOS device adapter. The
 * fixture installs a creator for a recording adapter, which writes into vectors owned by the
 * fixture, while each test opens a capture for the console side. Global state is reset before and
 * after each test, so every one starts without an adapter.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/ResetRegistry.h"
#include "foundation/IosAdapterFactory.h"
#include "foundation/IosNative.h"
#include "foundation/Logger.h"
#include "tests/harness/LogCapture.h"

using namespace Talvorin;

namespace {

// Keeps pointers to the fixture's vectors without owning them, so the fixture has to outlive the
// adapter.
struct RecordingAdapter : INativeIOsAdapter {
    std::vector<std::string>* texts;
    std::vector<const std::exception*>* exceptions;
    RecordingAdapter(std::vector<std::string>* t, std::vector<const std::exception*>* e) : texts(t), exceptions(e) {}
    void LogToDevice(std::string_view message) override { texts->emplace_back(message); }
    // Stores the address and not a copy, so a test can check that the very same object arrived; it
    // is valid only while that exception lives.
    void LogToDevice(const std::exception& exception) override { exceptions->push_back(&exception); }
};

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before SetCreator, so that the creator is installed into cleared state.
        Engine::ResetRegistry::ResetAll();
        IosAdapterFactory::SetCreator([this] { return std::make_unique<RecordingAdapter>(&texts, &exceptions); });
    }
    void TearDown() override { Engine::ResetRegistry::ResetAll(); }

    std::vector<std::string> texts;
    std::vector<const std::exception*> exceptions;
};

} // namespace

TEST_F(LoggerTest, EachLevelReachesConsoleThenDevice) {
    Testing::LogCapture capture;
    Logger::Log("a");
    Logger::LogWarning("b");
    Logger::LogError("c");
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].type, Engine::LogType::Log);
    EXPECT_EQ(capture.Entries()[1].type, Engine::LogType::Warning);
    EXPECT_EQ(capture.Entries()[2].type, Engine::LogType::Error);
    EXPECT_EQ(capture.Entries()[2].message, "c");
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(LoggerTest, ExceptionReachesDeviceAsTheObject) {
    Testing::LogCapture capture;
    std::runtime_error error("boom");
    Logger::LogException(error);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0], &error);
    // The exception must take the exception overload only and not be sent a second time as text.
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(capture.Count(Engine::LogType::Exception), 1);
}

TEST_F(LoggerTest, FirstWarningCreatesTheAdapter) {
    Testing::LogCapture capture;
    // Installing a creator builds nothing; the adapter appears with the first logged message,
    // which must itself still be delivered.
    EXPECT_FALSE(IosNative::HasAdapter());
    Logger::LogWarning("first");
    EXPECT_TRUE(IosNative::HasAdapter());
    EXPECT_EQ(texts, std::vector<std::string>{"first"});
}

TEST_F(LoggerTest, ThrowingSinkNeverReachesCaller) {
    Testing::LogCapture capture;
    int id = Engine::Debug::AddSink([](const Engine::LogEntry&) { throw std::runtime_error("sink"); });
    EXPECT_NO_THROW(Logger::LogError("x"));
    Engine::Debug::RemoveSink(id);
    // The device still receives the message, so a failing console sink does not cut off the second
    // destination.
    EXPECT_EQ(texts, std::vector<std::string>{"x"});
}
