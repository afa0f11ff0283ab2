#pragma once
// The stand-in identity providers' sign-in, shared by the Google, Facebook and Apple stand-ins:
// who signs in is chosen (a fixed choice from the command line, else the installed chooser,
// else nobody: cancelled), then the backend's stand-in provider issues a token for that subject.

#include "engine/core/Task.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Providers {

struct SignInChoice {
    enum class Kind { Subject, Cancel, Fail };
    Kind kind = Kind::Cancel;
    std::string subject;

    static SignInChoice Cancelled() { return {}; }
    static SignInChoice Failed() { return {Kind::Fail, {}}; }
    static SignInChoice As(std::string subject) { return {Kind::Subject, std::move(subject)}; }
};

struct SignInOutcome {
    enum class Kind { Token, Cancelled, Failed };
    Kind kind = Kind::Cancelled;
    std::string token;
    std::string error; // for Failed
};

class StandInSignIn {
public:
    // "google", "facebook", "apple".
    using Chooser = std::function<Engine::Task<SignInChoice>(const std::string& provider)>;

    static void SetChooser(Chooser chooser);
    // Every sign-in at `provider` answers this from now on, without asking.
    static void SetFixedChoice(const std::string& provider, SignInChoice choice);
    static void ClearChoices();
    // "google=alice", "facebook=cancel", "apple=fail"; false for anything else.
    static bool ParseChoice(const std::string& text);

    static Engine::Task<SignInOutcome> SignIn(std::string provider);

    // The stand-in provider's address for `provider` under the backend's base address.
    static std::string SignInUrl(const std::string& provider);
};

} // namespace Providers
