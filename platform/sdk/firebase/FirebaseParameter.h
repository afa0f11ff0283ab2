#pragma once

#include <string>
#include <variant>

namespace Firebase {

// One analytics parameter: a text or a number, as the analytics service takes them.
struct Parameter {
    std::string name;
    std::variant<std::string, double> value;
};

} // namespace Firebase
