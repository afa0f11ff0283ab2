/*
 * Holds the last readable title data in one process-wide State, which the static accessors read.
 * Init takes a map from key to text, updates each setting whose text is usable, and raises Parsed
 * at the end. Since a missing or unreadable value leaves the earlier setting in place, the State
 * can mix values from several Init calls. Reset drops the values only, while the registered reset
 * also clears the Parsed event.
 */
#include "account/TitleData.h"

#include "foundation/Logger.h"
#include "foundation/Serializer.h"
#include "foundation/Utils.h"

#include "engine/core/ResetRegistry.h"
#include "engine/io/Device.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Talvorin {

namespace {

struct State {
    std::optional<AssetBundleManifestPlus> manifest;
    std::int32_t versionInt = 0;
    bool forceUpdate = false;
    std::map<std::string, std::string> records;
};

// The State is built on the first call, so it is ready even for code that runs during static
// initialization.
State& Current() {
    static State state;
    return state;
}

const Engine::ResetRegistration kReset{"Talvorin.TitleData", [] {
                                           Current() = State{};
                                           TitleData::Parsed().Clear();
                                       }};

// White space inside the text stays. The casts are needed because std::isspace is undefined for
// negative char values, which bytes above 127 can be.
std::string Trimmed(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

// Takes an optional sign and digits, with white space around them: " 120 " gives 120, while "+",
// "1.5" and "12a" give none. The digits are checked first because strtoll would stop at the odd
// character and return 12 for "12a".
std::optional<std::int32_t> DecimalInt(const std::string& text) {
    const std::string t = Trimmed(text);
    if (t.empty())
        return std::nullopt;
    std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    if (i == t.size())
        return std::nullopt;
    for (std::size_t j = i; j < t.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(t[j])))
            return std::nullopt;
    // strtoll reports overflow through errno and never sets it to zero, so an older error has to
    // be cleared first. The range check then refuses numbers that fit long long but not 32 bits,
    // such as 2147483648.
    errno = 0;
    const long long value = std::strtoll(t.c_str(), nullptr, 10);
    if (errno != 0 || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void LogBad(const char* key, const std::string& why) {
    Logger::LogError(std::string("TitleData: \"") + key + "\" " + why + "; keeping its previous setting");
}

const std::string* Find(const std::map<std::string, std::string>& data, const char* key) {
    const auto it = data.find(key);
    return it == data.end() ? nullptr : &it->second;
}

// Parses only to prove that the text is JSON, then stores the text itself. When Parse throws, the
// assignment is not reached, so the older record survives. A missing key also leaves the older
// record.
void ParseRecord(const std::map<std::string, std::string>& data, const char* key) {
    const std::string* text = Find(data, key);
    if (!text)
        return;
    try {
        (void)Serializer::Parse(*text);
        Current().records[key] = *text;
    } catch (const std::exception&) {
        LogBad(key, "is not JSON");
    }
}

} // namespace

const std::vector<std::string>& TitleData::Keys() {
    static const std::vector<std::string> keys = {
        K_ASSET_BUNDLE_MANIFEST_KEY, K_VERSION_KEY,  QV_LOOT_TUNING_KEY, RELEASE_DATES_KEY,
        SPECIAL_EVENTS_KEY,          APP_TUNING_KEY, K_FORCE_UPDATE,     COMMUNITY_INFO_KEY,
        K_DAILIES_BUTTON_ORDER,      MERCH_INFO_KEY};
    return keys;
}

void TitleData::Init(const std::map<std::string, std::string>& data) {
    State& state = Current();
    if (const std::string* text = Find(data, K_ASSET_BUNDLE_MANIFEST_KEY)) {
        if (auto manifest = AssetBundleManifestPlus::Read(*text, "title-data"))
            state.manifest = std::move(*manifest);
        else
            LogBad(K_ASSET_BUNDLE_MANIFEST_KEY, "is no usable manifest");
    } else {
        Logger::LogWarning(std::string("TitleData: \"") + K_ASSET_BUNDLE_MANIFEST_KEY + "\" is missing");
    }
    if (const std::string* text = Find(data, K_VERSION_KEY)) {
        if (const auto version = DecimalInt(*text))
            state.versionInt = *version;
        else
            LogBad(K_VERSION_KEY, "is not a whole number");
    } else {
        Logger::LogWarning(std::string("TitleData: \"") + K_VERSION_KEY + "\" is missing");
    }
    ParseRecord(data, QV_LOOT_TUNING_KEY);
    ParseRecord(data, RELEASE_DATES_KEY);
    ParseRecord(data, SPECIAL_EVENTS_KEY);
    ParseRecord(data, APP_TUNING_KEY);
    if (const std::string* text = Find(data, K_FORCE_UPDATE)) {
        // Case and outer white space do not count, so " TRUE " turns the flag on. Text other than
        // true or false leaves the flag as it was.
        std::string t = Trimmed(*text);
        for (char& c : t)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (t == "true")
            state.forceUpdate = true;
        else if (t == "false")
            state.forceUpdate = false;
    } else {
        Logger::LogWarning(std::string("TitleData: \"") + K_FORCE_UPDATE + "\" is missing");
    }
    ParseRecord(data, COMMUNITY_INFO_KEY);
    ParseRecord(data, K_DAILIES_BUTTON_ORDER);
    ParseRecord(data, MERCH_INFO_KEY);
    // Raised last, so that a subscriber sees every value of this Init, and raised even when no
    // value changed.
    Parsed().Invoke();
}

Engine::Event<>& TitleData::Parsed() {
    static Engine::Event<> parsed;
    return parsed;
}

void TitleData::Reset() { Current() = State{}; }

// The comparison is strict: an installed version equal to VersionInt needs no update. A version
// text that makes IntApplicationVersion throw counts as no update.
bool TitleData::IsClientUpdateAvailable() {
    try {
        return Utils::IntApplicationVersion(Engine::Device::ApplicationVersion()) < Current().versionInt;
    } catch (const std::exception&) {
        return false;
    }
}

// The reference points into the shared State, so a later Init or Reset changes what the holder
// sees. Copy the manifest to keep it.
const std::optional<AssetBundleManifestPlus>& TitleData::AssetBundleManifest() { return Current().manifest; }

std::int32_t TitleData::VersionInt() { return Current().versionInt; }

bool TitleData::ForceUpdate() { return Current().forceUpdate; }

// Returns a copy that later Init calls do not touch. Keys that do not go through ParseRecord, such
// as K_VERSION_KEY, give none.
std::optional<std::string> TitleData::RecordText(const std::string& key) {
    const auto it = Current().records.find(key);
    if (it == Current().records.end())
        return std::nullopt;
    return it->second;
}

} // namespace Talvorin
