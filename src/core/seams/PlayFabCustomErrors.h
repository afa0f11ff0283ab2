/*
 * Pairs the text of each client-raised condition with a factory that hands that text to Make.
 * Callers raise an error through its factory and recognise it later by comparing its message with
 * the constant. Because the code is the same for all of them, the texts must stay distinct: two
 * equal texts would make two conditions impossible to tell apart. Some constants and factories
 * have unlike names, so follow the Make call to pair them.
 */
#pragma once
// The errors the game raises itself for conditions the backend knows nothing about. They all
// carry code -1 and are told apart by their exact message text. Each error property gives a
// fresh record, so a caller may change what it got.

#include "sdk/playfab/PlayFabError.h"

#include <string_view>

namespace Talvorin {

class PlayFabCustomErrors {
public:
    // Taken from the SDK's client-side code, so a test of the code alone can't say which condition
    // occurred; the message must be compared too.
    static constexpr int CustomCode = PlayFab::kClientSideErrorCode;

    static constexpr std::string_view TimeOutMessage = "Timeout";
    // Reuses the SDK's text rather than a second literal, so a comparison with either constant
    // gives the same answer.
    static constexpr std::string_view NotLoggedInMessage = PlayFab::kNotLoggedInMessage;
    static constexpr std::string_view CRCMisMatchMessage = "CRC Mismatch";
    static constexpr std::string_view CancelMessage = "Cancelled";
    static constexpr std::string_view SceneChangedMessage = "Scene Changed";
    static constexpr std::string_view SilentRetryMessage = "Silent Retry";
    static constexpr std::string_view AssetBundleDownloadMessage = "AssetBundleDownload";
    // Carried by ManifestVersionTooHighError. Editing the wording changes what message comparisons
    // match, not just what is displayed.
    static constexpr std::string_view ContentTooNewMessage =
        "Manifest version is greater than client. Content too new for client.";
    static constexpr std::string_view NoNewContentMessage = "Manifest hashes match. No new content available.";
    // Carried by ManifestHasOldBuildError, the opposite case to ContentTooNewMessage.
    static constexpr std::string_view OldContentMessage =
        "Manifest build is less than client. Content too old for client";
    // Carried by PlayerNotInManifestSegmentError.
    static constexpr std::string_view ContentLocked =
        "Manifest's segment does not include player. Content not for player.";
    static constexpr std::string_view SaveDataVersionTooHighMessage =
        "Save file version mismatch. Please update the app.";
    static constexpr std::string_view ContentMissingMessage = "This item is missing.";
    static constexpr std::string_view ForcedUpdateMessage = "Forced Update";

    // A code -1 error with the given text.
    static PlayFab::PlayFabError Make(std::string_view message);

    static PlayFab::PlayFabError TimeoutError() { return Make(TimeOutMessage); }
    static PlayFab::PlayFabError NotLoggedInError() { return Make(NotLoggedInMessage); }
    static PlayFab::PlayFabError CRCMisMatchError() { return Make(CRCMisMatchMessage); }
    static PlayFab::PlayFabError CancelError() { return Make(CancelMessage); }
    static PlayFab::PlayFabError SceneChangedError() { return Make(SceneChangedMessage); }
    static PlayFab::PlayFabError SilentRetryError() { return Make(SilentRetryMessage); }
    static PlayFab::PlayFabError AssetBundleDownloadError() { return Make(AssetBundleDownloadMessage); }
    static PlayFab::PlayFabError ManifestVersionTooHighError() { return Make(ContentTooNewMessage); }
    static PlayFab::PlayFabError ManifestIsTheSameError() { return Make(NoNewContentMessage); }
    static PlayFab::PlayFabError ManifestHasOldBuildError() { return Make(OldContentMessage); }
    static PlayFab::PlayFabError PlayerNotInManifestSegmentError() { return Make(ContentLocked); }
    static PlayFab::PlayFabError SaveDataVersionTooHighError() { return Make(SaveDataVersionTooHighMessage); }
    static PlayFab::PlayFabError ContentMissingError() { return Make(ContentMissingMessage); }
    static PlayFab::PlayFabError ForcedUpdateError() { return Make(ForcedUpdateMessage); }
};

} // namespace Talvorin
