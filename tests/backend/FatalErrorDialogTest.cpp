// The retry loop's fatal-error dialog on the screen framework's modal, with the shipped texts.
#include "tests/ui/UiTestSupport.h"

#include "backend/BackendServices.h"
#include "backend/PlayFabHelpers.h"
#include "engine/core/Tasks.h"
#include "engine/io/AssetBundle.h"
#include "ui/ModalBackendDialogs.h"

#include <cstdlib>
#include <filesystem>

using namespace Talvorin;

namespace {

using FatalErrorDialogTest = UiTest::UiFixture;

// The shipped common sheet gives the fatal-error dialog its text in every language: a player
// reading German or Japanese sees the error code, never the key.
TEST_F(FatalErrorDialogTest, TheFatalErrorReadsInThePlayersLanguageWithItsCode) {
    // An unset or empty variable falls back to the current directory. The directory iterator below
    // throws if the assets are not under that root, which also fails the test.
    const char* binary = std::getenv("MIRELO_BINARY_DIR");
    const std::filesystem::path shipped =
        std::filesystem::path(binary && *binary ? binary : ".") / "apps/mirelo/StreamingAssets/android";
    std::string sheet;
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        // A match at position 0 means the name starts with "core_". Iteration order is unspecified
        // and a later match overwrites the sheet, so the test expects one such bundle.
        if (entry.path().filename().string().rfind("core_", 0) != 0)
            continue;
        auto bundle = Engine::AssetBundle::LoadFromFile(entry.path().string());
        ASSERT_TRUE(bundle.ok()) << bundle.error();
        auto text = bundle.value()->LoadText("assets/appdata/localization/commonlocalization.json");
        ASSERT_TRUE(text.ok()) << text.error();
        sheet = text.value();
    }
    // An empty sheet here also covers the case where no file matched and the loop body never
    // loaded anything.
    ASSERT_FALSE(sheet.empty());
    auto& localization = *LocalizationManager::Instance();
    localization.UpdateSheet({"Common", sheet, DataBase::Common});
    BackendServices::Dialogs().Set(std::make_shared<ModalBackendDialogs>());

    PlayFab::PlayFabError notAuthenticated;
    notAuthenticated.Error = static_cast<PlayFab::PlayFabErrorCode>(1074);
    // Each pair is a culture index and the exact fragment expected under it. The Japanese one uses
    // full-width brackets, so an ASCII bracket would not match.
    const std::pair<int, const char*> languages[] = {{1, "(Fehler 1074)"}, {2, "（エラー 1074）"}};
    for (const auto& [index, expected] : languages) {
        localization.LocTable().SwitchLocalizationCulture(index);
        // The step fails the same way on each run, so the loop can end only by giving the error up
        // once the dialog is answered.
        auto loop = PlayFabHelpers::TryUntil(
            [&] { return Engine::FromResult(PlayFabHelpers::StepError{notAuthenticated}); }, std::nullopt, false);
        app.StepFrames(2);
        ASSERT_EQ(Dialogs().size(), 1u);
        EXPECT_NE(Dialogs()[0]->desc->text().find(expected), std::string::npos) << Dialogs()[0]->desc->text();
        EXPECT_EQ(Dialogs()[0]->desc->text().find("::"), std::string::npos);
        // The loop stays pending until this press. The frame stepped after it completes lets the
        // dialog go, because the next language again expects exactly one.
        Dialogs()[0]->greenButton0->Press();
        EXPECT_TRUE(app.RunUntil([&] { return loop.IsCompleted(); }, 200));
        app.StepFrames(1);
    }
}

} // namespace
