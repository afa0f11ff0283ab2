#pragma once
// The tarot tutorial script: Kesh, Vilme and Corvan step in and say their lines in turn, Kesh
// closes, and a dialog tells of the free reading. Ending it (also early, when the character
// choice closes) runs `onDone` once.

#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace Tessel {
class DialogController;
class Stage;
} // namespace Tessel

namespace Talvorin {

class TarotDataManager;
class TarotSayBox;

class TarotFTUEScript {
public:
    TarotFTUEScript(const TarotDataManager& content, TarotSayBox* sayBox);
    ~TarotFTUEScript();
    TarotFTUEScript(const TarotFTUEScript&) = delete;
    TarotFTUEScript& operator=(const TarotFTUEScript&) = delete;

    void Start(std::function<void()> onDone, Tessel::Stage* stage);
    void ForceDone();
    void Close();

    void Script_KeshPart0();
    void Script_VilmePart0();
    void Script_CorvanPart0();
    void Script_KeshPart1();
    void Script_FreeReadingPopup();

private:
    void Step(int line, int character, std::function<void()> next);

    const TarotDataManager& content;
    Engine::Ref<TarotSayBox> sayBox;
    std::function<void()> onDone;
    Tessel::DialogController* dc = nullptr;
    // The popup's answer may come after the script is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Talvorin
