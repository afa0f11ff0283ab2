#include "StoryDebugDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Files.h"
#include "narrative/MenuDialog.h"
#include "narrative/NarrativeLog.h"
#include "narrative/SayDialog.h"

namespace Talvorin {

void StoryDebugDriver::Install(const std::optional<std::vector<int>>& picks, const std::string& logFile) {
    if (!picks && logFile.empty())
        return;
    Engine::GameObject* object = Engine::GameObject::Create("@StoryDebugDriver");
    Engine::Object::DontDestroyOnLoad(object);
    auto& driver = object->AddComponent<StoryDebugDriver>();
    driver.mPicks = picks;
    driver.mLogFile = logFile;
    if (!logFile.empty())
        driver.mLogAdded = Tessel::NarrativeLog::Instance().OnNarrativeAdded.Listen([&driver] { driver.WriteLog(); });
}

void StoryDebugDriver::WriteLog() const {
    if (!Engine::Files::WriteAllTextAtomic(mLogFile, Tessel::NarrativeLog::Instance().GetPrettyHistory(false)).ok())
        Engine::Debug::LogError("--story-log: cannot write " + mLogFile);
}

void StoryDebugDriver::Update() {
    if (!mPicks)
        return;
    if (Tessel::SayDialog* say = Tessel::SayDialog::ActiveSayDialog(); say && say->writer.IsWaitingForInput())
        say->NextLine();
    Tessel::MenuDialog* menu = Tessel::MenuDialog::ActiveMenuDialog();
    if (!menu || menu->Options().empty() || mNextPick >= mPicks->size())
        return;
    const int pick = (*mPicks)[mNextPick++];
    if (!menu->Pick(std::size_t(pick)))
        Engine::Debug::LogWarning("--story-picks: option " + std::to_string(pick) + " of " +
                                  std::to_string(menu->Options().size()) + " cannot be pressed");
}

} // namespace Talvorin
