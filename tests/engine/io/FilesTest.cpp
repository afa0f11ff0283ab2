/*
 * Tests the file layer and the small formats beside it: where the data folder lies, atomic writes,
 * setting damaged files aside, clearing leftover temporaries and listing by pattern, then 128-bit
 * hashes, CRC-32 and image coding. The file tests work in the fixture's own folder, and some
 * compare a full listing, so that a stray temporary file counts as a failure. Where a test changes
 * the environment, a signal handler or a resource limit, it puts the old state back before it
 * ends.
 */
#include "engine/io/Files.h"
#include "engine/io/Crc32.h"
#include "engine/io/Hash128.h"
#include "engine/io/ImageData.h"
#include "tests/engine/io/IoTestSupport.h"

#include <gmock/gmock.h>

#include <SDL.h>
#include <SDL_image.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using Engine::Files;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

class FilesTest : public IoTest::IoFixture {};

TEST_F(FilesTest, DataFolderComesFromXdgDataHomeAndIsMadeOnFirstUse) {
    std::string xdg = Folder() + "/xdg";
    const char* saved = std::getenv("XDG_DATA_HOME");
    // setenv may invalidate the pointer from getenv, so the text is copied; afterwards saved only
    // tells whether the variable was set.
    std::string before = saved != nullptr ? saved : "";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    // Makes Files forget the folder it already chose, so the next call reads the environment
    // again.
    Engine::ResetRegistry::ResetAll();
    EXPECT_EQ(Files::PersistentDataPath(), xdg + "/mirelo");
    EXPECT_TRUE(Files::Exists(xdg + "/mirelo"));
    if (saved != nullptr) {
        ::setenv("XDG_DATA_HOME", before.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_THAT(Files::StreamingAssetsPath(), testing::EndsWith("/StreamingAssets"));
}

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndLeavesNothingElse) {
    std::string path = DataFolder() + "/save/record.bin";
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "first"));
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "second"));
    EXPECT_EQ(*Files::ReadAllText(path), "second");
    EXPECT_THAT(Files::List(DataFolder() + "/save"), ElementsAre(path));
}

TEST_F(FilesTest, FailedAtomicWriteLeavesTheOldFile) {
    std::string path = DataFolder() + "/record.bin";
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "what the player owns"));

    // A file-size limit makes the write fail half-way, as a full disk would.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // With the signal ignored, a write past the limit returns an error instead of ending the
    // process.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    // Only the soft limit drops. The hard limit keeps its value, since an unprivileged process
    // could not raise it again. Of the 65536 bytes, at most 1024 can be written.
    limit.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    auto written = Files::WriteAllTextAtomic(path, std::string(64 * 1024, 'z'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and signal are restored before the checks, whose own output may go to a file.
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_THAT(written.error(), HasSubstr(path));
    EXPECT_EQ(*Files::ReadAllText(path), "what the player owns");
    EXPECT_THAT(Files::List(DataFolder()), ElementsAre(path));
}

TEST_F(FilesTest, KeepAsideNeverOverwritesAnEarlierCopy) {
    std::string path = DataFolder() + "/prefs.json";
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "one"));
    auto first = Files::KeepAside(path);
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "two"));
    // Comes right after the first call, so a name made from the time alone could be the same
    // twice.
    auto second = Files::KeepAside(path);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    EXPECT_THAT(*first, StartsWith(path + ".corrupt-"));
    EXPECT_EQ(*Files::ReadAllText(*first), "one");
    EXPECT_EQ(*Files::ReadAllText(*second), "two");
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_FALSE(Files::KeepAside(path));
}

// A kill in the middle of an atomic write leaves its temporary file; the next start removes it.
TEST_F(FilesTest, LeftoverTemporariesOfEndedWritersAreRemovedWhenTheDataFolderIsFirstUsed) {
    const pid_t child = ::fork();
    // _exit skips the parent's exit handlers and buffered output, which the child has inherited.
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0); // its number now names no running process
    const std::string dir = Folder() + "/data";
    // The part after .tmp- is the writer's process number and a counter; the number decides
    // whether the writer is still running.
    const std::string dead = dir + "/MireloSessionSave.bin.tmp-" + std::to_string(child) + "-1";
    const std::string live = dir + "/MireloAppSave.bin.tmp-" + std::to_string(::getpid()) + "-7";
    // The word draft stands where the process number belongs, so the file is not taken for a
    // temporary.
    const std::string notOurs = dir + "/notes.tmp-draft-1";
    const std::string record = dir + "/MireloSessionSave.bin";
    for (const auto& path : {dead, live, notOurs, record})
        ASSERT_TRUE(Files::WriteAllTextAtomic(path, "x"));

    Files::SetPersistentDataPath(dir);
    EXPECT_EQ(Files::PersistentDataPath(), dir);
    EXPECT_FALSE(Files::Exists(dead));
    EXPECT_TRUE(Files::Exists(live));
    EXPECT_TRUE(Files::Exists(notOurs));
    EXPECT_TRUE(Files::Exists(record));
}

