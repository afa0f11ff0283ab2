#pragma once
#include <string>

namespace Talvorin {

// A text file of a bundle (a localization sheet, a JSON record) as it is stored.
struct TextAsset {
    std::string name;
    std::string text;
};

} // namespace Talvorin
