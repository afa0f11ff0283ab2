#pragma once
// The mailbox: gifts the operators send as inventory items ("mail.*") whose custom data "ref"
// names a read-only entry holding the mail's body. Rebuilt from each login's payload; the mails
// flagged RedeemAtLogin are redeemed at the end of the login. A mail that cannot be read (a bad
// "Version", "Flags" or gift, more than 100 gifts) is skipped and stays on the backend.

#include "backend/PlayFabHelpers.h"
#include "sdk/playfab/ClientModels.h"

#include "core/app/ItemType.h"
#include "runtime/Enum.h"
#include "save/RouteProgress.h"

#include "engine/core/Task.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Talvorin {

class AppSaveFileManager;
class CharacterRouteData;
class SaveFileManager;

class MailBox {
public:
    using OptionalError = std::optional<PlayFab::PlayFabError>;

    static constexpr int MAIL_VERSION = 1;
    static constexpr int kMaxGifts = 100;
    static constexpr std::uint32_t kRedeemAtLogin = 1;

    enum class GiftType : std::int32_t {
        None = 0,
        Coins = 1,
        Keys = 2,
        Trinket = 3,
        PostCard = 4,
        Illustration = 5,
        Book = 6,
        PaidChoice = 7,
        TarotReading = 8,
        AmorvanePowerup = 9,
        Tale = 10,
        StoryProgress = 11,
        Kickstarter1 = 12,
    };
    RUNTIME_NESTED_ENUM(GiftType, None, Coins, Keys, Trinket, PostCard, Illustration, Book, PaidChoice, TarotReading,
                        AmorvanePowerup, Tale, StoryProgress, Kickstarter1)

    struct TLGift {
        GiftType type = GiftType::None;
        std::string displayName;
        std::int32_t value = 0;
        std::uint32_t hash = 0;
        std::string attr1;
        std::string attr2;
        bool isCheck = false;
    };
    struct CachedMessage {
        std::string instanceId;
        std::string title;
        std::string message;
        std::vector<TLGift> gifts;
        std::uint32_t flags = 0;
        std::string refGUID;
        int version = 0;

        // A redeemed message names neither its item nor its body any more.
        void MarkRedeemed() {
            instanceId.clear();
            refGUID.clear();
        }
        bool IsRedeemed() const { return instanceId.empty() || refGUID.empty(); }
        std::uint32_t Coins() const { return Sum(GiftType::Coins); }
        std::uint32_t Keys() const { return Sum(GiftType::Keys); }

    private:
        std::uint32_t Sum(GiftType type) const {
            std::uint32_t sum = 0;
            for (const auto& gift : gifts)
                if (gift.type == type)
                    sum += static_cast<std::uint32_t>(gift.value);
            return sum;
        }
    };

    static void SetAppRecords(std::function<AppSaveFileManager*()> app);
    using FinishCallback = std::function<void(bool)>;

    static void UpdateMail(const PlayFab::ClientModels::GetPlayerCombinedInfoResultPayload& payload);
    static std::vector<CachedMessage> GetMessages();
    static std::size_t GetNumMessage();
    static bool IsValidMailCatalogId(const std::string& itemID);
    // The body of one read-only entry; none (logged) when it cannot be read.
    static std::optional<CachedMessage> Dic2Message(const std::string& instanceId, const std::string& ref,
                                                    const std::string& body);
    static Engine::Task<OptionalError> RedeemAtLogin();
    // Consume and grant, then clean the body up; finishCB (may be none) learns whether the
    // gifts were granted. An id not in the cache does nothing.
    static Engine::Task<OptionalError> ResolveMessage(CachedMessage message, FinishCallback finishCB = {});
    static Engine::Task<OptionalError> ResolveMessage(std::string instanceId, FinishCallback finishCB = {});
    static Engine::Task<OptionalError> ResolveMessage(std::string instanceId, std::string messageref,
                                                      FinishCallback finishCB);
    static Engine::Task<OptionalError> ConsumeMessage(std::string itemInstanceIdentifier);
    // Reads the inventory and read-only data afresh and rebuilds the cache.
    static Engine::Task<OptionalError> RefreshMail(std::function<void(bool)> onDone);
    // Grants one gift and records "got_reward" and "mail_gift" for it; a gift whose attr1/attr2
    // names no value is logged and neither granted nor recorded.
    static void ResolveGift(const TLGift& gift, const std::string& containerInstanceId);
    // Advances the character's route (or the prologue) chapter by chapter up to the position the
    // key packs; never lowers progress.
    static void RedeemProgress(const std::string& character, std::int32_t positionKey, AppSaveFileManager& appSaveMan,
                               SaveFileManager& saveMan);
    // The chapters of `crd` after `from` (or from `noProgressStart` when `from` is no position)
    // up to `to`.
    static std::vector<RouteProgress> GetProgressIteration(RouteProgress from, RouteProgress to,
                                                           const CharacterRouteData& crd, RouteProgress noProgressStart,
                                                           bool includeFrom);
    // The same walk over the books of one ending only.
    static std::vector<RouteProgress> GetFinaleIteration(RouteProgress from, RouteProgress to,
                                                         const std::vector<std::int32_t>& endingBooks,
                                                         const CharacterRouteData& crd, RouteProgress noProgressStart,
                                                         bool includeFrom);
    static ItemType ToItemType(GiftType type);
};

} // namespace Talvorin
