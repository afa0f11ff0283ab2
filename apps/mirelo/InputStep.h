#pragma once
// One line of a scripted player's input file.
#include <string>

namespace Talvorin {

struct InputStep {
    enum class Kind { TapName, TapPoint, Back, Wait, Pause, Resume, Screenshot, Quit };
    Kind kind = Kind::Quit;
    int line = 0;
    std::string text;   // TapName: the name or path; Screenshot: the file
    float x = 0, y = 0; // TapPoint: reference pixels from the top left
    double seconds = 0; // Wait: game time
};

} // namespace Talvorin
