/*
 * Checks the configured addresses and builds the support mail from them. Each getter returns no
 * value, after logging an error, when its setting is empty or fails its check, so a caller can
 * simply skip opening it. The mail's subject and body come from localized texts, which are checked
 * for a missing translation and then escaped; the body is filled with player and device details in
 * between.
 */
#include "ui/SettingsLinkData.h"

#include "core/app/ApplicationManager.h"
#include "core/localization/LocalizationManager.h"
#include "foundation/Logger.h"
#include "foundation/Utils.h"
#include "runtime/Format.h"
#include "ui/SettingsAccount.h"

#include "engine/io/Device.h"

namespace Talvorin {

namespace {

// Looks up a text and turns both failures, an empty id and a missing translation, into a logged
// error and no value.
std::optional<std::string> LocalizedChecked(const std::string& id, const char* emptyMessage,
                                            const char* missingMessage) {
    if (id.empty()) {
        Logger::LogError(emptyMessage);
        return std::nullopt;
    }
    const auto* localization = LocalizationManager::Instance();
    // Without a localization manager the id gets the "::" mark itself, so the test below rejects
    // it like an untranslated id.
    const std::string text = localization ? localization->GetText(id) : "::" + id;
    // The mark is searched for anywhere, so a translation must not contain "::" in its own
    // wording.
    if (text.find("::") != std::string::npos) {
        Logger::LogError(missingMessage);
        return std::nullopt;
    }
    return text;
}

} // namespace

// Built on first use and shared from then on; callers get it const and cannot change the settings
// through it.
const SettingsLinkData& SettingsLinkData::Current() {
    static const SettingsLinkData data;
    return data;
}

// The identifier only names the setting in the log. An empty requiredSubstring, the default, skips
// the content check.
std::optional<std::string> SettingsLinkData::GetValidatedLink(const std::string& url, const std::string& identifier,
                                                              const std::string& requiredSubstring) {
    if (url.empty()) {
        Logger::LogError(identifier + " URL is null or empty.");
        return std::nullopt;
    }
    // The search is case-sensitive and looks at the whole address, not just the host.
    if (!requiredSubstring.empty() && url.find(requiredSubstring) == std::string::npos) {
        Logger::LogError("The address " + url + " does not contain \"" + requiredSubstring +
                         "\"; check the configured settings link data.");
        return std::nullopt;
    }
    return url;
}

std::optional<std::string> SettingsLinkData::GetInstagramUrl() const {
    return GetValidatedLink(instagramUrl, "instagramUrl", "instagram");
}

std::optional<std::string> SettingsLinkData::GetDiscordUrl() const {
    return GetValidatedLink(discordUrl, "discordUrl", "discord");
}

std::optional<std::string> SettingsLinkData::GetPrivacyPolicyUrl() const {
    return GetValidatedLink(privacyPolicyUrl, "Privacy Policy");
}

std::optional<std::string> SettingsLinkData::GetTermsOfServiceUrl() const {
    return GetValidatedLink(privacyTermsOfServiceUrl, "Terms of Service");
}

std::optional<std::string> SettingsLinkData::GetSupportEmailAddress() const {
    return GetValidatedLink(supportEmailAddress, "Support Email Address");
}

std::optional<std::string> SettingsLinkData::GetEmailSubjectString() const {
    const auto text =
        LocalizedChecked(emailSubjectLocalizationId, "The support email subject localization ID is null or empty.",
                         "The localized email subject string contains '::'. Check the spelling of the "
                         "ID and/or make sure the localization JSONs are updated.");
    if (!text)
        return std::nullopt;
    return Utils::ConvertToURLString(*text);
}

std::optional<std::string> SettingsLinkData::GetEmailBodyString() const {
    const auto text =
        LocalizedChecked(emailBodyLocalizationId, "The support email body localization ID is null or empty.",
                         "The localized email body string contains '::'. Check the spelling of the ID "
                         "and/or make sure the localization JSONs are updated.");
    if (!text)
        return std::nullopt;
    const auto* app = ApplicationManager::Instance();
    // Filled in before escaping, so that spaces or reserved characters in the inserted values are
    // escaped along with the text. Without an application manager the device layer supplies the
    // version.
    const std::string body = Runtime::Format(*text, SettingsAccount::Get()->PlayFabId(),
                                             app ? app->GetVersion() : Engine::Device::ApplicationVersion(),
                                             Engine::Device::OperatingSystem(), Engine::Device::DeviceModel());
    return Utils::ConvertToURLString(body);
}

// Subject and body arrive already escaped, while the address is inserted as configured. A failed
// part does not stop the mail: without a body the string simply ends in "&body=".
std::string SettingsLinkData::GetFullSupportEmailString() const {
    return "mailto:" + GetSupportEmailAddress().value_or("") + "?subject=" + GetEmailSubjectString().value_or("") +
           "&body=" + GetEmailBodyString().value_or("");
}

} // namespace Talvorin
