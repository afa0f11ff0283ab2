/*
 * Feeds one small translation sheet to the localization table, then goes through the manager and
 * the UI component that build on it. The fixture gives each of its tests a fresh table and a log
 * capture, so a lookup is checked both by the text it returns and by the warnings it leaves. A
 * failed lookup returns "::" followed by the key, and the cases below depend on that marker. The
 * last test runs without the fixture, inside a headless app, because components need frames to
 * run.
 */
#include <gtest/gtest.h>

#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizeUIText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/TextLabel.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/LogCapture.h"

using namespace Talvorin;

namespace {

// The warning lines logged so far.
std::vector<std::string> WarningLines(const Testing::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) {
        if (e.type == Engine::LogType::Warning) {
            lines.push_back(e.message);
        }
    }
    return lines;
}

// Each key sets up one case: app.german lacks the en-us text, app.empty has a text of length zero,
// and app.link holds two links in one string.
const char* kSheet = R"({
  "app.ok": {"en-us": "OK", "de-de": "OK", "ja-jp": "OK"},
  "app.german": {"de-de": "Nur Deutsch"},
  "app.empty": {"en-us": ""},
  "app.link": {"en-us": "Read <link=\"terms\">terms</link> and <link=\"privacy\">privacy</link>."}
})";

} // namespace

class LocalizationTest : public ::testing::Test {
protected:
    // Runs while table and log still exist, since the fixture's members are destroyed only after
    // TearDown.
    void TearDown() override { Engine::ResetRegistry::ResetAll(); }
    Localization table{kSheet, "Common"};
    Testing::LogCapture log;
};

TEST_F(LocalizationTest, FoundTextsAndMarkers) {
    bool found = false;
    EXPECT_EQ(table.GetTextExt("app.ok", found), "OK");
    EXPECT_TRUE(found);
    // An entry with an empty text counts as found, so callers must test the flag and not the
    // length of the text.
    EXPECT_EQ(table.GetTextExt("app.empty", found), "");
    EXPECT_TRUE(found);
    EXPECT_TRUE(WarningLines(log).empty());

    // The flag is still true from the lookup before, so the check below proves that a miss writes
    // false and doesn't just leave it alone.
    EXPECT_EQ(table.GetTextExt("app.nothing", found), "::app.nothing");
    EXPECT_FALSE(found);
    EXPECT_EQ(WarningLines(log),
              std::vector<std::string>{"No localization entry found for key: app.nothing in any language."});
}

TEST_F(LocalizationTest, MissingLanguageWarnsOncePerLookup) {
    EXPECT_EQ(table.GetText("app.german"), "::app.german");
    EXPECT_EQ(WarningLines(log),
              std::vector<std::string>{"No localization text found for key: app.german language: en-us"});
    // Without this the count below would be 3: one warning from GetText and two from
    // GetTextOrDefault.
    log.Clear();
    EXPECT_EQ(table.GetTextOrDefault("app.german"), "::app.german");
    EXPECT_EQ(WarningLines(log).size(), 2u);
}

TEST_F(LocalizationTest, LinkStyleWrapsEveryLink) {
    EXPECT_EQ(Localization::AddLinkStyle(table.GetText("app.link")),
              "Read <color=#903DC9FF><u><link=\"terms\">terms</link></u></color> and "
              "<color=#903DC9FF><u><link=\"privacy\">privacy</link></u></color>.");
    // The colour and underline open before the link tag and close after its end tag, so a link
    // that never ends gets only the opening half.
    EXPECT_EQ(Localization::AddLinkStyle("a <link=x>b"), "a <color=#903DC9FF><u><link=x>b");
    EXPECT_EQ(Localization::AddLinkStyle("plain"), "plain");
}

TEST_F(LocalizationTest, LanguageSwitchAndIndex) {
    EXPECT_EQ(table.CurrLanguageIndex(), 0);
    // Neither 3 nor -1 is accepted, and the language stays at en-us without an error.
    table.SwitchLocalizationCulture(3);
    table.SwitchLocalizationCulture(-1);
    EXPECT_EQ(table.CurrLanguage(), "en-us");
    table.SwitchLocalizationCulture(1);
    EXPECT_EQ(table.CurrLanguage(), "de-de");
    EXPECT_EQ(table.GetText("app.german"), "Nur Deutsch");
    EXPECT_EQ(table.CurrLanguageIndex(), 1);
    // The table was last switched to de-de, which this list lacks. The 0 below is therefore a
    // fallback, not a match, as slot 0 now holds fr-fr.
    table.mSupportedLanguages = {"fr-fr", "en-us"};
    EXPECT_EQ(table.CurrLanguageIndex(), 0); // current language no longer in the list
}

TEST_F(LocalizationTest, AddStringKeepsTheFirstText) {
    table.AddString("app.ok", "Okay");
    table.AddString("app.new", "New");
    EXPECT_EQ(table.GetText("app.ok"), "OK");
    EXPECT_EQ(table.GetText("app.new"), "New");
}

TEST_F(LocalizationTest, ManagerLaterSheetWinsAndBrokenSheetIsEmpty) {
    LocalizationManager manager;
    // Two sheets share the Titles database to show which one wins, Cards gets text that isn't
    // JSON, and Tales gets no sheet. The last two must both answer with the marker.
    manager.localizationSettings.sheets = {
        {"Common", kSheet, DataBase::Common},
        {"Titles", R"({"book.1": {"en-us": "Old"}})", DataBase::Titles},
        {"Titles", R"({"book.1": {"en-us": "New"}})", DataBase::Titles},
        {"Cards", "not json", DataBase::Cards},
    };
    manager.Setup();
    EXPECT_EQ(LocalizationManager::Instance(), &manager);
    EXPECT_EQ(manager.GetText("book.1", DataBase::Titles), "New");
    EXPECT_EQ(manager.GetText("app.ok"), "OK");
    EXPECT_EQ(manager.GetText("card.1", DataBase::Cards), "::card.1");
    EXPECT_EQ(manager.GetText("tale.1", DataBase::Tales), "::tale.1");
    // Takes effect on a manager already set up, with no second Setup call.
    manager.UpdateSheet({"Titles", R"({"book.1": {"en-us": "Misc"}})", DataBase::Titles});
    EXPECT_EQ(manager.TitleLocTable().GetText("book.1"), "Misc");
}

TEST(LocalizeUIText, ReplacesKeysOnceAndKeepsOtherTexts) {
    Testing::HeadlessApp app;
    auto* holder = Engine::GameObject::Create("app");
    auto& manager = holder->AddComponent<LocalizationManager>();
    manager.localizationSettings.sheets = {{"Common", kSheet, DataBase::Common}};
    manager.Setup();
    auto* key = Engine::GameObject::Create("key");
    // The text is set before LocalizeUIText is added, so the key is in place whenever that
    // component first reads the label.
    key->AddComponent<Engine::TextLabel>().SetText("app.ok");
    key->AddComponent<LocalizeUIText>();
    auto* plain = Engine::GameObject::Create("plain");
    plain->AddComponent<Engine::TextLabel>().SetText("Hello");
    plain->AddComponent<LocalizeUIText>();
    app.StepFrames(2);
    EXPECT_EQ(key->GetComponent<Engine::TextLabel>()->text(), "OK");
    EXPECT_EQ(plain->GetComponent<Engine::TextLabel>()->text(), "Hello");
    // Two frames have run, so a count of 1 shows the lookup isn't repeated per frame.
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Warning, "No localization entry found for key: Hello"), 1);
}
