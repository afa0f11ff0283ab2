#pragma once
// The story record's JSON text without building a JSON tree first. The record is the largest
// text the game uploads (every slot's replay ids and saved variables), and the generic front
// spends most of its time in the tree. Same text as Serializer::Serialize(record, false), same
// result as Serializer::Deserialize<StorySaveFile>: anything beyond the plain form the game
// writes itself (odd types, unknown enumeration names, non-ASCII texts, syntax errors) is handed
// to the generic front, which also does the logging and raises JsonParseError for non-JSON.

#include <optional>
#include <string>
#include <string_view>

#include "save/StorySaveFile.h"

namespace Talvorin {

class StorySaveJson {
public:
    static std::optional<std::string> Serialize(const StorySaveFile& record);
    static std::optional<StorySaveFile> Deserialize(std::string_view text);
};

} // namespace Talvorin
