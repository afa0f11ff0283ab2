#pragma once
// The book screen of the current story slot's route, under the character's banner: a banner
// per book with its chapters under it, a coin price button under each book not owned, and the
// finale books of the unlocked endings after the regular ones, each ending's section opened by
// its header; the headers of the endings not listed close the list. An open chapter opens the
// chapter dialog, a locked one says why it is locked. Back returns to the story home.

#include <cstdint>
#include <string>
#include <vector>

#include "core/app/Characters.h"
#include "engine/core/Ref.h"
#include "save/RouteProgress.h"
#include "story/ChapterButton.h"
#include "story/UprightReverseBtns.h"
#include "ui/AccordionEntry.h"
#include "ui/UIMenuViewWithBack.h"

namespace Engine {
class Button;
class GameObject;
} // namespace Engine

namespace Talvorin {

class Accordion;
class AccordionItemHeader;
class CharacterRouteData;
class ContinueSoonBanner;
class HeaderWrap;
class SaveFileData;

class BookView : public Engine::Cloneable<BookView, UIMenuViewWithBack> {
public:
    using Mode = ChapterButton::Mode;
    struct ChapterRow {
        std::int32_t book = 0;
        std::int32_t chapter = 0;
        bool locked = true;
        bool highlighted = false;
        Mode mode = Mode::None;
        Engine::Ref<ChapterButton> widget;
    };

    // A finale banner is narrowed by this much on each side.
    static constexpr int kFinaleBannerShrink = 25;
    static constexpr float kSpacing = 12.0f;
    static constexpr float kBottomSpacer = 260.0f;
    // A finale section's header inside the list, and one still missing, added at the end.
    static constexpr int kSectionHeaderHeight = 150;
    static constexpr int kClosingHeaderHeight = 115;

    Engine::Ref<HeaderWrap> header;

    // The books' accordion; without one (a bare template) the rows go into `listContent`.
    Engine::Ref<Accordion> mainAccordion;
    Engine::Ref<Engine::GameObject> listContent;
    // The books' bodies and the spacers, destroyed with the list.
    std::vector<Engine::Ref<Engine::GameObject>> ChapterContainers;
    std::vector<Engine::Ref<Engine::GameObject>> BookBanners;
    std::vector<ChapterRow> ChapterButtons;
    std::vector<Engine::Ref<Engine::Button>> OtherButtons;
    // The closing banner with other routes to try; none when a Book XXI ending is complete.
    Engine::Ref<ContinueSoonBanner> continueSoonBanner;
    std::vector<Characters> otherRoutes;
    std::vector<Engine::Ref<Engine::Button>> otherRouteButtons;
    // The book whose chapters the screen opens on, -1 before a set-up.
    std::int32_t openBook = -1;
    // The section headers of the listed finale books, with those books' entries.
    Engine::Ref<UprightReverseBtns> uprightSectionHeader;
    Engine::Ref<UprightReverseBtns> reverseSectionHeader;
    std::vector<AccordionEntry> uprightSectionBooks;
    std::vector<AccordionEntry> reverseSectionBooks;

    void Initialize() override;
    void Shutdown() override;
    bool Back() override;
    void Reset();
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    static bool IsNextUnreadChapter(const SaveFileData& record, std::int32_t book, std::int32_t chapter,
                                    RouteProgress highest, const CharacterRouteData& route);
    static bool CanBuyBook(const SaveFileData& record, std::int32_t book, RouteProgress highest,
                           const CharacterRouteData& route);
    // Kesh, Vilme, Corvan, Tharro and Sabrel, without `current` and the routes without books.
    static std::vector<Characters> GetOtherPlayableRoutes(Characters current);
    // While more than `wanted` remain, one at a random index goes.
    static std::vector<Characters> PickRandomCharacters(std::vector<Characters> candidates, std::size_t wanted);
    static bool CompletedBook21(const SaveFileData& record);
    // A title with a "-" reads as the character's book on a line of its own: "\nKesh's Book VI-The Veil".
    static std::string PurchaseName(const std::string& title, const std::string& characterName);
    // Locked until the ending is unlocked, then completed once its last finale book is read.
    static UprightReverseBtns::URState GetURState(const SaveFileData* record, bool reverse);
    // The listed order: the regular books, then the upright finales, then the reversed ones.
    static std::vector<std::int32_t> ListedBooks(const SaveFileData& record, const CharacterRouteData& route);

private:
    void ShowEndingNotice(std::int32_t slot);
    void SetUpOtherRouteBanner(Characters selected, bool complete, bool reverseUnlocked);
    // None without a list to add it to.
    UprightReverseBtns* AddSectionHeader(Engine::GameObject* content, MenuChoiceType end,
                                         UprightReverseBtns::URState state, bool anyEndingUnlocked, int height);

    Engine::Ref<AccordionItemHeader> mInitialHeader;
    std::int32_t BookToOpen(std::int32_t slot, const SaveFileData& record, const CharacterRouteData& route);
    void ShowLockNotice(Characters character, RouteProgress current, const CharacterRouteData& route);
    void ShowBookPurchaseDialog(Characters character, std::int32_t book, std::int32_t price,
                                const std::string& titleKey);
};

} // namespace Talvorin
