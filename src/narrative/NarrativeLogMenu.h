#pragma once
// The text-log view: the story so far in the narrative log's formats, scrolled to the newest
// line, faded in and out.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioSource;
class CanvasGroup;
class ScrollRect;
class TextLabel;
} // namespace Engine

namespace Tessel {

class NarrativeLogMenu : public Engine::Cloneable<NarrativeLogMenu> {
public:
    static constexpr const char* kTweenId = "TesselNarrativeLogMenuTween";
    static constexpr float kFadeDuration = 0.3f;

    bool showLog = false;
    bool previousLines = false;
    Engine::Ref<Engine::ScrollRect> narrativeLogView;
    Engine::Ref<Engine::TextLabel> narLogViewtextAdapter;
    Engine::Ref<Engine::CanvasGroup> narrativeLogMenuGroup;
    std::int32_t maxCharacters = 8000;
    // Plays at each open and close; may be none.
    Engine::Ref<Engine::AudioSource> clickAudioSource;
    // Runs when a close has faded out; none: the view only deactivates.
    std::function<void()> onClosed;

    static NarrativeLogMenu* Instance();
    // True once an open has faded in, until a close has faded out.
    static bool IsLogActive();

    // The last `maxCharacters` characters (UTF-8) of `history`, after "... " when cut.
    static std::string ClippedHistory(const std::string& history, std::int32_t maxCharacters);

    void Awake() override;
    void OnDestroy() override;
    void ToggleNarrativeLogView();
    bool IsOpen() const { return showLog; }
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void RefreshText();
};

} // namespace Tessel
