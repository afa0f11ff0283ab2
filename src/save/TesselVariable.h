#pragma once
// A flowchart variable as the save records see it: its key, its exact kind and its value. The
// narrative engine hands its variables over in this form and takes restored values back.

#include <cstdint>
#include <string>

namespace Talvorin {

struct TesselVariable {
    enum class Kind { Integer, Boolean, String, Float, Other };

    std::string key;
    Kind kind = Kind::Other;
    std::int32_t intValue = 0;
    bool boolValue = false;
    std::string stringValue;
    float floatValue = 0;
};

} // namespace Talvorin
