/*
 * Plays a number of board games without any screen and writes their log text to the given stream.
 * Run finds the content bundle, reads the board and the rules from it, then plays the games one
 * after another with consecutive seeds. Any failure writes one line to the error stream and
 * returns 1.
 */
#include "BoardGameSim.h"

#include <filesystem>

#include "boardgame/BoardGameAssetReader.h"
#include "boardgame/BoardGameSimulation.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/Files.h"
#include "runtime/ContentFormat.h"

namespace Talvorin {

namespace {

// The shipped archive is named after the bundle and its hash.
std::string FindBundle(const std::string& folder) {
    std::error_code ec;
    // With an error code the iterator does not throw: a missing folder gives an empty loop, and
    // the empty path returned is reported by Run.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 tests for a prefix: "core_12" matches, "core2_12"
        // does not.
        if (name.rfind(std::string(BoardGameSim::kBundleName) + "_", 0) == 0) {
            return entry.path().string();
        }
    }
    return {};
}

} // namespace

int BoardGameSim::Run(int games, std::optional<std::uint32_t> seed, std::ostream& out, std::ostream& err) {
    const std::string folder = Engine::Files::StreamingAssetsPath() + "/" + Runtime::ContentFormat::kPlatformName;
    const std::string path = FindBundle(folder);
    auto bundle = path.empty()
                      ? Engine::IoResult<std::shared_ptr<Engine::AssetBundle>>::Failure("no bundle in " + folder)
                      : Engine::AssetBundle::LoadFromFile(path);
    if (!bundle) {
        err << "mirelo: the board game's content cannot be read: " << bundle.error() << "\n";
        return 1;
    }
    auto boardText = bundle.value()->LoadText(kBoardPath);
    auto rulesText = bundle.value()->LoadText(kRulesPath);
    BoardGameBoardAsset board;
    BoardGameRules rules;
    // The first failure wins. The board is parsed only when both texts were loaded, and an empty
    // string means that it was read without fault.
    std::string fault = !boardText   ? boardText.error()
                        : !rulesText ? rulesText.error()
                                     : BoardGameAssetReader::ReadBoardText(boardText.value(), board);
    if (fault.empty()) {
        fault = BoardGameAssetReader::ReadRulesText(rulesText.value(), rules);
    }
    if (!fault.empty()) {
        err << "mirelo: the board game's content cannot be read: " << fault << "\n";
        return 1;
    }
    const std::uint32_t first = seed.value_or(0);
    for (int i = 0; i < games; ++i) {
        // Game i uses the first seed plus i, so seed 5 with three games plays 5, 6 and 7. One of
        // them can be replayed alone by passing its own seed with a count of 1.
        auto result = BoardGameSimulation::Play(board, rules, first + static_cast<std::uint32_t>(i),
                                                [&](const std::string& text) { out << text << "\n"; });
        if (!result.error.empty()) {
            err << "mirelo: " << result.error << "\n";
            return 1;
        }
    }
    out.flush();
    return 0;
}

} // namespace Talvorin
