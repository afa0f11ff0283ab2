#pragma once
// The variables of Global scope, shared by every flowchart for the whole run.

#include <memory>
#include <string>
#include <string_view>

#include "narrative/Variable.h"

namespace Tessel {

class GlobalVariables {
public:
    static Variable* GetVariable(std::string_view key);
    // The shared variable of that key, added with the initial value when there is none.
    static Variable* GetOrAddVariable(const std::string& key, const VariableValue& initial);
    static void Clear();
};

} // namespace Tessel
