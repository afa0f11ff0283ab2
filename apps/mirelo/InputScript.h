#pragma once
// Reads a scripted player's input file: one step a line, "#" starts a comment.
//   tap NAME | tap A/B/C | tap X Y | back | wait SECONDS | pause | resume | screenshot FILE | quit
#include "InputStep.h"

#include <string>
#include <string_view>
#include <vector>

namespace Talvorin {

class InputScript {
public:
    // False with the first fault ("input line 3: unknown step 'jump'"); the steps are kept
    // only when every line is understood.
    static bool Parse(std::string_view text, std::vector<InputStep>& steps, std::string& error);
    static bool Load(const std::string& path, std::vector<InputStep>& steps, std::string& error);
};

} // namespace Talvorin
