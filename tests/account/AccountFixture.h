/*
 * Account tests run real login, save and mail code here, with only the dialogs' answers and the
 * outer services replaced. A test fills the answer queues, starts a flow and passes its task to
 * Await, which runs the app until the task is done. Afterwards it reads what the dialogs recorded,
 * the static session in PlayFabManager and the records fetched from the backend. SetUp has to run
 * before any login, since it installs the login flow, the dialogs and the record getters.
 */
#pragma once
// The account layer against the in-process backend: a fresh device (the harness's data folder),
// live save managers, the request layer's doubles and scripted account dialogs.

#include "account/AccountDialogs.h"
#include "account/AccountLoginFlow.h"
#include "account/MailBox.h"
#include "account/PlayFabManager.h"
#include "account/PlayFabSaveData.h"
#include "account/SharedDeviceIdStore.h"
#include "backend/PlayFabTasks.h"
#include "core/app/AppTuningData.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveFileManager.h"
#include "tests/backend/BackendDoubles.h"
#include "tests/sdk/PlayFabTestServer.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace AccountTesting {

// Answers each dialog from a queue and records what opened; an empty queue holds the dialog.
class ScriptedDialogs final : public Talvorin::IAccountDialogs {
public:
    Engine::Task<Talvorin::LoginDialogButton> ShowPicker(const Talvorin::LoginPickerForm& form) override {
        opened.push_back(form.description);
        // With no answer queued the task stays open. The test completes it later through
        // heldPickers, which lets it look at the state while a picker is showing.
        if (pickerAnswers.empty()) {
            heldPickers.emplace_back();
            return heldPickers.back().GetTask();
        }
        const auto answer = pickerAnswers.front();
        pickerAnswers.pop_front();
        return Engine::FromResult(answer);
    }
    Engine::Task<Talvorin::ModalButton> ShowModal(const Talvorin::AccountModal& modal) override {
        opened.push_back(modal.description);
        modals.push_back(modal);
        // Unlike the picker, a modal never waits: an empty queue answers None at once, so a test
        // that expects a confirmation must queue a button.
        const auto answer = modalAnswers.empty() ? Talvorin::ModalButton::None : modalAnswers.front();
        if (!modalAnswers.empty())
            modalAnswers.pop_front();
        return Engine::FromResult(answer);
    }
    Engine::Task<Talvorin::LoginConflictPick> ShowLinkConflict(const Talvorin::PeekData& current,
                                                               const Talvorin::PeekData& other,
                                                               Talvorin::LinkAccountActivity::LoginType) override {
        opened.push_back("app.linkconflict.title");
        conflicts.push_back({current, other});
        // An empty queue counts as Cancel, so a conflict the test didn't plan for ends without
        // choosing an account.
        const auto answer = conflictAnswers.empty() ? Talvorin::LoginConflictPick::Cancel : conflictAnswers.front();
        if (!conflictAnswers.empty())
            conflictAnswers.pop_front();
        return Engine::FromResult(answer);
    }
    std::deque<Talvorin::LoginDialogButton> pickerAnswers;
    std::deque<Talvorin::LoginConflictPick> conflictAnswers;
    std::vector<std::pair<Talvorin::PeekData, Talvorin::PeekData>> conflicts;
    std::deque<Talvorin::ModalButton> modalAnswers;
    std::vector<std::string> opened; // descriptions, in order
    std::vector<Talvorin::AccountModal> modals;
    std::vector<Engine::TaskCompletionSource<Talvorin::LoginDialogButton>> heldPickers;
};

class AccountTest : public ::testing::Test {
protected:
    // Declaration order matters from here on: doubles is built from app and appRecords from
    // tuning, and destruction runs in reverse, so the borrowed objects outlive their users.
    Testing::HeadlessApp app;
    Testing::PlayFabTestServer backend;
    Testing::BackendDoubles doubles{app};
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    Talvorin::AppTuningData tuning;
    std::unique_ptr<Talvorin::AppSaveFileManager> appRecords = std::make_unique<Talvorin::AppSaveFileManager>(tuning);
    std::unique_ptr<Talvorin::SaveFileManager> storyRecords = std::make_unique<Talvorin::SaveFileManager>();

    void SetUp() override {
        // The getters capture the fixture and read the pointer at each call, so a manager replaced
        // during a test is picked up without registering again.
        Talvorin::PlayFabSaveData::SetRecords([this] { return appRecords.get(); },
                                              [this] { return storyRecords.get(); });
        Talvorin::AccountDialogs::Get().Set(dialogs);
        Talvorin::AppServices::Login().Set(std::make_shared<Talvorin::AccountLoginFlow>());
        // The shared ids go below this test's own data folder, which keeps ids written by another
        // test out of the login.
        Talvorin::SharedDeviceIdStore::SetFolder(app.DataPath() + "/shared-ids");
        Talvorin::MailBox::SetAppRecords([this] { return appRecords.get(); });
        Talvorin::PlayFabManager::SetMailUpdate(Talvorin::MailBox::UpdateMail);
    }

    template <class T>
    T Await(const Engine::Task<T>& task, int frames = 3000) {
        // This has to be EXPECT, as ASSERT needs a function returning void. A task that outlasts
        // the frame limit therefore marks the test failed and execution goes on to GetResult.
        EXPECT_TRUE(Testing::RunUntilAnswered(
            app, [&] { return task.IsCompleted(); }, frames));
        return task.GetResult();
    }

    // The records the backend holds for the player logged in (a read of its own).
    std::map<std::string, std::string> StoredRecords() {
        PlayFab::ClientModels::GetUserDataRequest request;
        // Only these two keys are asked for, so the map holds two entries at most. A failed read
        // also gives an empty map, and a record without a value becomes an empty string.
        request.Keys = {"global", "story"};
        auto result = Await(Talvorin::PlayFabTasks::GetUserData(request, 0, 0));
        std::map<std::string, std::string> out;
        if (!result.IsError())
            for (const auto& [key, record] : result.result.Data)
                out[key] = record.Value.value_or("");
        return out;
    }

    void Store(const std::map<std::string, std::string>& data) {
        PlayFab::ClientModels::UpdateUserDataRequest request;
        request.Data = data;
        auto result = Await(Talvorin::PlayFabTasks::UpdateUserData(request, 0, 0));
        // A failed ASSERT leaves only this helper; the calling test is marked failed but carries
        // on.
        ASSERT_FALSE(result.IsError());
    }

    // A device login with the game's session (the account created when new).
    void LogInDevice(bool create = true) {
        // With create false, a device the backend doesn't know makes the login an error instead of
        // a new account.
        auto info = Await(Talvorin::PlayFabManager::LoginToPlayFab(create, Talvorin::LoginType::Guest));
        ASSERT_FALSE(info.IsError()) << info.error->GenerateErrorReport();
    }
};

} // namespace AccountTesting