TEST_F(FilesTest, ListMatchesByPatternAndReadReportsMissingFiles) {
    for (const char* name : {"MireloAppSave.bin", "MireloAppSave_01.bin", "MireloSave_02.bin", "notes.txt"}) {
        ASSERT_TRUE(Files::WriteAllTextAtomic(DataFolder() + "/" + name, "x"));
    }
    // The star may match nothing, as in MireloAppSave.bin. A folder is read in no fixed order, so
    // List has to sort for this check to hold.
    EXPECT_THAT(Files::List(DataFolder(), "MireloAppSave*.bin"),
                ElementsAre(DataFolder() + "/MireloAppSave.bin", DataFolder() + "/MireloAppSave_01.bin"));
    EXPECT_TRUE(Files::List(Folder() + "/nowhere").empty());
    auto missing = Files::ReadAllBytes(DataFolder() + "/nothing.bin");
    EXPECT_FALSE(missing);
    EXPECT_THAT(missing.error(), HasSubstr("nothing.bin"));
    EXPECT_TRUE(Files::Delete(DataFolder() + "/notes.txt"));
    // Deleting a file that is already gone counts as success.
    EXPECT_TRUE(Files::Delete(DataFolder() + "/notes.txt"));
    EXPECT_FALSE(Files::Exists(DataFolder() + "/notes.txt"));
}

TEST(Hash128Test, ParsesExactlyThirtyTwoHexDigits) {
    auto hash = Engine::Hash128::TryParse("0123456789ABCDEFfedcba9876543210");
    ASSERT_TRUE(hash);
    // The first 16 digits form the high half, the last 16 the low half; the text form is lower
    // case.
    EXPECT_EQ(hash->high(), 0x0123456789abcdefull);
    EXPECT_EQ(hash->low(), 0xfedcba9876543210ull);
    EXPECT_EQ(hash->ToString(), "0123456789abcdeffedcba9876543210");
    // Four digits, 33 digits and a final g are among the refused texts; TryParse returns no value,
    // Parse an invalid hash.
    for (const char* bad : {"", "0123", "0123456789abcdef0123456789abcdef0", "0123456789abcdef0123456789abcdeg"}) {
        EXPECT_FALSE(Engine::Hash128::TryParse(bad)) << bad;
        EXPECT_FALSE(Engine::Hash128::Parse(bad).isValid()) << bad;
    }
}

TEST(Crc32Test, MatchesTheZipChecksumWholeAndInPieces) {
    std::string text = "123456789";
    std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_EQ(Engine::Crc32::Compute(bytes), 0xCBF43926u);
    // Four bytes, then the other five: Update carries on from a finished checksum.
    EXPECT_EQ(Engine::Crc32::Update(Engine::Crc32::Compute(bytes.first(4)), bytes.subspan(4)), 0xCBF43926u);
}

TEST(ImageDataTest, PngRoundTripsAndBadBytesAreErrors) {
    Engine::ImageData image;
    image.width = 3;
    image.height = 2;
    for (int i = 0; i < 6; ++i) {
        // Red runs from 0 to 200 and alpha from 255 down to 250, so no two pixels are alike and a
        // wrong order shows.
        image.pixels.insert(image.pixels.end(), {std::uint8_t(i * 40), 7, 200, std::uint8_t(255 - i)});
    }
    auto png = Engine::ImageData::EncodePng(image);
    ASSERT_TRUE(png) << png.error();
    auto back = Engine::ImageData::Decode(*png);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, image.pixels);

    auto truncated = std::vector<std::uint8_t>(png->begin(), png->begin() + png->size() / 2);
    EXPECT_FALSE(Engine::ImageData::Decode(truncated));
    EXPECT_FALSE(Engine::ImageData::Decode(std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0x00}));
    EXPECT_FALSE(Engine::ImageData::Decode(std::vector<std::uint8_t>{1, 2, 3}));
    // 3 by 2 pixels need 24 bytes; with 23 the size no longer fits and encoding is refused.
    image.pixels.pop_back();
    EXPECT_FALSE(Engine::ImageData::EncodePng(image));
}

TEST(ImageDataTest, DecodesJpeg) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 90, 255));
    std::vector<std::uint8_t> jpeg(64 * 1024);
    SDL_RWops* out = SDL_RWFromMem(jpeg.data(), static_cast<int>(jpeg.size()));
    // The 0 keeps the stream open, because its position afterwards is the length of the JPEG.
    ASSERT_EQ(IMG_SaveJPG_RW(surface, out, 0, 95), 0) << IMG_GetError();
    jpeg.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);

    auto image = Engine::ImageData::Decode(jpeg);
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    // JPEG is lossy, so colours may be off by up to 8; it has no alpha, so decoding fills in 255.
    EXPECT_NEAR(image->pixels[0], 200, 8);
    EXPECT_NEAR(image->pixels[1], 40, 8);
    EXPECT_NEAR(image->pixels[2], 90, 8);
    EXPECT_EQ(image->pixels[3], 255);
}

} // namespace
