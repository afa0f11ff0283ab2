#pragma once
// The settings dialog's outside addresses and the support mail: configuration of the build,
// each checked before the device is asked to open it.

#include <optional>
#include <string>

namespace Talvorin {

class SettingsLinkData {
public:
    std::string instagramUrl = "https://www.instagram.com/mirelo.example";
    std::string discordUrl = "https://discord.example.com/mirelo";
    std::string privacyPolicyUrl = "https://mirelo.example.com/privacy";
    std::string privacyTermsOfServiceUrl = "https://mirelo.example.com/terms";
    std::string supportEmailAddress = "support@mirelo.example.com";
    std::string emailSubjectLocalizationId = "settings.support.subject";
    std::string emailBodyLocalizationId = "settings.support.body";

    // The asset the application holds.
    static const SettingsLinkData& Current();

    std::optional<std::string> GetInstagramUrl() const;
    std::optional<std::string> GetDiscordUrl() const;
    std::optional<std::string> GetPrivacyPolicyUrl() const;
    std::optional<std::string> GetTermsOfServiceUrl() const;
    std::optional<std::string> GetSupportEmailAddress() const;
    // Escaped for an address; none (logged) when the id is empty or its text is missing.
    std::optional<std::string> GetEmailSubjectString() const;
    // The body format gets the player id, the version, the operating system and the device model.
    std::optional<std::string> GetEmailBodyString() const;
    // "mailto:ADDRESS?subject=S&body=B", a part that yielded none left empty.
    std::string GetFullSupportEmailString() const;

    static std::optional<std::string> GetValidatedLink(const std::string& url, const std::string& identifier,
                                                       const std::string& requiredSubstring = "");
};

} // namespace Talvorin
