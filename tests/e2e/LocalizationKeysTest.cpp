// Every localization key the game's code names is in an "en-us" sheet of the content: a
// mistyped key would otherwise show the key itself to the player and pass every other test.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LocalizationKeysTest, EveryKeyTheCodeNamesHasAnEnglishText) {
    const fs::path root = MIRELO_TEST_SOURCE_DIR;
    std::set<std::string> english, prefixes;
    for (const auto& entry : fs::recursive_directory_iterator(root / "content" / "bundles")) {
        const fs::path& path = entry.path();
        if (path.extension() != ".json" || path.parent_path().filename() != "Localization")
            continue;
        const auto sheet = nlohmann::json::parse(ReadAll(path), nullptr, false);
        ASSERT_TRUE(sheet.is_object()) << path;
        for (const auto& [key, texts] : sheet.items()) {
            prefixes.insert(key.substr(0, key.find('.')));
            if (texts.is_object() && texts.contains("en-us"))
                english.insert(key);
        }
    }
    ASSERT_FALSE(english.empty()) << "no sheets under content/bundles";

    // A key is a literal like "app.tab.dailies" whose first part starts some key of the sheets.
    const std::regex literal(R"re("([a-z][a-z0-9_]*)((?:\.[A-Za-z0-9_]+)+)")re");
    std::map<std::string, std::string> missing; // key -> the file naming it
    int named = 0;
    for (const char* folder : {"src", "apps"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h")
                continue;
            const std::string text = ReadAll(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator();
                 ++it) {
                if (!prefixes.count((*it)[1].str()))
                    continue;
                const std::string key = (*it)[1].str() + (*it)[2].str();
                ++named;
                if (!english.count(key))
                    missing.emplace(key, fs::relative(entry.path(), root).string());
            }
        }
    }
    EXPECT_GT(named, 0) << "the scan found no keys at all";
    for (const auto& [key, file] : missing)
        ADD_FAILURE() << file << " names \"" << key << "\", which no en-us sheet under content/bundles has";
}

} // namespace
