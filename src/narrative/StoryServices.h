#pragma once
// What story commands reach outside the story engine: the player's name and pronouns, the
// chapter flow, the name dialog, illustrations, links and scene loads. The game installs the
// real ones (NarrativeInstaller); the defaults suit a bare run (tests, benchmarks).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/app/Characters.h"
#include "save/PronounSet.h"

namespace Engine {
class Sprite;
}

namespace Tessel {

class Flowchart;

struct StoryServices {
    std::function<std::string()> playerName;
    std::function<Talvorin::PronounSet()> pronounSet;
    std::function<void()> endChapter; // default: the main menu
    std::function<void()> gotoMainMenu;
    std::function<bool(const std::string& scene)> loadScene; // false: not a known scene
    std::function<void(const std::string& url)> openUrl;
    // Opens the name dialog; `onClosed` runs when it is confirmed.
    std::function<void(std::function<void()> onClosed)> showNameDialog;
    std::function<void(Talvorin::Characters, std::int32_t)> unlockIllustration;
    // Sets "nombre" and "pronoun" of the flowchart from the app record.
    std::function<void(Flowchart&)> setPlayerVariables;
    // A picture of the scene's content by path (portrait layers, backgrounds); none: not drawn.
    std::function<std::shared_ptr<Engine::Sprite>(const std::string& path)> loadSprite;

    // True for the crossover tale's scene, whose end offers the other app; none: no scene is.
    std::function<bool(const std::string& scene)> isCrossoverTale;
    // The tracking-consent check at a location: 1 is a chapter's title card.
    std::function<void(std::int32_t location)> checkTrackingConsent;

    static StoryServices& Get();
    static void Set(StoryServices services);
};

} // namespace Tessel
