#include "server/Store.h"
#include "server/AccountStore.h"
#include "server/PlayerDataStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        mDir = fs::temp_directory_path() / ("mirelo-store-test-" + std::to_string(rd()));
        fs::create_directories(mDir);
        Server::Store::Limits limits;
        limits.walCheckpointPages = 1000;
        auto store = Server::Store::Open(DbPath(), limits);
        ASSERT_TRUE(store.ok()) << store.error();
        mStore = std::move(*store);
    }

    void TearDown() override {
        mStore.reset();
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }

    std::string DbPath() const { return (mDir / "backend.sqlite").string(); }

    std::int64_t NewAccount(const std::string& name) {
        auto& accounts = mStore->Accounts();
        const auto row = accounts.CreateAccount("custom", accounts.IdentityHash("custom", name), 1000);
        EXPECT_TRUE(row);
        return row ? row->id : 0;
    }

    fs::path mDir;
    std::unique_ptr<Server::Store> mStore;
};

// Checkpoints run beside the writers; were the log never started over while reads and writes go
// on, these writes would leave it past 30 MB.
TEST_F(StoreTest, TheLogStartsOverWhileReadersAndWritersGoOn) {
    constexpr int kWriters = 4;
    constexpr int kWritesEach = 2000;
    std::vector<std::int64_t> ids;
    for (int i = 0; i < kWriters; ++i)
        ids.push_back(NewAccount("writer-" + std::to_string(i)));
    const std::string value(4096, 'v');
    std::atomic<bool> stop{false};
    std::atomic<int> failed{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r)
        readers.emplace_back([&, r] {
            while (!stop)
                (void)mStore->PlayerData().GetData(ids[static_cast<std::size_t>(r)], Server::DataScope::User, {});
        });
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int n = 0; n < kWritesEach; ++n)
                if (!mStore->PlayerData().UpdateData(ids[static_cast<std::size_t>(w)], Server::DataScope::User,
                                                     {{"k", value}}, {}, "Private", n))
                    ++failed;
        });
    for (auto& t : writers)
        t.join();
    stop = true;
    for (auto& t : readers)
        t.join();

    EXPECT_EQ(failed, 0);
    // Writers wait for the checkpoint past 4,000 pages (16.5 MB) in the log.
    EXPECT_LT(fs::file_size(DbPath() + "-wal"), 24u << 20);
    for (const auto id : ids)
        EXPECT_EQ(mStore->PlayerData().DataVersion(id, Server::DataScope::User), kWritesEach);
    EXPECT_TRUE(mStore->IntegrityOk());
}

// The log file keeps its size while writes go on; once they pause it is cut back to nothing, and
// what was written stays.
TEST_F(StoreTest, TheLogFileIsCutBackOnceWritesPause) {
    const auto id = NewAccount("burst");
    const std::string value(4096, 'v');
    const std::string wal = DbPath() + "-wal";
    int written = 0;
    // Past the 1,000 pages (4 KiB and a frame header each) that start a checkpoint.
    while (fs::file_size(wal) < 1000u * 4120u) {
        ASSERT_TRUE(mStore->PlayerData().UpdateData(id, Server::DataScope::User, {{"k", value}}, {}, "Private", 0));
        ++written;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fs::file_size(wal) > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(fs::file_size(wal), 0u);
    EXPECT_EQ(mStore->PlayerData().DataVersion(id, Server::DataScope::User), written);
    EXPECT_TRUE(mStore->IntegrityOk());
}

TEST_F(StoreTest, ReadsInAReadScopeSeeOneStateOfTheFile) {
    const auto id = NewAccount("reader");
    auto& accounts = mStore->Accounts();
    ASSERT_TRUE(accounts.SetDisplayName(id, "before"));
    {
        const Server::Store::ReadScope scope(*mStore);
        EXPECT_EQ(accounts.GetAccount(id)->displayName, "before");
        // Written through another handle: this scope's reads keep the state they began with.
        ASSERT_TRUE(accounts.SetDisplayName(id, "after"));
        {
            const Server::Store::ReadScope nested(*mStore);
            EXPECT_EQ(accounts.GetAccount(id)->displayName, "before");
        }
        EXPECT_EQ(accounts.GetAccount(id)->displayName, "before");
    }
    EXPECT_EQ(accounts.GetAccount(id)->displayName, "after");
}

} // namespace
