#pragma once
// `--sdk NAME=VALUE`: how the outside-service stand-ins answer in this run.

#include <optional>
#include <string>
#include <string_view>

namespace Talvorin {

struct SdkOptions {
    std::string ads = "reward"; // reward, skip, fail, none, capped
    bool firebase = true;
    bool gamesFail = false;
    std::optional<std::string> pushToken;
};

class SdkSwitch {
public:
    static constexpr const char* kHelp =
        "how an outside service stand-in answers: ads=reward|skip|fail|none|capped, firebase=off, games=fail, "
        "push-token=TEXT (repeatable)";
    // The fault, or empty.
    static std::string Apply(std::string_view text, SdkOptions& options);
    // Hands the options to the stand-ins, before the game starts.
    static void Install(const SdkOptions& options);
};

} // namespace Talvorin
