#pragma once
// The switches of `mirelo`, parsed from the command line; the same table prints --help.
#include "LaunchOptions.h"

#include <string>

namespace Talvorin {

class CommandLine {
public:
    static constexpr int kExitUsage = 2;

    // False with the one fault, naming the switch ("--frames needs a value").
    static bool Parse(int argc, const char* const* argv, LaunchOptions& options, std::string& error);
    static std::string Usage();
    // Every switch, one line each.
    static std::string Help();
};

} // namespace Talvorin
