/*
 * Reads and writes each flag as an integer under the caller's key, with -1 as the default, so a
 * key that was never written reads as not set.
 */
#include "dailies/NewContent.h"

#include "engine/io/PlayerPrefs.h"

namespace Talvorin::NewContent {

// The scene index is a single slot shared by all keys, so each call replaces the previous one.
void SetAvailable(std::string_view key, std::int32_t sceneIndex) {
    Engine::PlayerPrefs::SetInt(key, static_cast<int>(NewContentState::Available));
    SetSceneIndex(sceneIndex);
}

void SetSeen(std::string_view key) { Engine::PlayerPrefs::SetInt(key, static_cast<int>(NewContentState::Seen)); }

void SetSceneIndex(std::int32_t sceneIndex) { Engine::PlayerPrefs::SetInt(kSpecialSceneIndex, sceneIndex); }

bool IsNotSet(std::string_view key) { return Engine::PlayerPrefs::GetInt(key, -1) == -1; }

bool IsAvailable(std::string_view key) { return Engine::PlayerPrefs::GetInt(key, -1) == 0; }

bool IsSeen(std::string_view key) { return Engine::PlayerPrefs::GetInt(key, -1) == 1; }

std::int32_t GetNextAvailableSceneIndex() { return Engine::PlayerPrefs::GetInt(kSpecialSceneIndex, 0); }

} // namespace Talvorin::NewContent
