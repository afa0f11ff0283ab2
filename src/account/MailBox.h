#pragma once
// The mailbox: gifts the operators send as inventory items ("mail.*") whose custom data "ref"
// names a read-only entry holding the mail's body. Rebuilt from each login's payload; the mails
// flagged RedeemAtLogin are redeemed at the end of the login. A mail that cannot be read (a bad
// "Version", "Flags" or gift, more than 100 gifts) is skipped and stays on the backend, and so
// does one with a gift this client cannot grant.

#include "backend/PlayFabHelpers.h"
#include "sdk/playfab/ClientModels.h"

#include "engine/core/Task.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Talvorin {

class AppSaveFileManager;

class MailBox {
public:
    using OptionalError = std::optional<PlayFab::PlayFabError>;

    static constexpr int MAIL_VERSION = 1;
    static constexpr int kMaxGifts = 100;
    static constexpr std::uint32_t kRedeemAtLogin = 1;

    struct Gift {
        std::string type;
        std::int32_t value = 0;
    };
    struct CachedMessage {
        std::string instanceId;
        std::string title;
        std::string message;
        std::vector<Gift> gifts;
        std::uint32_t flags = 0;
        std::string refGUID;
        int version = 0;
    };

    static void SetAppRecords(std::function<AppSaveFileManager*()> app);
    static void UpdateMail(const PlayFab::ClientModels::GetPlayerCombinedInfoResultPayload& payload);
    static const std::vector<CachedMessage>& Messages();
    // The body of one read-only entry; none (logged) when it cannot be read.
    static std::optional<CachedMessage> Dic2Message(const std::string& instanceId, const std::string& ref,
                                                    const std::string& body);
    static Engine::Task<OptionalError> RedeemAtLogin();
    static Engine::Task<OptionalError> ResolveMessage(std::string instanceId);
};

} // namespace Talvorin
