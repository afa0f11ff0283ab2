#pragma once
// A buttoned modal of the account flows (confirmations, the update dialog, results): texts are
// Common keys unless said otherwise; an empty label hides its button.

#include <string>

namespace Talvorin {

struct AccountModal {
    std::string title;
    std::string description;
    bool descriptionIsKey = true;
    std::string green0;
    std::string green1;
    std::string red0;
    float green0FontSize = 0;
    float green1FontSize = 0;
    float red0FontSize = 0;
};

} // namespace Talvorin
