#pragma once
// Reading the board game's encounter assets: whole numbers in their enumeration's range and
// lines. A value out of place is logged with where it was and read as its safe default.

#include <optional>
#include <string>

#include "boardgame/QVEncounterString.h"
#include "foundation/JsonConvert.h"

namespace Talvorin::BoardGameEncounterJson {

// The whole number in [low, high] at `json[member]`, else none.
std::optional<int> Whole(const JsonValue& json, const char* member, int low, int high);
// A line object; a bad part is logged (with `at`) and left at LocationDefault, a bad speaker
// at None.
QVEncounterString Line(const JsonValue& json, const std::string& at);
// Parses `text` as an object, else logs `what` could not be read and gives a null value.
JsonValue Object(std::string_view text, const std::string& what);
void Fault(const std::string& message);

} // namespace Talvorin::BoardGameEncounterJson
